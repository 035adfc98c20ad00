/*
 * Lands a single melee hit: DoAttack picks the first target and starts the swing, and the swing's
 * callback runs Strike, which reads that target again through _activeTarget before dealing the
 * damage.
 */
#include "battle/attacks/UnitAttackerMelee.hpp"

#include "combat/Damageable.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"

void UnitAttackerMelee::Inject(engine::Resolver& resolver) {
    UnitAttackerBase::Inject(resolver);
    _damageable = resolver.TryResolve<Damageable>();
}

void UnitAttackerMelee::OnStart() {
    UnitAttackerBase::OnStart();
    FindAttackVisual();
}

void UnitAttackerMelee::DoAttack(const SharedDamageableList& currentTargets) {
    // These checks stand before the base call, so a refused attack never reaches the base class.
    if (!currentTargets || currentTargets->empty() || !_isReadyToAttack) return;
    if (TargetsReleased()) return;
    UnitAttackerBase::DoAttack(currentTargets);
    _activeTarget = currentTargets->front();
    PlayAttackVisual(*this, [](UnitAttackerMelee& self) { self.Strike(); });
}

void UnitAttackerMelee::Strike() {
    // Dropped by StopAttack, or gone, since the swing began: no hit.
    Damageable* target = _activeTarget.Get();
    if (!target || TargetsReleased()) return;
    // A unit without its own Damageable still hits, but with a null team.
    const Damageable* own = _damageable.Get();
    damageSource.Hit(*target, NextHitDamage(), nullptr, own ? own->TeamData() : nullptr, nullptr,
                     transform().position(), false);
}
