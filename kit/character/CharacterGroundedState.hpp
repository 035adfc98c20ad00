#pragma once

#include "engine/math/Vector3.hpp"
#include "kit/character/CharacterBaseState.hpp"

// The root on the ground: finds steps and slopes, walks the body and presses it to the
// ground; falls when neither the ground sphere nor the slope cast finds ground.
class CharacterGroundedState : public CharacterBaseState {
public:
    CharacterGroundedState(CharacterMoverStateMachine& context, CharacterStateGenerator& generator)
        : CharacterBaseState(context, generator) {
        IsRootState = true;
    }

    void EnterState() override { InitializeSubState(); }
    void UpdateState() override;
    void ExitState() override {}
    void CheckSwitchStates() override;
    void InitializeSubState() override;

    void CheckStep();
    void CheckSlopeAndDirections();
    void Move();
    void ApplyGravity();
    bool IsOnFlatGround() const;

private:
    bool CheckStepRaycast(engine::Vector3 bottomStepPos, float angleFromForward);
    void AdjustDirections(float curveSpeedMultiplier, float frictionValue, bool doLockOnSlope,
                          engine::Vector3 forward, engine::Vector3 globalForward);

    engine::Vector3 _currentVelocity;
    engine::Vector3 _prevGroundNormal;
};
