/*
 * Picks a leaf from the input on entry and gives way to the uneven state as soon as a slope or a
 * step is touched. The root updates before this state, so both flags come from the same step.
 */
#include "kit/character/CharacterGroundedFlatState.hpp"

#include "kit/character/CharacterGroundedState.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/CharacterStateGenerator.hpp"

CharacterGroundedFlatState::CharacterGroundedFlatState(CharacterMoverStateMachine& context,
                                                       CharacterStateGenerator& generator)
    : CharacterBaseState(context, generator),
      _groundedParentState(static_cast<CharacterGroundedState*>(
          generator.GetCharacterBaseState(CharacterState::Grounded))) {}

void CharacterGroundedFlatState::CheckSwitchStates() {
    CharacterMoverStateMachine* machine =
        _groundedParentState ? _groundedParentState->Context : Context;
    if (machine->IsTouchingSlope || machine->IsTouchingStep)
        SwitchState(Generator->GetCharacterBaseState(CharacterState::GroundedUneven));
}

// A leaf still linked from an earlier stay is kept without being entered again.
void CharacterGroundedFlatState::InitializeSubState() {
    if (Context->IsMovementActive())
        SetSubState(Generator->GetCharacterBaseState(CharacterState::GroundedFlatMove));
    else
        SetSubState(Generator->GetCharacterBaseState(CharacterState::GroundedFlatIdle));
}
