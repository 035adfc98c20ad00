/*
 * Decides once, at creation, whether a tab is locked, and from then on switches its panels and
 * tweens its size as it is selected and deselected. A click does not select the tab by itself: it
 * raises OnSelected, and the listener is expected to call Select here and Deselect on the others.
 * A tab that has just become available also queues an announcement with the feature-unlocked view.
 * Width and height run as separate tweens, each replacing its own predecessor.
 */
#include "meta/tabs/TabButton.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/views/ButtonFeedback.hpp"

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void TabButton::Inject(engine::Resolver& resolver) {
    _gameLoader = resolver.Resolve<GameLoader>();
    _featureUnlockedView = resolver.Resolve<FeatureUnlockedView>();
}

void TabButton::OnCreate() {
    Component::OnCreate();
    _rect = GetComponent<engine::RectTransform>();
    _buttonFeedback = GetComponentInChildren<ButtonFeedback>(true);
    // Measured before the Deselect below, which tweens the height to _height and would otherwise
    // aim at 0.
    if (_rect) _height = _rect->rect().height;
    SetShown(notificationPanel, false);

    // With unlockAtProgression at 2, progression 1 is locked and 2 is open. Without a game loader,
    // a tab that is not unlocked by default stays locked.
    const bool locked = !unlockByDefault &&
                        (!_gameLoader || _gameLoader->CurrentProgression() < unlockAtProgression);
    _isLocked = locked;
    Deselect(true);
    SetShown(lockedPanel, locked);
    if (_buttonFeedback) _buttonFeedback->SetClickable(!locked);
    // Tabs that are open from the outset never announce themselves, whatever the progression.
    if (locked || unlockByDefault || !AnnouncesItself()) return;
    if (_featureUnlockedView)
        _featureUnlockedView->ShowNewFeature(tabImage ? tabImage->sprite : nullptr, tabName,
                                             targetPosition);
}

bool TabButton::AnnouncesItself() const {
    // On every menu load at the unlock progression while that level has not been failed.
    if (!_gameLoader || _gameLoader->CurrentProgression() != unlockAtProgression) return false;
    const LevelSetting* level = _gameLoader->CurrentLevelSetting();
    return level && level->failedAttempts == 0;
}

void TabButton::OnEnable() {
    Component::OnEnable();
    if (engine::Button* clicked = button.Get())
        _subscriptions += clicked->OnClick.Connect(this, &TabButton::OnButtonClicked);
}

void TabButton::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void TabButton::OnButtonClicked() {
    if (CanSelect()) OnSelected.Raise(this);
}

// The feedback's clickable state wins over the lock flag. OnCreate sets it from that flag, so the
// two agree until something else changes it.
bool TabButton::CanSelect() const {
    if (_buttonFeedback) return _buttonFeedback->IsClickable();
    return !_isLocked;
}

// A repeated call returns early, so the width tween does not start again from 1. Deselect has no
// such guard, because OnCreate needs it to set the panels while _isSelected is still false.
void TabButton::Select(bool animate) {
    if (_isSelected) return;
    _isSelected = true;
    TweenFlexibleWidth(1.0f, kSelectedWidth, animate ? kWidthDuration : 0.0f);
    SetShown(highlightPanel, true);
    SetShown(unhighlightPanel, false);
    AdjustHeightTo(_height * kSelectedHeightFactor);
}

void TabButton::Deselect(bool animate) {
    _isSelected = false;
    TweenFlexibleWidth(kSelectedWidth, 1.0f, animate ? kWidthDuration : 0.0f);
    SetShown(highlightPanel, false);
    SetShown(unhighlightPanel, true);
    AdjustHeightTo(_height);
}

void TabButton::TweenFlexibleWidth(float from, float to, float duration) {
    engine::LayoutElement* element = layoutElement.Get();
    if (!element) return;
    // A new change replaces one still running, so a quick reselect cannot end half-grown.
    engine::Tween::KillOn(element);
    engine::Tween::Value<float>(from, to, duration,
                                [element](float value) { element->flexibleWidth = value; })
        .SetOwner(*element)
        .SetTarget(element);
}

// Starts from the present height, so a change in mid-tween carries on from there. A tab 100 high
// grows to 110 when selected.
void TabButton::AdjustHeightTo(float height) {
    engine::RectTransform* rect = _rect.Get();
    if (!rect) return;
    // The tween is keyed by the size field and not by the rect, so killing it leaves tweens
    // targeted at the rect itself alone.
    engine::Tween::KillOn(&rect->sizeDelta());
    engine::Tween::To<float>(
        [rect] { return rect->rect().height; },
        [rect](float value) { rect->SetSizeOnAxis(engine::RectTransform::Axis::Vertical, value); },
        height, kHeightDuration)
        .SetOwner(*rect)
        .SetTarget(&rect->sizeDelta());
}

// A locked tab ignores both states, so its dot stays hidden as OnCreate left it.
void TabButton::ShowNotification(bool state) {
    if (_isLocked) return;
    SetShown(notificationPanel, state);
}
