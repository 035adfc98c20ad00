/*
 * Runs the attack clock and the shared plumbing that concrete attackers build on. OnUpdate turns
 * elapsed time into readiness, DoAttack or DoForcedAttack uses it up, and StopAttack bars further
 * strikes until the sensor reports a new lock. The remaining helpers find and play the attack
 * visual, work out the lane rules of a shot and spawn the projectile.
 */
#include "battle/attacks/UnitAttackerBase.hpp"

#include <utility>

#include "battle/animation/IAttackVisual.hpp"
#include "battle/projectiles/ProjectileBase.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/TowerController.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "combat/Damageable.hpp"
#include "combat/StatNoModifier.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/stats/Stat.hpp"

void UnitAttackerBase::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    damageSource.ledger = resolver.TryResolve<ItemsCombatManager>();
}

void UnitAttackerBase::OnCreate() {
    engine::Component::OnCreate();
    // Read once: later changes of the stat do not reach _damage, which from here on changes
    // through SetDamage.
    _damage = baseDamageStat ? baseDamageStat->CurrentValue() : 0.0f;
    _unitMover = GetComponentInChildren<UnitMover2D>(true);
}

void UnitAttackerBase::OnStart() {
    engine::Component::OnStart();
    // The sensor of the same object tells when released targets are locked again.
    if (UnitSensor2D* sensor = GetComponent<UnitSensor2D>())
        _sensorLocked = sensor->OnTargetLocked.Connect(this, &UnitAttackerBase::OnSensorLocked);
}

void UnitAttackerBase::OnSensorLocked(const SharedDamageableList&) {
    _targetsReleased = false;
}

void UnitAttackerBase::OnUpdate() {
    if (autoAttackDisabled) return;
    float step = engine::Time::deltaTime();
    if (speedBoostMultiply) {
        // With a cooldown of 3 seconds and a boost of 1.5 the attacker is ready after 2 seconds.
        if (const UnitMover2D* mover = _unitMover.Get()) step *= mover->speedBoostMultiplier;
    }
    _timeTillLastAttack += step;
    if (_timeTillLastAttack >= GetCooldown()) {
        _isReadyToAttack = true;
        // The clock restarts when readiness is reached, not when the attack happens. With a
        // cooldown of 2, an attacker ready at second 2 that strikes at 3.5 is ready again at 4.
        _timeTillLastAttack = 0.0f;
    }
}

void UnitAttackerBase::ForceSetReadyToAttack(bool state) {
    _isReadyToAttack = state;
}

void UnitAttackerBase::DoAttack(const SharedDamageableList& currentTargets) {
    _currentTargets = currentTargets;
    _isReadyToAttack = false;
}

void UnitAttackerBase::DoForcedAttack(engine::Vector3) {
    // Unlike DoAttack, this leaves the kept target list as it was.
    _isReadyToAttack = false;
}

float UnitAttackerBase::GetCooldown() const {
    const StatNoModifier* cooldown = cooldownStat.Get();
    // A cooldown of 0 makes the attacker ready on every update, since the elapsed time is then
    // never below it.
    return cooldown ? cooldown->GetModifiedValue() : 0.0f;
}

void UnitAttackerBase::StopAttack() {
    _activeTarget.Reset();
    _currentTargets.reset();
    // Set only when a sensor is connected, because its next lock is what clears the flag. Without
    // a sensor the attacker would stay barred for good.
    if (_sensorLocked) _targetsReleased = true;
}

float UnitAttackerBase::GetDamage() const {
    // A damage of 10 gives 9 to 11 on each call; the attack multiplier is not included and is
    // applied in NextHitDamage.
    return engine::Random::Range(0.9f * _damage, 1.1f * _damage);
}

void UnitAttackerBase::FindAttackVisual() {
    IAttackVisual* visual = GetComponentInChildren<IAttackVisual>(true);
    // The visual is an interface, so it is kept as a component reference that can tell when the
    // object is gone; AttackVisual casts it back on each use.
    _attackVisual = visual ? dynamic_cast<engine::Component*>(visual) : nullptr;
}

IAttackVisual* UnitAttackerBase::AttackVisual() const {
    return dynamic_cast<IAttackVisual*>(_attackVisual.Get());
}

// Kept out of the header's template because IAttackVisual is only forward-declared there.
void UnitAttackerBase::PlayVisual(IAttackVisual& visual, std::function<void()> onAttacked) {
    visual.PlayAttack(std::move(onAttacked), {});
}

UnitAttackerBase::ShotLane UnitAttackerBase::LaneOf(const CombatUnit* unit,
                                                    const TowerController* tower) {
    // The unit wins when both are given, and with neither the defaults stand: no filter, no forced
    // knockback, not the player's. A tower always counts as the player's.
    ShotLane lane;
    if (unit) {
        const bool filter = unit->FilterRangedLane();
        lane.laneFilter = filter ? unit->AssignedLane() : nullptr;
        // Forced knockback follows the filter setting, not the lane pointer, so it stays on even
        // when the assigned lane is null.
        lane.forceLaneKnockback = filter;
        lane.isPlayer = unit->IsPlayerUnit();
    } else if (tower) {
        const bool filter = tower->FilterLaneForEnemies();
        lane.laneFilter = filter ? tower->AssignedLane() : nullptr;
        lane.forceLaneKnockback = filter;
        lane.isPlayer = true;
    }
    return lane;
}

ProjectileBase* UnitAttackerBase::SpawnShot(const engine::ObjectTemplate* shotTemplate,
                                            const engine::Transform* firePoint,
                                            Damageable* target) {
    if (!shotTemplate || !firePoint) {
        engine::Log::Warning("Missing projectilePrefab or firePoint.");
        return nullptr;
    }
    engine::SceneObject* made =
        engine::Spawn(*shotTemplate, firePoint->position(), engine::Quaternion::Identity());
    if (!made) return nullptr;
    ProjectileBase* shot = made->GetComponentInChildren<ProjectileBase>(true);
    if (!shot) {
        engine::Log::Warning("UnitAttacker: the shot template '" + shotTemplate->name +
                             "' carries no projectile.");
        // The object is already in the scene at this point, so it has to be removed before giving
        // up.
        engine::Destroy(made);
        return nullptr;
    }
    // Handed over at spawn, so the shot's hits are booked to the same item as the attacker's own.
    shot->damageSource = damageSource;
    // A shot marked moveWithTarget but fired without a target falls through to the attacker check,
    // and with neither it stays unparented.
    if (target && shot->moveWithTarget)
        made->transform().SetParent(&target->transform(), true);
    else if (shot->moveWithAttacker)
        made->transform().SetParent(&transform(), true);
    return shot;
}
