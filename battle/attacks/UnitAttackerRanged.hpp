#pragma once

#include "battle/attacks/UnitAttackerBase.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/routine/Routine.hpp"

// A burst of projectiles: burstCount shots, burstRate seconds apart, going round the target list
// the attack was made with. A tower's attacker also shoots at points on demand.
class UnitAttackerRanged : public UnitAttackerBase {
public:
    // Where the projectiles appear.
    engine::Ref<engine::Transform> firePoint;
    const engine::ObjectTemplate* projectilePrefab = nullptr;
    int burstCount = 1;
    // Seconds of game time between two shots of a burst.
    float burstRate = 0.1f;
    // Copied into the attack multiplier when the unit starts, unless the unit controller has
    // already scaled it for the level.
    float attackMultiplier = 1.0f;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnStart() override;

    void DoAttack(const SharedDamageableList& currentTargets) override;
    void DoForcedAttack(engine::Vector3 target) override;

private:
    engine::Routine Burst(DamageableList targets);
    engine::Routine ForcedBurst(engine::Vector3 point);
    void FireAt(Damageable& target);
    void FireAtPoint(engine::Vector3 point);
    const TeamData* OwnTeam() const;

    engine::Ref<Damageable> _damageable;
    engine::Ref<CombatUnit> _combatUnit;
    engine::Ref<TowerController> _towerController;
};
