#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/MaterialProperty.hpp"
#include "engine/render/SpriteRenderer.hpp"

class IFreezable;

// The shader fades of a lane unit's sprite (strong tint, frozen, poison, rainbow), set through a
// property block. The timed fades end on real time, so they last their length at any game speed.
class EffectsFx : public engine::Component {
public:
    static const int StrongTintFade;
    static const int FrozenFade;
    static const int PoisonFade;
    static const int RainbowFade;

    void OnStart() override;

    void SetStrongTintFade(float value);
    void SetPoisonFade(float value);
    void SetFrozenFade(float value);
    void SetRainbowFade(float value);

    // Poison fade 1 now, 0 after `duration` real seconds.
    void PoisonFor(float duration);
    // Freezes the body animation, then frozen fade 1 now, 0 after `duration` real seconds.
    void FreezeFor(float duration);
    // Rainbow fade 1 now, 0 after `duration` real seconds (star invincibility).
    void InvincibleFor(float duration);
    // A fresh, empty block that is not pushed: every setter reads the renderer's block first, so
    // the sprite keeps the fades it shows.
    void ResetAll();

private:
    void SetFade(int property, float value);
    void FadeFor(int property, float duration);

    engine::Ref<IFreezable> _unitController;
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::PropertyBlock _block;
};
