/*
 * Keeps a rewarded-video button in its locked state and runs the delayed cancel option beside it.
 * Init shows the button and may start the timer; when that ends, ShowCancelButton reveals the
 * cancel button and connects its click, which leads to CancelReward and OnCancelled. OnUpdate sets
 * the locked look again each time, so a clickable state set elsewhere lasts only until the next
 * update.
 */
#include "framework/views/RvButton.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"

void RvButton::Inject(engine::Resolver& resolver) {
    _adsManager = resolver.TryResolve<AdsManager>();
}

void RvButton::OnStart() {
    if (autoInit) Init();
}

void RvButton::OnEnable() {
    engine::Button* button = buttonFeedback ? buttonFeedback->Button() : nullptr;
    if (!button) {
        engine::Log::Error("RvButton on '" + name() + "': no decorated button to listen to.");
        return;
    }
    _subscriptions += button->OnClick.Connect(this, &RvButton::ShowRv);
}

void RvButton::OnDisable() {
    _subscriptions.Clear();
}

void RvButton::OnUpdate() {
    _available = false;
    if (rewardAvailablePanel) rewardAvailablePanel->SetActive(false);
    if (rewardUnavailablePanel) rewardUnavailablePanel->SetActive(true);
    if (buttonFeedback) buttonFeedback->SetClickable(false);
}

void RvButton::Init() {
    if (buttonFeedback) buttonFeedback->sceneObject().SetActive(true);
    // The cancel option depends on hideOnRewarded: without it no timer starts, even with
    // canCancelReward set.
    if (!hideOnRewarded) return;
    if (canCancelReward) SetCancelButtonShown(false);
    engine::Tween::InvokeLater(*this, showCancelAfter, &RvButton::ShowCancelButton, true);
}

void RvButton::ShowCancelButton() {
    // Read again here, so turning canCancelReward off during the wait stops the reveal.
    if (!canCancelReward) return;
    SetCancelButtonShown(true);
    engine::Button* button = cancelButton ? cancelButton->Button() : nullptr;
    if (!button) return;
    // Each Init schedules this; one listener, so a cancel is reported once.
    _cancelClicked.Reset();
    _cancelClicked = button->OnClick.Connect(this, &RvButton::CancelReward);
}

void RvButton::SetCancelButtonShown(bool shown) {
    if (cancelButton)
        cancelButton->sceneObject().SetActive(shown);
    else
        engine::Log::Warning("RvButton on '" + name() + "': no cancel button is set.");
}

void RvButton::CancelReward() {
    // Hidden before the event, so a listener already finds the cancel button gone.
    SetCancelButtonShown(false);
    OnCancelled.Raise();
}

void RvButton::SetPlacement(const std::string& placement) {
    placementName = placement;
    placementId = placement;
}

void RvButton::ShowRv() {}
