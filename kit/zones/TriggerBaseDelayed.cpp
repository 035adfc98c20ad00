/*
 * Satisfies a zone after the player has been inside for a delay. An accepted entry starts the
 * timer and shows the panel, updates advance it, and an exit resets everything. Movement is
 * checked at entry only.
 */
#include "kit/zones/TriggerBaseDelayed.hpp"

#include "engine/core/Time.hpp"

void TriggerBaseDelayed::OnStart() {
    ResetTrigger();
}

void TriggerBaseDelayed::ResetTrigger() {
    _inTrigger = false;
    _timerDisposable = false;
    _currentTime = 0.0f;
    if (engine::CanvasGroup* panel = fillPanel.Get()) panel->alpha = 0.0f;
}

void TriggerBaseDelayed::OnPlayerEnter(PlayerResource* playerResource) {
    (void)playerResource;
    if (_inTrigger || !CanInteractWithTrigger()) return;
    _playerInteractingTrigger = true;
    _inTrigger = true;
    if (engine::CanvasGroup* panel = fillPanel.Get()) panel->alpha = 1.0f;
    _timerDisposable = true;
}

void TriggerBaseDelayed::OnUpdate() {
    if (!_timerDisposable) return;
    // With a delay of 1 and frames of 0.5 s, two updates fill the image and the third satisfies. A
    // zero delay skips the division.
    if (_currentTime < delay) {
        _currentTime += engine::Time::deltaTime();
        if (engine::Image* image = filler.Get()) image->fillAmount = _currentTime / delay;
        return;
    }
    // Stops the timer, while _inTrigger stays set until the exit, so a visit satisfies once.
    _timerDisposable = false;
    if (engine::CanvasGroup* panel = fillPanel.Get()) panel->alpha = 0.0f;
    TriggerSatisfied();
}

void TriggerBaseDelayed::OnPlayerExit(PlayerResource* playerResource) {
    TriggerBase::OnPlayerExit(playerResource);
    ResetTrigger();
    if (engine::Image* image = filler.Get()) image->fillAmount = 0.0f;
}
