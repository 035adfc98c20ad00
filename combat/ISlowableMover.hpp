#pragma once

// A unit's mover as the slow, stun and knockback effects drive it.
class ISlowableMover {
public:
    // Lowers the speed multiplier by amount.
    virtual void LowerSpeed(float amount) = 0;
    // Raises the speed multiplier by amount, up to 1.
    virtual void RestoreSpeed(float amount) = 0;
    virtual void Freeze() = 0;
    virtual void Unfreeze() = 0;
    virtual void SetCurrentAnimationSpeed() = 0;
    virtual void ResumeMovement(float fadeDuration) = 0;
    virtual bool withinPlayerProximity() const = 0;
    // Raises the attack-position event with the value, changed or not.
    virtual void RaiseWithinPlayerProximity(bool within) = 0;

protected:
    ~ISlowableMover() = default;
};
