#pragma once

#include "battle/attacks/UnitAttackerBase.hpp"

class AoeDamageEffect;

// A hit on the first target plus an area effect around it; the unit may stand still for a
// moment after each blow, and its sensor chooses again after the knockback.
class UnitAttackerMeleeAoe : public UnitAttackerBase {
public:
    const AoeDamageEffect* aoeEffect = nullptr;
    // The area reaches only the unit's lane and pushes along it.
    bool forceLaneFilter = true;
    // Seconds (real time) the mover rests after each blow; 0 keeps it moving.
    float postAttackMovementDelay = 0.0f;
    bool resetTargetsOnKnockback = true;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    void DoAttack(const SharedDamageableList& currentTargets) override;

private:
    void Strike(Damageable* fixedTarget);

    engine::Ref<Damageable> _damageable;
    engine::Ref<CombatUnit> _combatUnit;
    engine::Ref<UnitSensor2D> _unitSensor2D;
    engine::Ref<UnitMover2D> _unitMover2D;
};
