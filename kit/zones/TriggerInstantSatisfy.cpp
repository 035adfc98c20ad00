#include "kit/zones/TriggerInstantSatisfy.hpp"

void TriggerInstantSatisfy::OnPlayerEnter(PlayerResource* playerResource) {
    if (_playerInteractingTrigger) return;
    TriggerBase::OnPlayerEnter(playerResource);
    // A refused entry (the player still moving) satisfies nothing.
    if (_playerInteractingTrigger) TriggerSatisfied();
}
