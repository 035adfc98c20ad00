/*
 * Drives a button through two states, available and waiting. A click on an available button
 * bounces it, raises OnClicked and calls SetInteractionOff; the owner later calls SetInteractionOn
 * to bring it back. OnStart records the image's resting height, which both slides are measured
 * from, so it has to run before they can move the image. Show and Hide scale the outer panels only
 * and leave the state alone.
 */
#include "framework/views/ActionButton.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/audio/HapticManager.hpp"

namespace QuarNel::UI {

namespace {

constexpr float kTapScale = 1.1f;
constexpr float kPanelSeconds = 0.15f;

// An unset or destroyed panel is skipped, so a button may have either panel, both or none.
void ScalePanel(const engine::Ref<engine::SceneObject>& panel, float to, engine::Ease ease) {
    if (engine::SceneObject* object = panel.Get())
        engine::Tween::Scale(object->transform(), to, kPanelSeconds).SetEase(ease);
}

}  // namespace

void ActionButton::Inject(engine::Resolver& resolver) {
    // Optional: a button without haptics still works.
    _hapticManager = resolver.TryResolve<HapticManager>();
}

void ActionButton::OnStart() {
    rectTransform = GetComponent<engine::RectTransform>();
    if (engine::Image* image = buttonImage.Get()) {
        _buttonImageRect = image->rectTransform();
        if (_buttonImageRect) _defaultY = _buttonImageRect->anchoredPosition().y;
    }
    if (engine::SceneObject* panel = waitingPanel.Get()) panel->SetActive(false);
}

// Paired with OnDisable, so a button that is switched off and on again holds one connection, not
// two.
void ActionButton::OnEnable() {
    if (engine::Button* b = button.Get())
        _subscriptions += b->OnClick.Connect(this, &ActionButton::OnButtonClicked);
}

void ActionButton::OnDisable() {
    _subscriptions.Clear();
}

void ActionButton::OnButtonClicked() {
    if (!isActionAvailable) return;
    TapFeedback();
    // Listeners run while isActionAvailable is still true, and the wait starts after them. A
    // SetInteractionOn called from a listener is therefore overridden at once.
    OnClicked.Raise();
    SetInteractionOff();
}

void ActionButton::TapFeedback() {
    if (_hapticManager) _hapticManager->HapticSelection();
    engine::Button* b = button.Get();
    if (!b) return;
    engine::Transform& t = b->transform();
    // Up and down take a quarter of the duration each: 0.125 + 0.125 seconds at the default 0.5.
    const float step = animationDuration / 4.0f;
    engine::Tween::Sequence()
        .Append(engine::Tween::Scale(t, kTapScale, step).SetEase(easeType))
        .Append(engine::Tween::Scale(t, 1.0f, step).SetEase(easeType))
        .SetOwner(t);
}

// Tweens the anchored y alone and reads x afresh at each step, so another change to x is kept.
// Does nothing until OnStart has found the image's rectangle.
void ActionButton::SlideImageTo(float y, bool showAvailableSprite) {
    engine::RectTransform* rect = _buttonImageRect.Get();
    if (!rect) return;
    const engine::Ref<engine::RectTransform> ref(rect);
    auto slide = engine::Tween::To<float>(
                     [ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                     [ref](float value) {
                         if (ref) ref->SetAnchoredPosition({ref->anchoredPosition().x, value});
                     },
                     y, animationDuration)
                     .SetEase(easeType)
                     .SetOwner(rect->sceneObject());
    if (!showAvailableSprite) return;
    const engine::Ref<ActionButton> self(this);
    // The available sprite appears only once the image is back in place, not during the slide.
    slide.OnComplete([self] {
        if (!self) return;
        if (engine::Image* image = self->buttonImage.Get()) {
            image->sprite = self->actionAvailableSprite;
            image->transform().SetLocalScale(engine::Vector3::one());
        }
    });
}

void ActionButton::SetInteractionOff() {
    isActionAvailable = false;
    SlideImageTo(_defaultY + slideDistance, false);
    if (engine::SceneObject* panel = waitingPanel.Get()) {
        // Activated before the tween so that its growth can be seen.
        panel->SetActive(true);
        engine::Tween::Scale(panel->transform(), 1.0f, animationDuration).SetEase(easeType);
    }
}

void ActionButton::SetInteractionOn() {
    // Clicks count from here on, while the animations are still running.
    isActionAvailable = true;
    if (engine::SceneObject* panel = waitingPanel.Get()) {
        const engine::Ref<engine::SceneObject> ref(panel);
        // Takes half as long as the slide, and the panel is deactivated only after it has shrunk.
        engine::Tween::Scale(panel->transform(), 0.0f, animationDuration / 2.0f).OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    }
    SlideImageTo(_defaultY, true);
}

void ActionButton::Show() {
    ScalePanel(buttonPanel, 1.0f, engine::Ease::InCirc);
    ScalePanel(borderPanel, 1.0f, engine::Ease::Linear);
}

void ActionButton::Hide() {
    ScalePanel(buttonPanel, 0.0f, engine::Ease::OutCirc);
    ScalePanel(borderPanel, 0.0f, engine::Ease::Linear);
}

// Availability is not checked again after the delay: the button goes to waiting whatever happened
// meanwhile.
engine::Routine ActionButton::DelayedTransitionToWaiting(float delay) {
    co_await engine::WaitForSeconds(delay);
    SetInteractionOff();
}

void ActionButton::OnValidate() const {
    if (!buttonImage) engine::Log::Warning("ActionButton on '" + name() + "' has no image.");
    if (!waitingPanel)
        engine::Log::Warning("ActionButton on '" + name() + "' has no waiting panel.");
}

}  // namespace QuarNel::UI
