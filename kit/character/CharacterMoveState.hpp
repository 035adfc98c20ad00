#pragma once

#include "engine/math/Vector3.hpp"
#include "kit/character/CharacterBaseState.hpp"

// A state with nothing to do; the registry never makes one.
class CharacterMoveState : public CharacterBaseState {
public:
    using CharacterBaseState::CharacterBaseState;

    void EnterState() override {}
    void UpdateState() override { CheckSwitchStates(); }
    void ExitState() override {}
    void CheckSwitchStates() override {}
    void InitializeSubState() override {}

private:
    engine::Vector3 _prevGroundNormal;
    engine::Vector3 _currentVelocity;
};
