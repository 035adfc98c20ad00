/*
 * Turns the end of an enemy's health into a call of the derived class's Die with a direction away
 * from the player. The subscription lives from enable to disable, so a health that ends in between
 * two enabled spells is not reported.
 */
#include "battle/arena/EnemyAnimationBase.hpp"

#include "combat/Damageable.hpp"
#include "combat/PlayerCombat.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"

namespace {
constexpr float kMinDistance = 0.00001f;
}  // namespace

void EnemyAnimationBase::Inject(engine::Resolver& resolver) {
    _playerCombat = resolver.Resolve<PlayerCombat>();
}

void EnemyAnimationBase::OnEnable() {
    engine::Component::OnEnable();
    // Looked up on every enable, so a changed parent is taken into account.
    _damageable = GetComponentInParent<::Damageable>();
    if (::Damageable* health = _damageable.Get())
        _subscriptions += health->OnHealthEnd.Connect(this, &EnemyAnimationBase::OnHealthEnd);
}

void EnemyAnimationBase::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void EnemyAnimationBase::OnHealthEnd(::Damageable*, const TeamData*, float) {
    const PlayerCombat* player = _playerCombat.Get();
    const engine::Vector3 d =
        player ? player->transform().position() - transform().position() : engine::Vector3::zero();
    const float length = d.Magnitude();
    // With the player at x = 3 and the enemy at x = 1, d is (2, 0, 0) and Die gets (-1, 0, 0). The
    // length check avoids a division by zero, and a missing player gives the zero vector too.
    Die(length > kMinDistance ? -d / length : engine::Vector3::zero());
}
