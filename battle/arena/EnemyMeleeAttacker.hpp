#pragma once

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class EnemyAttacker;
class PlayerHealth;

namespace engine {
class AnimationStatePlayer;
}

// The arena enemy's hit at close range: on each attack of its EnemyAttacker it takes hitAmount
// times the attack multiplier from the home base (armour first) and plays its attack clip.
class EnemyMeleeAttacker : public engine::Component {
public:
    // Editor-set.
    engine::ClipCue attackClip;
    float hitAmount = 10.0f;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReadyToAttack();

    engine::Ref<EnemyAttacker> _enemyAttacker;
    engine::Ref<PlayerHealth> _player;
    engine::Ref<engine::AnimationStatePlayer> _animator;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
