#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/ScopedConnection.hpp"

class Damageable;

namespace engine {
class SignalBus;
}

// A weapon's attack animation (a catapult's lever, a crossbow's aim), which the item-combat
// service plays when the weapon's attacker announces an attack. Every opening of the inventory
// sends it back to rest.
class WeaponAnimationBase : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    // Plays the attack towards the target (none for a weapon without targets), timed to land
    // after attackTime seconds.
    virtual void Animate(Damageable* targetDamageable, float attackTime) = 0;
    virtual void ResetAnimation() = 0;

protected:
    engine::SignalBus* _signalBus = nullptr;

private:
    // Ends with the object.
    engine::ScopedConnection _openInventory;
};
