#pragma once

#include "kit/character/CharacterBaseState.hpp"

// A leaf of the grounded chain: idle on level ground; moves once the joystick is held.
class CharacterGroundedFlatIdleState : public CharacterBaseState {
public:
    using CharacterBaseState::CharacterBaseState;

    void EnterState() override {}
    void UpdateState() override { CheckSwitchStates(); }
    void ExitState() override {}
    void CheckSwitchStates() override;
    void InitializeSubState() override {}
};
