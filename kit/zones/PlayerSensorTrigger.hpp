#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactListener.hpp"

class PlayerResource;
class TriggerBase;

// On the player: hands the zones it touches (objects tagged "Trigger") their entry and exit
// calls with the player's wallet.
class PlayerSensorTrigger : public engine::Component, public engine::ContactListener {
public:
    engine::Event<TriggerBase*> OnPlayerEnter;
    engine::Event<TriggerBase*> OnPlayerExit;

    void Inject(engine::Resolver& resolver) override;
    void SetSenseState(bool canSense) { _canSense = canSense; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    enum class Visit { Enter, Stay, Exit };
    void VisitZones(engine::Collider& other, Visit visit);

    PlayerResource* _playerStorage = nullptr;
    bool _canSense = true;
    // The zones of one visit, as they were when it began; reused between visits.
    std::vector<TriggerBase*> _found;
    std::vector<engine::Ref<TriggerBase>> _zones;
    bool _visiting = false;
};
