#pragma once

#include "combat/DamageEffectBase.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

class Damageable;
class EffectsFx;
class ISlowableMover;

// Stops the target: the mover stands frozen and its body animation holds (or plays the stun
// clip); when the last stun ends the unit moves on, or attacks again if it is in range.
class DamageEffectStun : public DamageEffectBase {
public:
    engine::Ref<engine::Transform> effectVFXHolder;
    // Play effectClip while stunned instead of holding the current animation.
    bool animate = false;
    engine::ClipCue effectClip;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    void OnEffectApplied(engine::Vector3 from, float effectValue, float effectDuration,
                         const engine::ObjectTemplate* effectVFX,
                         const DamageEffectType* damageEffectType, Callback onEffectApplied,
                         Callback onEffectEnd) override;
    void OnEffectComplete(float effectValue, engine::Ref<engine::SceneObject> effectVFX,
                          const DamageEffectType* damageEffectType, Callback onEffectEnd) override;
    void OnDeath() override;

private:
    engine::Ref<ISlowableMover> _mover;
    engine::Ref<engine::AnimationStatePlayer> _animator;
    engine::Ref<EffectsFx> _effectsFx;
    engine::Ref<Damageable> _damageable;
};
