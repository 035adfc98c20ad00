#pragma once

#include <algorithm>

#include "combat/ISlowableMover.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

class Stat;

// The base of every mover of a lane unit or arena enemy. The slow and stun effects lower and
// restore its speed multiplier and freeze it; the attack-position flag tells the unit's
// controller when it may attack.
class EnemyMoverBase : public engine::Component, public ISlowableMover {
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

    bool withinPlayerProximity() const override { return _withinPlayerProximity; }
    // Stores the flag; raises OnWithinPlayerProximity only when it changes.
    void SetWithinPlayerProximity(bool value);
    bool IsFrozen() const { return _isFrozen; }

    void RaiseWithinPlayerProximity(bool within) override { OnWithinPlayerProximity.Raise(within); }
    void LowerSpeed(float amount) override { speedMultiplier -= amount; }
    void RestoreSpeed(float amount) override {
        speedMultiplier = std::min(speedMultiplier + amount, 1.0f);
    }

    // Hooks without effect here; the arena movers fill them.
    void SetCurrentAnimationSpeed() override {}
    // Stops the mover and lowers the attack-position flag, announcing it even when it was down.
    void Freeze() override;
    void Unfreeze() override;
    void ResumeMovement(float fadeDuration) override { (void)fadeDuration; }

protected:
    EnemyMoverBase() = default;

    // Move-animation speed of the arena movers.
    float _baseAnimationSpeed = 1.0f;
    bool _withinPlayerProximity = false;
    bool _isFrozen = false;
};
