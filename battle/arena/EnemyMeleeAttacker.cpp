/*
 * Answers each OnReadyToAttack of the EnemyAttacker with damage at once, not at a moment within
 * the clip. The damage does not depend on the animator, so an enemy without one still hits. The
 * connection lasts only while this component is enabled.
 */
#include "battle/arena/EnemyMeleeAttacker.hpp"

#include "battle/arena/EnemyAttacker.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"

void EnemyMeleeAttacker::Inject(engine::Resolver& resolver) {
    _enemyAttacker = resolver.Resolve<EnemyAttacker>();
    _player = resolver.Resolve<PlayerHealth>();
    _animator = resolver.TryResolve<engine::AnimationStatePlayer>();
}

void EnemyMeleeAttacker::OnEnable() {
    engine::Component::OnEnable();
    if (EnemyAttacker* attacker = _enemyAttacker.Get())
        _subscriptions +=
            attacker->OnReadyToAttack.Connect(this, &EnemyMeleeAttacker::OnReadyToAttack);
}

void EnemyMeleeAttacker::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void EnemyMeleeAttacker::OnReadyToAttack() {
    const EnemyAttacker* attacker = _enemyAttacker.Get();
    if (!attacker) return;
    // A hitAmount of 10 with a multiplier of 1.5 deals 15, with the attacker's position as the
    // place the hit comes from.
    if (PlayerHealth* player = _player.Get())
        player->ApplyCustomDamage(attacker->transform().position(),
                                  hitAmount * attacker->AttackMultiplier(), nullptr,
                                  attacker->TeamData(), nullptr);
    engine::AnimationStatePlayer* animator = _animator.Get();
    // A clip that is still playing is not restarted, so attacks that come faster than the clip
    // deal damage without cutting it short.
    if (animator && attackClip.clip && !animator->IsPlaying(attackClip)) animator->Play(attackClip);
}
