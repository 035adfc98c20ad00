#pragma once

#include "kit/character/CharacterBaseState.hpp"

// A leaf of the grounded chain: walking on a slope or a step; idle again on release.
class CharacterGroundedUnevenMove : public CharacterBaseState {
public:
    using CharacterBaseState::CharacterBaseState;

    void EnterState() override {}
    void UpdateState() override { CheckSwitchStates(); }
    void ExitState() override {}
    void CheckSwitchStates() override;
    void InitializeSubState() override {}
};
