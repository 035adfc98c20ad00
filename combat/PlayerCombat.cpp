/*
 * Keeps the player's health and target sensor in step with the battle. Injection supplies the
 * health and the signal bus, enabling hooks up the death and revive signals, and the start adds
 * the talent bonus. The two signal handlers then work on the same health and sensor, and each
 * reference is checked before use.
 */
#include "combat/PlayerCombat.hpp"

#include "combat/Damageable.hpp"
#include "combat/DamageableSensorTrigger.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/stats/Stat.hpp"

void PlayerCombat::Inject(engine::Resolver& resolver) {
    _damageable = resolver.Resolve<::Damageable>();
    _signalBus = &resolver.signalBus();
}

void PlayerCombat::OnEnable() {
    Component::OnEnable();
    if (!_signalBus) return;
    using S = CombatSignals;
    _subscriptions += _signalBus->Connect<S::ActivateReviveStarted>(this, &PlayerCombat::Revive);
    _subscriptions += _signalBus->Connect<S::PlayerDied>(this, &PlayerCombat::PlayerDied);
}

// After every component has been created, so the health it builds on is set.
void PlayerCombat::OnStart() {
    Component::OnStart();
    ::Damageable* damageable = _damageable.Get();
    if (!damageable) return;
    const float bonus = talentHp ? talentHp->currentValue : 0.0f;
    // The bonus is added to the health already set: 100 with a talent value of 25 starts at 125,
    // and without a talent stat it stays 100.
    damageable->SetStartHealth(damageable->StartingHealth() + bonus);
}

void PlayerCombat::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void PlayerCombat::PlayerDied() {
    if (DamageableSensorTrigger* playerSensor = sensor.Get()) playerSensor->StopSensor();
}

void PlayerCombat::Revive() {
    if (::Damageable* damageable = _damageable.Get())
        damageable->DoHeal(damageable->StartingHealth());
    if (DamageableSensorTrigger* playerSensor = sensor.Get()) playerSensor->StartSensor();
}
