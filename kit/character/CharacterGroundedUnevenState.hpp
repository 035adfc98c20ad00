#pragma once

#include "kit/character/CharacterBaseState.hpp"

class CharacterGroundedState;

// The grounded chain's middle on a slope or a step; its leaf follows the joystick.
class CharacterGroundedUnevenState : public CharacterBaseState {
public:
    CharacterGroundedUnevenState(CharacterMoverStateMachine& context,
                                 CharacterStateGenerator& generator);

    void EnterState() override { InitializeSubState(); }
    void UpdateState() override { CheckSwitchStates(); }
    void ExitState() override {}
    void CheckSwitchStates() override;
    void InitializeSubState() override;

protected:
    CharacterGroundedState* _groundedParentState = nullptr;
};
