/*
 * Announces a boss on the signal bus and plays its clip when it starts, then turns the first end
 * of its health into a single death signal. The health is listened to only while the component is
 * enabled.
 */
#include "battle/units/EnemyBoss.hpp"

#include "combat/Damageable.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/signals/CombatSignals.hpp"

void EnemyBoss::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _soundManager = resolver.TryResolve<SoundManager>();
    _damageable = resolver.Resolve<Damageable>();
}

void EnemyBoss::OnEnable() {
    engine::Component::OnEnable();
    if (Damageable* health = _damageable.Get())
        _subscriptions += health->OnHealthEnd.Connect(this, &EnemyBoss::OnHealthEnd);
}

void EnemyBoss::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void EnemyBoss::OnStart() {
    if (_signalBus) _signalBus->Fire(CombatSignals::BossComing{});
    if (SoundManager* sounds = _soundManager.Get())
        sounds->Play(bossClip, transform().position(), 1.0f, 1.0f);
}

void EnemyBoss::OnHealthEnd(Damageable*, const TeamData*, float) {
    // A forced kill repeats the notice; the boss dies once.
    if (_reportedDeath) return;
    // Set before the signal is fired, so a notice that arrives during the firing is ignored too.
    // Disabling and enabling the boss does not reset it.
    _reportedDeath = true;
    if (_signalBus) _signalBus->Fire(CombatSignals::BossDied{});
}
