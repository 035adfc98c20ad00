/*
 * Adds feedback to a button's clicks and switches its look between open and locked. OnEnable
 * connects ClickFeedback, which plays animation, haptic and sound, or hands over to
 * NonInteractableFeedback when isClickable is false. OnCreate must run before SetClickable can
 * swap sprites, since it finds the image and remembers its normal sprite.
 */
#include "framework/views/ButtonFeedback.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/animation/AnimationBase.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/views/UIView.hpp"

void ButtonFeedback::Inject(engine::Resolver& resolver) {
    // Both optional: a scene without sound effects or haptics still has working buttons.
    _audioController = resolver.TryResolve<SoundManager>();
    _hapticManager = resolver.TryResolve<HapticManager>();
}

void ButtonFeedback::OnCreate() {
    _shiny = engine::Ref<engine::ShineEffect>(GetComponent<engine::ShineEffect>());
    if (!button) return;
    engine::Graphic* graphic = button->targetGraphic.Get();
    if (!graphic) graphic = button->GetComponent<engine::Graphic>();
    // Null when the graphic is missing or is not an Image; SetClickable then leaves the sprite
    // alone.
    _buttonImage = dynamic_cast<engine::Image*>(graphic);
    if (_buttonImage) _interactableSprite = _buttonImage->sprite;
}

void ButtonFeedback::OnStart() {
    // Falls back to a search of the scene when injection supplied no sound manager.
    if (!_audioController) _audioController = sceneObject().scene().FindComponent<SoundManager>();
}

void ButtonFeedback::OnEnable() {
    if (!button) {
        engine::Log::Error("ButtonFeedback on '" + name() + "': no button is set.");
        return;
    }
    _subscriptions += button->OnClick.Connect(this, &ButtonFeedback::ClickFeedback);
}

void ButtonFeedback::OnDisable() {
    _subscriptions.Clear();
}

void ButtonFeedback::ClickFeedback() {
    if (!isClickable) {
        NonInteractableFeedback();
        return;
    }
    engine::Tween::KillOn(button.Get());
    if (clickAnimation) clickAnimation->DoAnimation(transform(), {});
    // Only while the player's haptics switch is on.
    if (_hapticManager) _hapticManager->HapticSelection();
    if (clickSfx && _audioController) _audioController->Play(clickSfx);
}

void ButtonFeedback::NonInteractableFeedback() {
    // The locked sound plays for both kinds of feedback, even if the view or text template is
    // missing.
    if (nonInteractableSfx && _audioController) _audioController->Play(nonInteractableSfx);
    switch (nonInteractableType) {
        case NonInteractableType::ShowView:
            if (nonInteractableView)
                nonInteractableView->Show(false);
            else
                engine::Log::Warning("ButtonFeedback on '" + name() +
                                     "': no view to show for a locked click.");
            break;
        case NonInteractableType::TextPopup:
            ShowTextPopup();
            break;
    }
}

void ButtonFeedback::ShowTextPopup() {
    if (!nonInteractableTextPrefab) {
        engine::Log::Warning("ButtonFeedback on '" + name() +
                             "': no text template for a locked click.");
        return;
    }
    engine::Transform& own = transform();
    // Spawned under the button, at its world position.
    engine::SceneObject* popup = engine::Spawn(*nonInteractableTextPrefab, &own);
    if (!popup) return;
    // A template without a label still rises, just without the locked text.
    if (auto* label = popup->GetComponentInChildren<engine::TextLabel>(true))
        label->text = nonInteractableString;
    // The popup is a child of this object and may be destroyed with it before the tween ends, so
    // the callback checks the reference first.
    engine::Ref<engine::SceneObject> spawned(popup);
    engine::Tween::MoveAdditive(popup->transform(), {0.0f, kPopupRise, 0.0f}, kPopupDuration)
        .SetUnscaled(true)
        .OnComplete([spawned] {
            if (spawned) engine::Destroy(spawned.Get());
        });
}

// Keeps flag, shine and sprite in step. Writing isClickable directly changes how clicks are
// answered but not how the button looks. Without a locked sprite the image stays the same in both
// states.
void ButtonFeedback::SetClickable(bool state) {
    isClickable = state;
    if (engine::ShineEffect* shine = _shiny.Get()) shine->SetEnabled(state);
    if (nonInteractableSprite && _buttonImage)
        _buttonImage->sprite = state ? _interactableSprite : nonInteractableSprite;
}
