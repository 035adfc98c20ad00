#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/Image.hpp"

class UIView;

// A popup that bounces an image in (a plain one, a level-up one with an optional icon, or a
// lucky one) and shrinks it away again. Its show operations are bound to buttons and events in
// the editor.
class PopupController : public engine::Component {
public:
    static constexpr const char* kMissingImage =
        "ShowPopup: Image parameter is required and cannot be null.";
    // The settle after the bounce.
    static constexpr float kSettleDuration = 0.2f;
    // How long a settled popup stays before it hides itself.
    static constexpr float kHideDelay = 1.0f;

    engine::Ref<UIView> view;
    // The object that is scaled in and out.
    engine::Ref<engine::SceneObject> popupPanel;
    engine::Ref<engine::Image> levelUpIconImage;
    engine::Ref<engine::Image> popupMainImage;
    // Optional.
    engine::Ref<engine::ParticleSystem> particleEffect;
    const engine::Sprite* defaultLuckySprite = nullptr;
    const engine::Sprite* defaultLevelUpSprite = nullptr;
    float animationDuration = 0.5f;
    float scaleUpSize = 1.2f;

    void OnStart() override;

    void ShowImagePopup(const engine::Sprite* image);
    // Without an image, the default level-up sprite.
    void ShowLevelUpPopup(const engine::Sprite* image, bool withIcon);
    // Without an image, the default lucky sprite.
    void ShowLuckyImagePopup(const engine::Sprite* image);
    void HidePopup();

private:
    void Show(const engine::Sprite* image);
    engine::Transform* Panel() const;

    // The hide that a show schedules; a later show or hide replaces it.
    engine::TweenHandle _pendingHide;
};
