/*
 * Turns the parent's death into two spawns while keeping the wave open across the gap. The health
 * end takes a hold on the spawner, the death event spawns the offspring and gives the hold back,
 * and disabling gives it back without spawning. The _offspringPending flag pairs each
 * AddPendingOffspring with one SettlePendingOffspring.
 */
#include "battle/arena/EnemyTwoHead.hpp"

#include "battle/arena/EnemyBehavior.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/projectiles/ProjectileBase.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"

void EnemyTwoHead::Inject(engine::Resolver& resolver) {
    _waveSpawner = resolver.TryResolve<WaveSpawner>();
}

void EnemyTwoHead::OnCreate() {
    engine::Component::OnCreate();
    const EnemyBehavior* parent = parentEnemy.Get();
    if (!parent) {
        engine::Log::Warning("EnemyTwoHead: no parent enemy on '" + name() + "'; it never splits.");
        return;
    }
    if (Damageable* health = parent->Damageable())
        _healthEnd = health->OnHealthEnd.Connect(this, &EnemyTwoHead::OnHealthEnd);
}

void EnemyTwoHead::OnEnable() {
    engine::Component::OnEnable();
    if (EnemyBehavior* parent = parentEnemy.Get())
        _subscriptions += parent->onDeath.Connect(this, &EnemyTwoHead::OnParentDeath);
}

void EnemyTwoHead::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
    // A splitter that no longer hears the death sends no offspring.
    ReleaseWave();
}

void EnemyTwoHead::OnHealthEnd(Damageable*, const TeamData*, float) {
    // The health-end connection outlasts OnDisable while the death connection does not, so a
    // disabled splitter must not take a hold here: no death handler would be there to release it.
    if (enabledInHierarchy() && !_split) HoldWave();
}

void EnemyTwoHead::OnParentDeath() {
    if (_split) return;
    // Set before spawning, so a repeated death event cannot spawn a second pair. It also stays set
    // when the spawner is missing, so there is no retry.
    _split = true;
    SpawnEnemies();
    // Released after the spawn, so the wave has the offspring before it stops waiting for them.
    ReleaseWave();
}

void EnemyTwoHead::SpawnEnemies() {
    WaveSpawner* spawner = _waveSpawner.Get();
    if (!spawner) {
        engine::Log::Error("EnemyTwoHead: no wave spawner for the offspring of '" + name() + "'.");
        return;
    }
    const engine::Vector3 p = transform().position();
    // With the enemy at x = 2 the offspring appear at x = 2.5 and x = 1.5, on world axes whatever
    // way the enemy faces.
    const engine::Vector3 right = p + engine::Vector3{kChildOffset, 0.0f, 0.0f};
    const engine::Vector3 left = p + engine::Vector3{-kChildOffset, 0.0f, 0.0f};
    spawner->SpawnUnit(childEnemy2, right, false, 0, nullptr);
    spawner->SpawnUnit(childEnemy1, left, false, 0, nullptr);
    ProjectileBase::SpawnExplosion(spawnVfx, left);
    ProjectileBase::SpawnExplosion(spawnVfx, right);
}

void EnemyTwoHead::HoldWave() {
    if (_offspringPending) return;
    WaveSpawner* spawner = _waveSpawner.Get();
    if (!spawner) return;
    _offspringPending = true;
    spawner->AddPendingOffspring();
}

void EnemyTwoHead::ReleaseWave() {
    // A death without a hold, or a disable after the split, ends here and settles nothing.
    if (!_offspringPending) return;
    _offspringPending = false;
    if (WaveSpawner* spawner = _waveSpawner.Get()) spawner->SettlePendingOffspring();
}
