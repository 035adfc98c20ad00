#pragma once

#include "engine/math/Vector3.hpp"
#include "kit/character/CharacterBaseState.hpp"

class CharacterGroundedState;

// The grounded chain's middle on level ground; its leaf follows the joystick.
class CharacterGroundedFlatState : public CharacterBaseState {
public:
    CharacterGroundedFlatState(CharacterMoverStateMachine& context,
                               CharacterStateGenerator& generator);

    void EnterState() override { InitializeSubState(); }
    void UpdateState() override { CheckSwitchStates(); }
    void ExitState() override {}
    void CheckSwitchStates() override;
    void InitializeSubState() override;

protected:
    CharacterGroundedState* _groundedParentState = nullptr;

private:
    engine::Vector3 _currentVelocity;  // never read
};
