#pragma once

#include "combat/AttackerBase.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class EnemyMoverBase;
class ILevelRunState;
class PlayerCombat;
class WaveSpawner;

namespace engine {
class AnimationStatePlayer;
}

// The attack cycle of an arena enemy. Its cooldown runs while the mover is not stunned or
// frozen; while the mover reports the enemy in reach, each ready cooldown attacks a living,
// vulnerable player through OnReadyToAttack, which the enemy's action components carry out.
// When the player falls or turns invincible the enemy plays its win clip once and stops until
// the mover reports it in reach again.
class EnemyAttacker : public AttackerBase {
public:
    // Editor-set; found on the object or its children when the attacker is created.
    engine::Ref<EnemyMoverBase> enemyMover;
    engine::ClipCue winClip;

    // Raised on every attack.
    engine::Event<> OnReadyToAttack;

    const ::TeamData* TeamData() const { return teamData; }
    float AttackMultiplier() const { return _attackMultiplier; }
    bool IsInProximity() const { return _isInProximity; }
    bool EnemyWon() const { return _enemyWin; }

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Attack() override;

private:
    void OnWithinPlayerProximity(bool within);
    // The player can be hit: alive and not invincible.
    bool PlayerCanBeHit() const;

    engine::Ref<PlayerCombat> _playerCombat;
    engine::Ref<engine::AnimationStatePlayer> _animator;
    engine::Ref<ILevelRunState> _levelManager;
    engine::Ref<WaveSpawner> _waveSpawner;
    bool _isInProximity = false;
    bool _enemyWin = false;
    float _attackMultiplier = 1.0f;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
