/*
 * Forwards trigger contacts to the zone components on the touched object. Enter, stay and exit all
 * go through one visit routine, which lists the zones first and then calls them one by one,
 * raising the matching event after each call.
 */
#include "kit/zones/PlayerSensorTrigger.hpp"

#include "engine/di/Resolver.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "kit/zones/TriggerBase.hpp"

void PlayerSensorTrigger::Inject(engine::Resolver& resolver) {
    _playerStorage = resolver.TryResolve<PlayerResource>();
}

void PlayerSensorTrigger::OnTriggerEnter(engine::Collider& other) {
    VisitZones(other, Visit::Enter);
}

void PlayerSensorTrigger::OnTriggerStay(engine::Collider& other) {
    VisitZones(other, Visit::Stay);
}

void PlayerSensorTrigger::OnTriggerExit(engine::Collider& other) {
    VisitZones(other, Visit::Exit);
}

void PlayerSensorTrigger::VisitZones(engine::Collider& other, Visit visit) {
    if (!_canSense || other.sceneObject().tag() != "Trigger") return;
    // A zone's call could lead to another visit; that one keeps a list of its own.
    std::vector<engine::Ref<TriggerBase>> nested;
    // The outer loop is still walking _zones, and clearing it here would invalidate that loop.
    // _found can be shared, as it is emptied before a zone is called.
    std::vector<engine::Ref<TriggerBase>>& zones = _visiting ? nested : _zones;
    _found.clear();
    other.sceneObject().GetComponents<TriggerBase>(_found);
    zones.clear();
    for (TriggerBase* zone : _found) zones.emplace_back(zone);
    _found.clear();
    const bool outer = !_visiting;
    _visiting = true;
    for (const engine::Ref<TriggerBase>& ref : zones) {
        TriggerBase* zone = ref.Get();
        if (!zone) continue;
        if (visit == Visit::Exit) {
            zone->OnPlayerExit(_playerStorage);
            OnPlayerExit.Raise(zone);
            continue;
        }
        // Staying retries the entry until the zone accepts it: a zone that refuses a moving player
        // takes them once they stop.
        if (visit == Visit::Stay && zone->PlayerInteractingTrigger()) continue;
        zone->OnPlayerEnter(_playerStorage);
        OnPlayerEnter.Raise(zone);
    }
    if (outer) _visiting = false;
}
