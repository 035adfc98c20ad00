#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"

class Damageable;
class PlayerCombat;
class TeamData;

// The base of an arena enemy's clip animator. While enabled it listens to the health on its
// object or above, and when the health ends calls Die with the unit direction from the player to
// the enemy (the zero vector when the enemy stands on the player).
class EnemyAnimationBase : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void Idle() = 0;
    virtual void Move() = 0;
    virtual void Attack() = 0;
    virtual void Die(engine::Vector3 fromDir) = 0;

protected:
    EnemyAnimationBase() = default;

private:
    void OnHealthEnd(::Damageable* damageable, const TeamData* team, float damage);

    engine::Ref<PlayerCombat> _playerCombat;
    engine::Ref<::Damageable> _damageable;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
