#pragma once

#include "battle/attacks/UnitAttackerBase.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/routine/Routine.hpp"

// One lingering laser at the first target while the unit stands still: the mover rests from the
// start of the attack until laserTime after the laser was fired, and no new attack starts
// meanwhile.
class UnitAttackerRangedLinear : public UnitAttackerBase {
public:
    engine::Ref<engine::Transform> firePoint;
    const engine::ObjectTemplate* laserPrefab = nullptr;
    // Copied into the attack multiplier when the unit starts, unless the unit controller has
    // already scaled it for the level.
    float attackMultiplier = 1.0f;
    // Seconds of game time the laser lasts.
    float laserTime = 1.0f;
    // A laser is running.
    bool attacking = false;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnStart() override;

    void DoAttack(const SharedDamageableList& currentTargets) override;
    void DoForcedAttack(engine::Vector3 target) override;

private:
    engine::Routine Laser(engine::Ref<Damageable> target);
    engine::Routine ForcedLaser(engine::Vector3 point);
    engine::Routine Linger();
    void SetMoverEnabled(bool enabled);
    const TeamData* OwnTeam() const;

    engine::Ref<Damageable> _damageable;
    engine::Ref<UnitMover2D> _unitMover2D;
    engine::Ref<CombatUnit> _combatUnit;
    engine::Ref<TowerController> _towerController;
};
