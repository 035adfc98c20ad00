#pragma once

#include "engine/math/Vector3.hpp"
#include "kit/character/CharacterBaseState.hpp"

// A leaf of the grounded chain: walking on level ground; idle again on release.
class CharacterGroundedFlatMoveState : public CharacterBaseState {
public:
    using CharacterBaseState::CharacterBaseState;

    void EnterState() override {}
    void UpdateState() override { CheckSwitchStates(); }
    void ExitState() override {}
    void CheckSwitchStates() override;
    void InitializeSubState() override {}

    // Critical damping of the body's velocity toward Forward × MovementSpeed; no state calls it.
    void Move();

private:
    engine::Vector3 _currentVelocity;
};
