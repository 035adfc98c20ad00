#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/tween/TweenHandle.hpp"

class AttackerBase;
class Damageable;
class EnemyMoverBase;
class ILevelRunState;
class TeamData;

// The root of an arena enemy: it scales the enemy's health by the level's multiplier when the
// scene starts and, when the health ends, stops the mover and the attacker, shrinks the enemy to
// nothing in 0.25 s and then raises onDeath.
class EnemyBehavior : public engine::Component {
public:
    static constexpr float kShrinkDuration = 0.25f;

    // Raised once per death, when the shrink is over.
    engine::Event<> onDeath;

    EnemyMoverBase* EnemyMover() const { return _enemyMover.Get(); }
    ::Damageable* Damageable() const { return _damageable.Get(); }
    // From the health end on.
    bool HasDied() const { return _died; }

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void OnHealthEnd(::Damageable* damageable, const TeamData* team, float damage);

    engine::Ref<::Damageable> _damageable;
    engine::Ref<ILevelRunState> _levelManager;
    engine::Ref<EnemyMoverBase> _enemyMover;
    engine::Ref<AttackerBase> _attackerBase;
    bool _died = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
