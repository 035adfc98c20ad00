/*
 * Chooses which Damageable a unit or tower aims at and holds that choice between frames. OnUpdate
 * first drops a lock that no longer holds, and goes on to search only when no moving target is
 * left locked. Hits then pass from the physics buffer through IsCandidate into _candidates, and
 * through the picker and RankByLane into _ordered, whose first entry becomes the lock. Lane rules
 * come into play only when the wave spawner is lane based.
 */
#include "battle/units/UnitSensor2D.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>

#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/TowerController.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "combat/AttackTargetBase.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"

namespace {

// Squared, x and y only: it orders as the distance does.
float PlanarSqDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

void UnitSensor2D::Inject(engine::Resolver& resolver) {
    _damageable = resolver.TryResolve<Damageable>();
    _waveSpawner = resolver.TryResolve<WaveSpawner>();
    _unitMover = resolver.TryResolve<UnitMover2D>();
    _combatUnit = resolver.TryResolve<CombatUnit>();
}

void UnitSensor2D::OnCreate() {
    // A negative maxEnemies would turn into a huge size in the cast, so it counts as 0. The hit
    // buffer is sized, not just reserved, because the query writes into it through a span; with
    // size 0 OnUpdate never searches.
    const std::size_t size = maxEnemies > 0 ? static_cast<std::size_t>(maxEnemies) : 0u;
    _results.assign(size, nullptr);
    _candidates.reserve(size);
    _ordered.reserve(size);
    _ranked.reserve(size);
    _targets = std::make_shared<DamageableList>();
    _targets->reserve(size);
    if (!_damageable) _damageable = GetComponent<Damageable>();
    if (!_waveSpawner) _waveSpawner = sceneObject().scene().FindComponent<WaveSpawner>();
    _towerController = GetComponent<TowerController>();
}

Damageable* UnitSensor2D::LockedTarget() const {
    return _lockedTarget.Get();
}

void UnitSensor2D::ResetLockedTarget() {
    if (!_lockedTarget) return;
    // Cleared before the event, so a handler that asks for LockedTarget() gets null and a nested
    // call raises nothing more.
    _lockedTarget.Reset();
    OnTargetUnlocked.Raise();
}

// Called only with a lane spawner and a unit present, which is why both are used here without a
// null check. True means the unit has just left for another lane and the caller's ownLane is out
// of date; false lets the same update go on, with the lock kept or released.
bool UnitSensor2D::CheckLockedTargetLane(Damageable* locked, CombatUnit* unit, PvELane* ownLane) {
    if (_lockedUnitOf.Get() != locked) {
        _lockedUnitOf = engine::Ref<Damageable>(locked);
        _lockedUnit = engine::Ref<CombatUnit>(locked->GetComponent<CombatUnit>());
    }
    const CombatUnit* targetUnit = _lockedUnit.Get();
    const bool targetOnOwnLane = targetUnit && targetUnit->AssignedLane() == ownLane;
    // An escape goes to another lane only, and never while a switch is under way.
    if (!locked->IsStaticDamagable && unit->CanEscape() && targetOnOwnLane && ownLane &&
        !unit->IsChangingLane()) {
        const WaveSpawner* spawner = _waveSpawner.Get();
        PvELane* safest =
            spawner->GetSafestLane(unit->FilterTraveledLanes() ? &unit->TraveledLanes() : nullptr,
                                   unit->InCludeAllLanesForEscape());
        // With no safer lane, or when the safest is the one it stands on, the unit stays and keeps
        // its target.
        if (safest && safest != ownLane) {
            unit->SwitchLane(safest);
            ResetLockedTarget();
            return true;
        }
    }
    // A target without a CombatUnit has no lane to compare, so its lock survives. After a release
    // here the caller searches again in the same update.
    if (targetUnit && targetUnit->AssignedLane() != ownLane) ResetLockedTarget();
    return false;
}

// Player units count smaller coordinates as passed, the others larger ones, and the margin widens
// the passed side. With ownCoordinate 4 and margin 0.5, a player unit has passed a candidate at
// 4.3 (below 4.5), and an opposing unit one at 3.7 (above 3.5). The caller makes sure that the
// unit and the mover exist.
bool UnitSensor2D::IsPassed(const Damageable& candidate, float ownCoordinate) const {
    const CombatUnit* unit = _combatUnit.Get();
    const UnitMover2D* mover = _unitMover.Get();
    const engine::Vector3 p = candidate.transform().position();
    const float coordinate = mover->MoveHorizontally() ? p.x : p.y;
    const float margin = unit->PassedEnemyDetectionDistance();
    return unit->IsPlayerUnit() ? coordinate < ownCoordinate + margin
                                : coordinate > ownCoordinate - margin;
}

bool UnitSensor2D::IsCandidate(Damageable* damageable, CombatUnit* unit, PvELane* ownLane,
                               bool unitRules, bool towerRules, float ownCoordinate) const {
    if (!damageable || damageable == _damageable.Get() || !damageable->CanBeDamaged()) return false;
    if (damageable->IsStaticDamagable && excludeStaticDamagable) return false;
    if (!unitRules && !towerRules) return true;
    const CombatUnit* other = damageable->GetComponent<CombatUnit>();
    const bool isStatic = damageable->IsStaticDamagable;
    if (towerRules) {
        const TowerController* tower = _towerController.Get();
        // Static targets and those without a CombatUnit pass whatever the tower's lane is.
        return !(other && !isStatic && other->AssignedLane() != tower->AssignedLane());
    }
    if (!unit->CanSwitchLane()) {
        // A unit bound to its lane takes moving units of that lane only, unless it is ranged and
        // its lane filter is off.
        const bool freeShooter = unit->IsRangedAttacker() && !unit->FilterRangedLane();
        if (other && !isStatic && other->AssignedLane() != ownLane && !freeShooter) return false;
    } else if (unit->FilterTraveledLanes() && other) {
        PvELane* lane = other->AssignedLane();
        // The own lane is exempt, since it may itself be among the traveled ones and its enemies
        // must stay eligible.
        if (lane && lane != ownLane) {
            for (const engine::Ref<PvELane>& traveled : unit->TraveledLanes())
                if (traveled.Get() == lane) return false;
        }
    }
    if (unit->IgnorePassedEnemies() && !isStatic && _unitMover &&
        IsPassed(*damageable, ownCoordinate))
        return false;
    return true;
}

// Sorts by laneKey, then by squared distance to the lane's position. Entries A (other lane), B
// (own lane, 9) and C (own lane, 4) come out as C, B, A. Targets without a CombatUnit keep key 1
// and the largest distance, so they go last; with a null lane every entry has those values and the
// picker's order stands.
void UnitSensor2D::RankByLane(PvELane* lane) {
    _ranked.clear();
    const engine::Vector3 lanePosition =
        lane ? lane->transform().position() : engine::Vector3::zero();
    for (const engine::Ref<Damageable>& entry : _ordered) {
        Damageable* damageable = entry.Get();
        if (!damageable) continue;
        const CombatUnit* other = damageable->GetComponent<CombatUnit>();
        Ranked ranked{damageable, 1, std::numeric_limits<float>::max()};
        if (other) {
            ranked.laneKey = lane && other->AssignedLane() == lane ? 0 : 1;
            if (lane)
                ranked.laneSqDistance =
                    PlanarSqDistance(other->transform().position(), lanePosition);
        }
        // Insertion keeps equal keys in the picker's order and needs no buffer.
        std::size_t at = _ranked.size();
        // Adds the slot that the shifting below needs; its content is overwritten once the final
        // position is known.
        _ranked.push_back(ranked);
        while (at > 0) {
            const Ranked& before = _ranked[at - 1];
            const bool after = before.laneKey != ranked.laneKey
                                   ? before.laneKey > ranked.laneKey
                                   : before.laneSqDistance > ranked.laneSqDistance;
            if (!after) break;
            _ranked[at] = before;
            --at;
        }
        _ranked[at] = ranked;
    }
    _ordered.clear();
    for (const Ranked& ranked : _ranked) _ordered.emplace_back(ranked.damageable);
}

void UnitSensor2D::OnUpdate() {
    if (Damageable* locked = _lockedTarget.Get(); locked && !locked->CanBeDamaged())
        ResetLockedTarget();

    const WaveSpawner* spawner = _waveSpawner.Get();
    const bool laneBased = spawner && spawner->IsLaneSpawner();
    CombatUnit* unit = _combatUnit.Get();
    PvELane* ownLane = unit ? unit->AssignedLane() : nullptr;
    if (laneBased && unit) {
        if (Damageable* locked = _lockedTarget.Get())
            if (CheckLockedTargetLane(locked, unit, ownLane)) return;
    }

    // A valid lock on a moving target holds without a search; a static one is weighed again.
    if (const Damageable* locked = _lockedTarget.Get();
        locked && locked->CanBeDamaged() && !locked->IsStaticDamagable)
        return;

    if (_results.empty() || enemyLayer.IsEmpty()) return;
    const int hits = engine::Physics::OverlapSphereInto(
        transform().position(), detectionRange, std::span<engine::Collider*>(_results), enemyLayer);

    const TowerController* tower = _towerController.Get();
    // An object with both a unit and a tower gets neither rule set, so IsCandidate skips the lane
    // checks for it, though the ranking below still uses the unit's lane.
    const bool unitRules = laneBased && unit && !tower;
    const bool towerRules = laneBased && !unit && tower && tower->FilterLaneForEnemies();
    float ownCoordinate = 0.0f;
    if (const UnitMover2D* mover = _unitMover.Get()) {
        const engine::Vector3 p = transform().position();
        ownCoordinate = mover->MoveHorizontally() ? p.x : p.y;
    }
    _candidates.clear();
    for (int i = 0; i < hits; ++i) {
        const engine::Collider* hit = _results[static_cast<std::size_t>(i)];
        Damageable* damageable = hit ? hit->GetComponent<Damageable>() : nullptr;
        if (!IsCandidate(damageable, unit, ownLane, unitRules, towerRules, ownCoordinate)) continue;
        // A target with several colliders counts once.
        if (std::find(_candidates.begin(), _candidates.end(), damageable) != _candidates.end())
            continue;
        _candidates.emplace_back(damageable);
    }
    // Finding nothing leaves a lock on a static target as it was.
    if (_candidates.empty()) return;

    if (attackTarget) {
        attackTarget->GetDamageableTarget(_damageable.Get(), &_candidates, _ordered);
    } else {
        _ordered.assign(_candidates.begin(), _candidates.end());
    }
    if (laneBased && (unit || tower)) RankByLane(unit ? ownLane : tower->AssignedLane());
    if (_ordered.empty() || !_ordered.front()) return;

    Damageable* chosen = _ordered.front().Get();
    // A static target that wins again causes no event, and the announced list is not refilled.
    if (chosen == _lockedTarget.Get()) return;

    _targets->assign(_ordered.begin(), _ordered.end());
    // The list goes out before the lock changes.
    OnTargetLocked.Raise(_targets);
    // Handlers of the event above still see the previous target in LockedTarget(). If one of them
    // calls ResetLockedTarget, that releases the old lock and this line still sets the new one.
    _lockedTarget = chosen;

    if (laneBased && unit && unit->CanSwitchLane()) {
        if (const CombatUnit* other = chosen->GetComponent<CombatUnit>()) {
            PvELane* lane = other->AssignedLane();
            if (lane != ownLane) unit->SwitchLane(lane);
        }
    }
    if (UnitMover2D* mover = _unitMover.Get()) mover->SetWithinPlayerProximity(false);
}
