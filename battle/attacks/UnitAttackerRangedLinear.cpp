/*
 * Fires one laser per attack and holds the unit in place while it lasts. DoAttack sets the
 * attacking flag and stops the mover before the visual starts; the visual's callback then runs
 * Laser or ForcedLaser, and both end in Linger, which undoes the two. That pairing is the rule to
 * keep: a path through either coroutine that skipped Linger would leave the mover off and the flag
 * set.
 */
#include "battle/attacks/UnitAttackerRangedLinear.hpp"

#include "battle/projectiles/ProjectileBase.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/TowerController.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"

void UnitAttackerRangedLinear::Inject(engine::Resolver& resolver) {
    UnitAttackerBase::Inject(resolver);
    _damageable = resolver.TryResolve<Damageable>();
    _unitMover2D = resolver.TryResolve<UnitMover2D>();
    _combatUnit = resolver.TryResolve<CombatUnit>();
}

void UnitAttackerRangedLinear::OnCreate() {
    UnitAttackerBase::OnCreate();
    if (!_damageable) _damageable = GetComponent<Damageable>();
    _towerController = GetComponent<TowerController>();
}

void UnitAttackerRangedLinear::OnStart() {
    UnitAttackerBase::OnStart();
    FindAttackVisual();
    CopyOwnMultiplier(attackMultiplier);
}

void UnitAttackerRangedLinear::DoAttack(const SharedDamageableList& currentTargets) {
    // The attacking flag also covers the swing before the laser appears, so a second call in that
    // time is refused.
    if (!currentTargets || currentTargets->empty() || !_isReadyToAttack || attacking) return;
    if (TargetsReleased()) return;
    UnitAttackerBase::DoAttack(currentTargets);
    attacking = true;
    SetMoverEnabled(false);
    _activeTarget = currentTargets->front();
    // Captured by value, so the laser is meant for this target even if _activeTarget changes
    // during the swing.
    engine::Ref<Damageable> first = currentTargets->front();
    PlayAttackVisual(*this, [first](UnitAttackerRangedLinear& self) {
        if (self.enabledInHierarchy()) engine::StartRoutine(self, self.Laser(first));
    });
}

void UnitAttackerRangedLinear::DoForcedAttack(engine::Vector3 target) {
    UnitAttackerBase::DoForcedAttack(target);
    attacking = true;
    SetMoverEnabled(false);
    PlayAttackVisual(*this, [target](UnitAttackerRangedLinear& self) {
        if (self.enabledInHierarchy()) engine::StartRoutine(self, self.ForcedLaser(target));
    });
}

engine::Routine UnitAttackerRangedLinear::Laser(engine::Ref<Damageable> target) {
    Damageable* aimed = target.Get();
    // The raw pointer is used only before the first co_await; after a suspension the target could
    // be gone.
    if (aimed && !TargetsReleased()) {
        if (ProjectileBase* laser = SpawnShot(laserPrefab, firePoint.Get(), aimed)) {
            const ShotLane lane = LaneOf(_combatUnit.Get(), _towerController.Get());
            laser->Initialize(aimed, NextHitDamage(), OwnTeam(), false, engine::Vector3::zero(),
                              laserTime, lane.laneFilter, lane.forceLaneKnockback, lane.isPlayer);
        }
    }
    // Reached with or without a laser, so a lost target or a failed spawn costs the unit the same
    // pause as a real shot.
    co_await Linger();
}

engine::Routine UnitAttackerRangedLinear::ForcedLaser(engine::Vector3 point) {
    // Forced lasers keep to no lane and count as the enemy side, on a tower too.
    if (ProjectileBase* laser = SpawnShot(laserPrefab, firePoint.Get(), nullptr))
        laser->Initialize(nullptr, NextHitDamage(), OwnTeam(), true, point, laserTime, nullptr,
                          false, false);
    co_await Linger();
}

engine::Routine UnitAttackerRangedLinear::Linger() {
    // Counted from the moment of firing: at time 12 with laserTime 1, the unit is released at the
    // first check after 13.
    const float end = engine::Time::time() + laserTime;
    co_await engine::WaitUntil([end] { return engine::Time::time() > end; });
    attacking = false;
    SetMoverEnabled(true);
}

void UnitAttackerRangedLinear::SetMoverEnabled(bool enabled) {
    // A unit without a mover, such as a fixed one, simply skips this.
    if (UnitMover2D* mover = _unitMover2D.Get()) mover->SetEnabled(enabled);
}

const TeamData* UnitAttackerRangedLinear::OwnTeam() const {
    const Damageable* own = _damageable.Get();
    return own ? own->TeamData() : nullptr;
}
