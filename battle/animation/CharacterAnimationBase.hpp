#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

// The procedural body animator of a lane unit, found among the unit's children; the kinds of
// animator derive from it. The unit's controller and the freeze effect talk to the body only
// through these operations. An operation a kind does not override leaves the body as it is.
class CharacterAnimationBase : public engine::Component {
public:
    // A move step: facing outwards (to the right) or not, and the direction of the step.
    virtual void PlayMove(bool moveOutwards, engine::Vector3 moveDir);
    // Plays the attack swing; onAttacked when the blow lands, onComplete at rest again.
    virtual void PlayAttack(std::function<void()> onAttacked, std::function<void()> onComplete);
    // The flight loop while the unit flies to its landing point.
    virtual void PlayFastMove();
    virtual void StopFastMove();
    virtual void StopMove();
    // Grows the body in; onComplete once it has popped out (may be empty).
    virtual void PlayPopOut(std::function<void()> onComplete);
    // The landing squash; onCompleted once it is over (may be empty).
    virtual void PlayPlacing(std::function<void()> onCompleted);
    // The hit flinch with its tint flash.
    virtual void GetDamage();
    // Clears the hit tint.
    virtual void ResetFx();
    virtual void PlayWin();
    virtual void StopWin();
    virtual void StartIdle();
    virtual void StopIdle();
    // Holds the body still for `duration` real seconds, then idles again.
    virtual void FreezeFor(float duration) = 0;

protected:
    CharacterAnimationBase() = default;
};
