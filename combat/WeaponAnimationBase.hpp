#pragma once

#include "engine/core/Component.hpp"

class Damageable;

// A weapon's attack animation (a catapult's lever, a crossbow's aim), which the item-combat
// service plays when the weapon's attacker announces an attack; its kinds come with the weapons'
// presentation.
class WeaponAnimationBase : public engine::Component {
public:
    // Plays the attack towards the target (none for a weapon without targets), timed to land
    // after attackTime seconds.
    virtual void Animate(Damageable* targetDamageable, float attackTime) = 0;
};
