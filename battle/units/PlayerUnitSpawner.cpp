/*
 * Makes a unit from the set template at the spawner's own position and sends it flying to a spot
 * in the level's player zone. Inject must have supplied the level state first, and Spawn gives up
 * with a warning when the template, the zone or the unit's controller is absent.
 */
#include "battle/units/PlayerUnitSpawner.hpp"

#include "battle/ILevelRunState.hpp"
#include "battle/lanes/SpawnZoneBase.hpp"
#include "battle/units/UnitController.hpp"
#include "battle/units/UnitData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"

void PlayerUnitSpawner::Inject(engine::Resolver& resolver) {
    _levelManager = resolver.Resolve<ILevelRunState>();
}

void PlayerUnitSpawner::Spawn() {
    if (!unit || !unit->combatUnit) {
        engine::Log::Warning("PlayerUnitSpawner: no unit template to spawn on '" + name() + "'.");
        return;
    }
    // The zone is settled before anything is made, so a level without one leaves no stray object
    // in the scene.
    const ILevelRunState* levels = _levelManager.Get();
    SpawnZoneBase* zone = levels ? levels->PlayerUnitSpawnZone() : nullptr;
    if (!zone) {
        engine::Log::Warning("PlayerUnitSpawner: the level has no player-unit spawn zone.");
        return;
    }
    engine::SceneObject* spawned =
        engine::Spawn(*unit->combatUnit, transform().position(), engine::Quaternion::Identity());
    if (!spawned) return;
    UnitController* controller = spawned->GetComponent<UnitController>();
    if (!controller) {
        engine::Log::Warning("PlayerUnitSpawner: '" + unit->name + "' has no UnitController.");
        return;
    }
    controller->SpawnFromPosition(spawned->transform().position(),
                                  zone->GetSpawnPosition(unit, true), {});
}
