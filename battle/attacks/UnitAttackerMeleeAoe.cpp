/*
 * Deals a melee blow to one target and then an optional area effect around where that target
 * stood. DoAttack captures the target for the swing, and Strike runs from the swing's callback to
 * rest the mover, hit, spread the area damage and reset the sensor, in that order. The components
 * found by Inject may be absent, so each is checked before use.
 */
#include "battle/attacks/UnitAttackerMeleeAoe.hpp"

#include "battle/attacks/AoeDamageEffect.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"

void UnitAttackerMeleeAoe::Inject(engine::Resolver& resolver) {
    UnitAttackerBase::Inject(resolver);
    _damageable = resolver.TryResolve<Damageable>();
    _combatUnit = resolver.TryResolve<CombatUnit>();
    _unitSensor2D = resolver.TryResolve<UnitSensor2D>();
    _unitMover2D = resolver.TryResolve<UnitMover2D>();
}

void UnitAttackerMeleeAoe::OnStart() {
    UnitAttackerBase::OnStart();
    FindAttackVisual();
}

void UnitAttackerMeleeAoe::DoAttack(const SharedDamageableList& currentTargets) {
    if (!_isReadyToAttack || !currentTargets || currentTargets->empty()) return;
    if (TargetsReleased()) return;
    UnitAttackerBase::DoAttack(currentTargets);
    _activeTarget = currentTargets->front();
    // Fixed for this attack, whatever the next attack makes the active target.
    engine::Ref<Damageable> fixedTarget = _activeTarget;
    PlayAttackVisual(*this,
                     [fixedTarget](UnitAttackerMeleeAoe& self) { self.Strike(fixedTarget.Get()); });
}

void UnitAttackerMeleeAoe::Strike(Damageable* fixedTarget) {
    UnitMover2D* mover = _unitMover2D.Get();
    // The rest comes before the target check, so a blow that finds its target gone still stops the
    // unit for the delay.
    if (postAttackMovementDelay > 0.0f && mover) {
        mover->SetEnabled(false);
        // Bound to the attacker: a unit destroyed meanwhile is not touched.
        engine::Tween::InvokeLater(
            *this, postAttackMovementDelay,
            [](UnitAttackerMeleeAoe& self) {
                if (UnitMover2D* resting = self._unitMover2D.Get()) resting->SetEnabled(true);
            },
            true);
    }
    if (!fixedTarget || TargetsReleased()) return;

    const Damageable* own = _damageable.Get();
    const TeamData* team = own ? own->TeamData() : nullptr;
    // Read before the hit, because the hit may end the target and the area effect still needs its
    // position.
    const engine::Vector3 origin = fixedTarget->transform().position();
    damageSource.Hit(*fixedTarget, NextHitDamage(), nullptr, team, nullptr, engine::Vector3::zero(),
                     false);
    if (aoeEffect) {
        const CombatUnit* unit = _combatUnit.Get();
        // The lane stays null when the filter is off or there is no CombatUnit; a missing unit
        // also counts as not the player's.
        PvELane* lane = forceLaneFilter && unit ? unit->AssignedLane() : nullptr;
        aoeEffect->Apply(origin, transform().position(), team, NextHitDamage(), lane,
                         forceLaneFilter, unit && unit->IsPlayerUnit(), nullptr, &damageSource);
    }
    if (resetTargetsOnKnockback) {
        if (UnitSensor2D* sensor = _unitSensor2D.Get()) sensor->ResetLockedTarget();
    }
}
