#pragma once

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ShineEffect.hpp"

class AnimationBase;
class HapticManager;
class SoundManager;
class UIView;

enum class NonInteractableType { TextPopup = 0, ShowView = 1 };

// The decorator of every button: its click animation, sound and haptic, and the feedback of a
// locked button. A locked button stays interactable, so its clicks reach the locked feedback.
class ButtonFeedback : public engine::Component {
public:
    const engine::AudioClip* clickSfx = nullptr;
    engine::Ref<engine::Button> button;
    bool isClickable = true;
    const AnimationBase* clickAnimation = nullptr;
    const engine::AudioClip* nonInteractableSfx = nullptr;
    NonInteractableType nonInteractableType = NonInteractableType::TextPopup;
    // A floating text (a TextLabel on it or below it) that rises from the button.
    const engine::ObjectTemplate* nonInteractableTextPrefab = nullptr;
    engine::Ref<UIView> nonInteractableView;
    std::string nonInteractableString = "Locked";
    const engine::Sprite* nonInteractableSprite = nullptr;

    // How far the locked text rises, in world units, and in how many seconds.
    static constexpr float kPopupRise = 2.0f;
    static constexpr float kPopupDuration = 0.5f;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Button* Button() const { return button.Get(); }
    const std::string& NonInteractableString() const { return nonInteractableString; }
    void SetNonInteractableString(std::string text) { nonInteractableString = std::move(text); }
    bool IsClickable() const { return isClickable; }

    void SetClickable(bool state);
    void ClickFeedback();
    void NonInteractableFeedback();

private:
    void ShowTextPopup();

    engine::Ref<SoundManager> _audioController;
    HapticManager* _hapticManager = nullptr;
    const engine::Sprite* _interactableSprite = nullptr;
    engine::Ref<engine::ShineEffect> _shiny;
    engine::Ref<engine::Image> _buttonImage;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
