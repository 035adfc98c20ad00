/*
 * Combines the inherited attack timing with reach, stun and the player's state. The mover's event
 * sets _isInProximity, OnUpdate weighs it against the cooldown and the player's health, and Attack
 * passes the blow on through OnReadyToAttack. OnStart settles the multiplier that listeners read
 * through AttackMultiplier when they deal their damage.
 */
#include "battle/arena/EnemyAttacker.hpp"

#include "battle/ILevelRunState.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/EnemyMoverBase.hpp"
#include "combat/Damageable.hpp"
#include "combat/PlayerCombat.hpp"
#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/records/LevelSetting.hpp"

void EnemyAttacker::Inject(engine::Resolver& resolver) {
    AttackerBase::Inject(resolver);
    _playerCombat = resolver.Resolve<PlayerCombat>();
    _animator = resolver.TryResolve<engine::AnimationStatePlayer>();
    _levelManager = resolver.TryResolve<ILevelRunState>();
    _waveSpawner = resolver.TryResolve<WaveSpawner>();
}

void EnemyAttacker::OnCreate() {
    AttackerBase::OnCreate();
    // OnEnable connects to this mover, so it has to be found before that runs.
    if (!enemyMover) enemyMover = GetComponentInChildren<EnemyMoverBase>();
    // Without a mover nothing ever reports the enemy in reach, so it never attacks.
    if (!enemyMover)
        engine::Log::Warning("EnemyAttacker: no mover on '" + name() + "'; it never attacks.");
}

void EnemyAttacker::OnEnable() {
    AttackerBase::OnEnable();
    if (EnemyMoverBase* mover = enemyMover.Get())
        _subscriptions +=
            mover->OnWithinPlayerProximity.Connect(this, &EnemyAttacker::OnWithinPlayerProximity);
}

void EnemyAttacker::OnDisable() {
    AttackerBase::OnDisable();
    _subscriptions.Clear();
}

void EnemyAttacker::OnStart() {
    AttackerBase::OnStart();
    const ILevelRunState* levels = _levelManager.Get();
    const LevelSetting* level = levels ? levels->CurrentLevelSetting() : nullptr;
    if (!level) {
        engine::Log::Warning("EnemyAttacker: no level setting for the enemy '" + name() +
                             "'; it attacks with a multiplier of 1.");
        return;
    }
    // The level's value is stored first, so each early return below leaves it in force.
    _attackMultiplier = level->enemyAttackMultiplier;
    const LevelEconomy* economy = level->GetActiveLevelEconomy();
    const WaveSpawner* spawner = _waveSpawner.Get();
    if (!economy || !spawner) return;
    // The wave active at this moment decides; a later wave does not change the multiplier of an
    // enemy that has started.
    const int waveIndex = spawner->ActiveWaveIndex();
    // An economy without an entry for this wave overrides nothing.
    if (waveIndex < 0 || waveIndex >= static_cast<int>(economy->waveEconomies.size())) return;
    const WaveEconomy& wave = economy->waveEconomies[static_cast<std::size_t>(waveIndex)];
    // The wave's share is added, not multiplied: a level at 1.5 and a wave at 0.5 give 2.
    if (wave.overrideEnemySettings) _attackMultiplier += wave.enemyAttackMultiplier;
}

void EnemyAttacker::OnUpdate() {
    // A stunned or frozen enemy holds its cooldown too.
    const EnemyMoverBase* mover = enemyMover.Get();
    if (mover && mover->speedMultiplier <= 0.0f) return;
    AttackerBase::OnUpdate();
    if (!_isInProximity) return;
    if (IsAttackTime() && PlayerCanBeHit()) Attack();
    // The player is checked again because the listeners of the attack above may just have ended
    // its health, in which case the win follows in the same frame. _enemyWin is not cleared here,
    // so the win clip plays at most once even if the mover reports reach again.
    if (!PlayerCanBeHit() && !_enemyWin) {
        _isInProximity = false;
        if (engine::AnimationStatePlayer* animator = _animator.Get(); animator && winClip.clip)
            animator->Play(winClip);
        _enemyWin = true;
    }
}

void EnemyAttacker::Attack() {
    AttackerBase::Attack();
    OnReadyToAttack.Raise();
}

void EnemyAttacker::OnWithinPlayerProximity(bool within) {
    _isInProximity = within;
}

// A missing player or health counts as one that cannot be hit, so an enemy in reach takes the win
// branch of OnUpdate.
bool EnemyAttacker::PlayerCanBeHit() const {
    const PlayerCombat* player = _playerCombat.Get();
    const Damageable* health = player ? player->Damageable() : nullptr;
    return health && health->CanBeDamaged();
}
