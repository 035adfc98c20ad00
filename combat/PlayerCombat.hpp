#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class SignalBus;
}

class Damageable;
class DamageableSensorTrigger;
class Stat;

// The root of the player's side: adds the talent health bonus when the battle starts, stops the
// player's target sensor when the player dies and restores health and sensor on a revive. The
// item weapons use its Damageable as "the player" and its position as the player's.
class PlayerCombat : public engine::Component {
public:
    // Editor-set.
    engine::Ref<DamageableSensorTrigger> sensor;
    // The talent tree's health bonus.
    const Stat* talentHp = nullptr;

    ::Damageable* Damageable() const { return _damageable.Get(); }

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void PlayerDied();
    void Revive();

private:
    engine::Ref<::Damageable> _damageable;
    engine::SignalBus* _signalBus = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
