/*
 * Adds up frame time while the player is inside and raises OnTriggerSatisfied once the share
 * passes 1; an exit starts it over.
 */
#include "kit/zones/ResourceTriggerTimed.hpp"

#include "engine/core/Time.hpp"

void ResourceTriggerTimed::ShowProgress() {
    if (progressImg) progressImg->SetFillAmount(_progress);
}

void ResourceTriggerTimed::OnStart() {
    ShowProgress();
}

void ResourceTriggerTimed::OnUpdate() {
    if (!_playerInteractingTrigger || _progress > 1.0f) return;
    _currentTime += engine::Time::deltaTime();
    // With 3 s to fill, 1.5 s gives 0.5. A time of zero yields 2, which satisfies at once.
    _progress = timeToFinish > 0.0f ? _currentTime / timeToFinish : 2.0f;
    ShowProgress();
    if (_progress > 1.0f) OnTriggerSatisfied.Raise();
}

void ResourceTriggerTimed::OnPlayerExit(PlayerResource* playerResource) {
    TriggerBase::OnPlayerExit(playerResource);
    ResetFill();
}

void ResourceTriggerTimed::ResetFill() {
    _progress = 0.0f;
    _currentTime = 0.0f;
    ShowProgress();
}
