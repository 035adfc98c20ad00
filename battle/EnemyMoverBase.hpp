#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

class Stat;

// The base of every mover of a lane unit or arena enemy. The slow and stun effects lower and
// restore its speed multiplier and freeze it; the attack-position flag tells the unit's
// controller when it may attack.
class EnemyMoverBase : public engine::Component {
public:
    // Editor-set: its current value raises the base speed (speed grows by moveSpeed x value).
    const Stat* enemySpeedMultiplier = nullptr;
    // Set by speed boosts (area effects, the enemy speed booster); attackers may run their
    // cooldown faster by it.
    float speedBoostMultiplier = 1.0f;
    // Lowered by slows and stuns and restored by them; at 0 or below the mover does nothing.
    float speedMultiplier = 1.0f;
    // Called with the new value when the attack-position flag changes; others may raise it.
    engine::Event<bool> OnWithinPlayerProximity;

    bool withinPlayerProximity() const { return _withinPlayerProximity; }
    // Stores the flag; raises OnWithinPlayerProximity only when it changes.
    void SetWithinPlayerProximity(bool value);
    bool IsFrozen() const { return _isFrozen; }

    // Hooks without effect here; the arena movers fill them.
    virtual void SetCurrentAnimationSpeed() {}
    // Stops the mover and lowers the attack-position flag, announcing it even when it was down.
    virtual void Freeze();
    virtual void Unfreeze();
    virtual void ResumeMovement(float fadeDuration) { (void)fadeDuration; }

protected:
    EnemyMoverBase() = default;

    // Move-animation speed of the arena movers.
    float _baseAnimationSpeed = 1.0f;
    bool _withinPlayerProximity = false;
    bool _isFrozen = false;
};
