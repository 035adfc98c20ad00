/*
 * Provides the default entry, exit and satisfaction steps of a zone, along with the check that
 * decides whether an entry is accepted.
 */
#include "kit/zones/TriggerBase.hpp"

#include "engine/di/Resolver.hpp"

void TriggerBase::Inject(engine::Resolver& resolver) {
    PlayerMover = resolver.TryResolve<IPlayerMover>();
}

void TriggerBase::OnValidate() {
    if (sceneObject().tag() != "Trigger") sceneObject().SetTag("Trigger");
}

bool TriggerBase::CanInteractWithTrigger() {
    if (!senseOnStopOnly) return true;
    // A zone that senses only a standing player refuses entry when no mover was resolved.
    return PlayerMover && !PlayerMover->IsPlayerMoving();
}

void TriggerBase::OnPlayerEnter(PlayerResource* playerResource) {
    (void)playerResource;
    if (CanInteractWithTrigger() && !_playerInteractingTrigger) _playerInteractingTrigger = true;
}

void TriggerBase::OnPlayerExit(PlayerResource* playerResource) {
    (void)playerResource;
    _playerInteractingTrigger = false;
}

void TriggerBase::TriggerSatisfied() {
    OnTriggerSatisfied.Raise();
}
