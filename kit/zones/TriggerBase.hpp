#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "kit/zones/IPlayerMover.hpp"

class PlayerResource;

// A walk-in zone: an object tagged "Trigger" whose zone components the player's sensor calls
// as the player comes and goes. A satisfied zone raises OnTriggerSatisfied.
class TriggerBase : public engine::Component {
public:
    // The zone's own collider; subclasses switch it on and off.
    engine::Ref<engine::Collider> Collider;
    // The scene's mover, injected.
    IPlayerMover* PlayerMover = nullptr;
    bool senseOnStopOnly = true;
    engine::Event<> OnTriggerSatisfied;

    void Inject(engine::Resolver& resolver) override;

    bool PlayerInteractingTrigger() const { return _playerInteractingTrigger; }

    virtual void UpdateView() {}
    // Set-up check: the object must carry the tag "Trigger".
    virtual void OnValidate();
    virtual void OnPlayerEnter(PlayerResource* playerResource);
    virtual void OnPlayerExit(PlayerResource* playerResource);
    virtual void TriggerSatisfied();

    bool CanInteractWithTrigger();

protected:
    bool _playerInteractingTrigger = false;
};
