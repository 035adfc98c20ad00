/*
 * Each accepted entry marks the player as inside, fills the image and raises OnTriggerSatisfied;
 * an exit undoes the first two.
 */
#include "kit/zones/ResourceTriggerInstant.hpp"

void ResourceTriggerInstant::OnPlayerEnter(PlayerResource*) {
    if (!CanInteractWithTrigger()) return;
    _playerInteractingTrigger = true;
    if (filler) filler->SetFillAmount(1.0f);
    OnTriggerSatisfied.Raise();
}

void ResourceTriggerInstant::OnPlayerExit(PlayerResource*) {
    _playerInteractingTrigger = false;
    if (filler) filler->SetFillAmount(0.0f);
}
