/*
 * Scales an enemy's health at the start and runs its death once that health ends. _died ties the
 * two together: it keeps OnStart from setting new health on a dead enemy and keeps a repeated
 * notice from starting a second shrink. Movement and attacks stop first, then the shrink runs, and
 * onDeath follows only when the shrink completes.
 */
#include "battle/arena/EnemyBehavior.hpp"

#include "battle/ILevelRunState.hpp"
#include "battle/units/EnemyMoverBase.hpp"
#include "combat/AttackerBase.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Easing.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/LevelSetting.hpp"

void EnemyBehavior::Inject(engine::Resolver& resolver) {
    _damageable = resolver.Resolve<::Damageable>();
    _levelManager = resolver.TryResolve<ILevelRunState>();
    _enemyMover = resolver.TryResolve<EnemyMoverBase>();
    _attackerBase = resolver.TryResolve<AttackerBase>();
}

void EnemyBehavior::OnEnable() {
    engine::Component::OnEnable();
    if (::Damageable* health = _damageable.Get())
        _subscriptions += health->OnHealthEnd.Connect(this, &EnemyBehavior::OnHealthEnd);
}

void EnemyBehavior::OnDisable() {
    engine::Component::OnDisable();
    // A health that ends while this component is disabled starts no death here.
    _subscriptions.Clear();
}

void EnemyBehavior::OnStart() {
    ::Damageable* health = _damageable.Get();
    // An enemy killed before its start (a blast in its first frame) stays dead.
    if (!health || _died) return;
    const ILevelRunState* levels = _levelManager.Get();
    const LevelSetting* level = levels ? levels->CurrentLevelSetting() : nullptr;
    if (!level) {
        engine::Log::Warning("EnemyBehavior: no level setting for the enemy '" + name() +
                             "'; it keeps its own health.");
        return;
    }
    // A starting health of 100 with a level multiplier of 1.5 becomes 150.
    health->SetStartHealth(health->StartingHealth() * level->enemyHealthMultiplier);
}

void EnemyBehavior::OnHealthEnd(::Damageable*, const TeamData*, float) {
    // A forced kill repeats the notice; the enemy dies once.
    if (_died) return;
    // Set before the calls below, so a notice that arrives during them already returns at the
    // check above.
    _died = true;
    // Either reference may be empty; an enemy without a mover or an attacker still shrinks and
    // raises onDeath.
    if (EnemyMoverBase* mover = _enemyMover.Get()) mover->SetEnabled(false);
    if (AttackerBase* attacker = _attackerBase.Get()) attacker->SetEnabled(false);
    // Owned by this component, so an enemy destroyed while it shrinks never raises onDeath.
    engine::Tween::Scale(transform(), engine::Vector3::zero(), kShrinkDuration)
        .SetEase(engine::Ease::Linear)
        .SetOwner(*this)
        .SetTarget(this)
        .OnComplete([this] { onDeath.Raise(); });
}
