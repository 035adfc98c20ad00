/*
 * Forwards a zone's satisfied event to the checkpoint while enabled. The checkpoint decides
 * whether its preconditions allow completion, so a satisfied zone alone may not complete it.
 */
#include "kit/checkpoints/TriggerCheckpoint.hpp"

#include "kit/zones/TriggerBase.hpp"
#include "tutorial/Checkpoint.hpp"

void TriggerCheckpoint::OnEnable() {
    engine::Component::OnEnable();
    if (TriggerBase* zone = trigger.Get())
        _satisfied = zone->OnTriggerSatisfied.Connect(this, &TriggerCheckpoint::OnTriggerSatisfy);
}

void TriggerCheckpoint::OnDisable() {
    engine::Component::OnDisable();
    _satisfied.Reset();
}

void TriggerCheckpoint::OnTriggerSatisfy() {
    if (checkpoint) checkpoint->SetCompleteIfPreconditionsMet();
}
