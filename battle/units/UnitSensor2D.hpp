#pragma once

#include <memory>
#include <vector>

#include "combat/DamageableDistance.hpp"
#include "combat/ITargetLock.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/LayerMask.hpp"

class AttackTargetBase;
class CombatUnit;
class Damageable;
class PvELane;
class TowerController;
class UnitMover2D;
class WaveSpawner;

namespace engine {
class Collider;
}

// A locked target list. The mover and the unit controller hold the same list, so the mover's
// pruning and clearing reach the controller too.
using SharedDamageableList = std::shared_ptr<DamageableList>;

// A lane unit's (or tower's) target finder. It keeps a locked target while that target stays
// valid; otherwise it searches its range, keeps the hits the lane rules allow, lets the
// unit's picker order them and announces a new first choice. A knockback, a lane switch or a
// lane's refresh releases the lock so that the unit chooses again.
//
// The announced list is one list per sensor, refilled in place on every new lock, so a lock
// renewed every frame allocates nothing.
class UnitSensor2D : public engine::Component, public ITargetLock {
public:
    // Sensors update before the unit's mover, controller and attacker.
    static constexpr int kExecutionOrder = -40;

    // Editor-set.
    float detectionRange = 5.0f;
    engine::LayerMask enemyLayer;
    // Size of the hit buffer; hits beyond it are not seen.
    int maxEnemies = 10;
    // Orders the candidates; without one they keep the physics query's order.
    const AttackTargetBase* attackTarget = nullptr;
    // Ignore stationary targets.
    bool excludeStaticDamagable = false;

    // A new target list was chosen; its first entry is the new lock.
    engine::Event<const SharedDamageableList&> OnTargetLocked;
    // The lock was released.
    engine::Event<> OnTargetUnlocked;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnUpdate() override;

    // With a locked target: clears the lock and raises OnTargetUnlocked; otherwise nothing.
    void ResetLockedTarget() override;
    Damageable* LockedTarget() const;

protected:
    engine::Ref<Damageable> _lockedTarget;

private:
    struct Ranked {
        Damageable* damageable;
        int laneKey;
        float laneSqDistance;
    };

    // Lane-based rules that drop a locked target (escape, another lane); true when the step
    // ends here.
    bool CheckLockedTargetLane(Damageable* locked, CombatUnit* unit, PvELane* ownLane);
    bool IsCandidate(Damageable* damageable, CombatUnit* unit, PvELane* ownLane, bool unitRules,
                     bool towerRules, float ownCoordinate) const;
    // The picker's order re-sorted by lane: the own lane first, nearest its position first.
    void RankByLane(PvELane* lane);
    bool IsPassed(const Damageable& candidate, float ownCoordinate) const;

    engine::Ref<Damageable> _damageable;
    engine::Ref<WaveSpawner> _waveSpawner;
    engine::Ref<UnitMover2D> _unitMover;
    engine::Ref<CombatUnit> _combatUnit;
    // The locked target's unit, looked up once per lock rather than every frame.
    engine::Ref<Damageable> _lockedUnitOf;
    engine::Ref<CombatUnit> _lockedUnit;
    engine::Ref<TowerController> _towerController;

    // Reused every search: the hit buffer, the candidates, the picker's answer, the ranking
    // and the announced list.
    std::vector<engine::Collider*> _results;
    DamageableList _candidates;
    DamageableList _ordered;
    std::vector<Ranked> _ranked;
    SharedDamageableList _targets;
};
