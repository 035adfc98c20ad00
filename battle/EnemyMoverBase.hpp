#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

// The base of every mover of a lane unit or arena enemy. The slow and stun effects lower and
// restore its speed multiplier and freeze it; the attack-position flag tells the unit's
// controller when it may attack.
class EnemyMoverBase : public engine::Component {
public:
    // Lowered by slows and stuns and restored by them; at 0 or below the mover does nothing.
    float speedMultiplier = 1.0f;
    // Called with the new value when the attack-position flag changes; others may raise it.
    engine::Event<bool> OnWithinPlayerProximity;

    bool withinPlayerProximity() const { return _withinPlayerProximity; }
    // Stores the flag; raises OnWithinPlayerProximity only when it changes.
    void SetWithinPlayerProximity(bool value);

    // Hooks without effect here; the arena movers fill them.
    virtual void SetCurrentAnimationSpeed() {}
    // Stops the mover and lowers the attack-position flag, announcing it even when it was down.
    virtual void Freeze();
    virtual void Unfreeze();
    virtual void ResumeMovement(float fadeDuration) { (void)fadeDuration; }

protected:
    EnemyMoverBase() = default;

    bool _withinPlayerProximity = false;
    bool _isFrozen = false;
};
