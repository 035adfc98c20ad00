#pragma once

#include "kit/character/CharacterBaseState.hpp"

// The root while nothing is underfoot: gravity pulls straight down until the ground sphere
// touches.
class CharacterFallState : public CharacterBaseState {
public:
    CharacterFallState(CharacterMoverStateMachine& context, CharacterStateGenerator& generator)
        : CharacterBaseState(context, generator) {
        IsRootState = true;
    }

    void EnterState() override {}
    void UpdateState() override;
    void ExitState() override {}
    void CheckSwitchStates() override;
    void InitializeSubState() override {}

    void ApplyGravity();
};
