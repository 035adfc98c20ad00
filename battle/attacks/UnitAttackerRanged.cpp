/*
 * Fires bursts of projectiles, either round a list of targets or at a fixed point. DoAttack and
 * DoForcedAttack start the attack visual, whose callback launches a coroutine that spaces the
 * shots, provided the object is still enabled. Each shot is spawned and initialised on its own, so
 * damage, team and lane are read when it leaves and not when the attack began.
 */
#include "battle/attacks/UnitAttackerRanged.hpp"

#include <utility>

#include "battle/projectiles/ProjectileBase.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/TowerController.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/physics/Collider.hpp"

void UnitAttackerRanged::Inject(engine::Resolver& resolver) {
    UnitAttackerBase::Inject(resolver);
    _damageable = resolver.TryResolve<Damageable>();
    _combatUnit = resolver.TryResolve<CombatUnit>();
}

void UnitAttackerRanged::OnCreate() {
    UnitAttackerBase::OnCreate();
    // Falls back to the component on the same object when injection supplied none.
    if (!_damageable) _damageable = GetComponent<Damageable>();
    _towerController = GetComponent<TowerController>();
}

void UnitAttackerRanged::OnStart() {
    UnitAttackerBase::OnStart();
    FindAttackVisual();
    CopyOwnMultiplier(attackMultiplier);
}

void UnitAttackerRanged::DoAttack(const SharedDamageableList& currentTargets) {
    if (!currentTargets || currentTargets->empty() || !_isReadyToAttack) return;
    if (TargetsReleased()) return;
    UnitAttackerBase::DoAttack(currentTargets);
    _activeTarget = currentTargets->front();
    // The list is copied here because the shared one may change during the swing; the callback
    // then moves its copy into the coroutine, which keeps it for the whole burst.
    PlayAttackVisual(*this, [targets = *currentTargets](UnitAttackerRanged& self) mutable {
        if (self.enabledInHierarchy()) engine::StartRoutine(self, self.Burst(std::move(targets)));
    });
}

void UnitAttackerRanged::DoForcedAttack(engine::Vector3 target) {
    UnitAttackerBase::DoForcedAttack(target);
    PlayAttackVisual(*this, [target](UnitAttackerRanged& self) {
        if (self.enabledInHierarchy()) engine::StartRoutine(self, self.ForcedBurst(target));
    });
}

engine::Routine UnitAttackerRanged::Burst(DamageableList targets) {
    // Keeps the modulo below from dividing by zero.
    if (targets.empty()) {
        co_await engine::NextFrame();
        co_return;
    }
    const engine::WaitForSeconds between(burstRate);
    // The index wraps round the list: five shots at two targets go to 0, 1, 0, 1, 0.
    for (int i = 0; i < burstCount; ++i) {
        // A shot whose target is gone, cannot be hit or was released keeps its place in the
        // rhythm.
        Damageable* target = targets[static_cast<std::size_t>(i) % targets.size()].Get();
        if (target && target->CanBeDamaged() && !TargetsReleased()) FireAt(*target);
        // No wait follows the last shot, so three shots at 0.1 seconds apart take about 0.2
        // seconds.
        if (i < burstCount - 1) co_await between;
    }
}

engine::Routine UnitAttackerRanged::ForcedBurst(engine::Vector3 point) {
    const engine::WaitForSeconds between(burstRate);
    for (int i = 0; i < burstCount; ++i) {
        FireAtPoint(point);
        if (i < burstCount - 1) co_await between;
    }
}

const TeamData* UnitAttackerRanged::OwnTeam() const {
    const Damageable* own = _damageable.Get();
    return own ? own->TeamData() : nullptr;
}

// Does nothing when no projectile could be spawned; otherwise the shot gets the target, and for a
// stationary one possibly a fixed point too.
void UnitAttackerRanged::FireAt(Damageable& target) {
    ProjectileBase* shot = SpawnShot(projectilePrefab, firePoint.Get(), &target);
    if (!shot) return;
    const ShotLane lane = LaneOf(_combatUnit.Get(), _towerController.Get());
    bool forced = false;
    engine::Vector3 aim = engine::Vector3::zero();
    if (!lane.isPlayer && target.IsStaticDamagable) {
        // An enemy shoots a stationary target (the base) at the foot of its near side.
        if (const engine::Collider* body = target.GetComponent<engine::Collider>()) {
            forced = true;
            // The collider point nearest the shooter, lowered by one unit: (4, 2, 0) becomes (4,
            // 1, 0). Without a collider the shot stays unforced.
            aim = body->ClosestPoint(transform().position()) + engine::Vector3(0.0f, -1.0f, 0.0f);
        }
    }
    shot->Initialize(&target, NextHitDamage(), OwnTeam(), forced, aim, 0.0f, lane.laneFilter,
                     lane.forceLaneKnockback, lane.isPlayer);
}

// With no target to follow, the shot is always forced to the point.
void UnitAttackerRanged::FireAtPoint(engine::Vector3 point) {
    ProjectileBase* shot = SpawnShot(projectilePrefab, firePoint.Get(), nullptr);
    if (!shot) return;
    const ShotLane lane = LaneOf(_combatUnit.Get(), _towerController.Get());
    shot->Initialize(nullptr, NextHitDamage(), OwnTeam(), true, point, 0.0f, lane.laneFilter,
                     lane.forceLaneKnockback, lane.isPlayer);
}
