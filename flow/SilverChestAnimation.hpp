#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class Image;
}

class AnimationBase;

// The silver chest that drops in after a wave, plays its shake, opens and fades away. Between
// runs its image is off.
class SilverChestAnimation : public engine::Component {
public:
    static constexpr float kAppearFade = 0.05f;
    // How far above its place the chest starts its drop, in world units.
    static constexpr float kDropHeight = 50.0f;
    static constexpr float kDropDuration = 0.2f;
    // Seconds the opened chest takes to fade; the image goes off after as long on unscaled time.
    static constexpr float kOpenFade = 1.2f;

    const AnimationBase* animationBase = nullptr;
    engine::Ref<engine::Image> chestImage;
    const engine::Sprite* openChestSprite = nullptr;
    const engine::Sprite* closeChestSprite = nullptr;

    void OnStart() override;

    // A new run cuts a running one short, so an old run never hides the new chest.
    void OpenChest();

    engine::Vector3 DefaultPosition() const { return _defaultPos; }

private:
    void OnLanded(int run);
    void OnOpened(int run);
    void FadeTo(engine::Image& image, float alpha, float duration);

    engine::Vector3 _defaultPos;
    int _run = 0;
};
