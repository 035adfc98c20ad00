#pragma once

#include "kit/character/CharacterBaseState.hpp"

// A leaf of the grounded chain: idle on a slope or a step; moves once the joystick is held.
class CharacterGroundedUnevenIdle : public CharacterBaseState {
public:
    using CharacterBaseState::CharacterBaseState;

    void EnterState() override {}
    void UpdateState() override { CheckSwitchStates(); }
    void ExitState() override {}
    void CheckSwitchStates() override;
    void InitializeSubState() override {}
};
