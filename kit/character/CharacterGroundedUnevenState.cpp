/*
 * Chooses the idle or moving leaf on entry and returns to the flat state only when slope and step
 * are both gone, so going from a slope straight onto a step changes nothing. The root has
 * refreshed both flags earlier in the same step.
 */
#include "kit/character/CharacterGroundedUnevenState.hpp"

#include "kit/character/CharacterGroundedState.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/CharacterStateGenerator.hpp"

CharacterGroundedUnevenState::CharacterGroundedUnevenState(CharacterMoverStateMachine& context,
                                                           CharacterStateGenerator& generator)
    : CharacterBaseState(context, generator),
      _groundedParentState(static_cast<CharacterGroundedState*>(
          generator.GetCharacterBaseState(CharacterState::Grounded))) {}

void CharacterGroundedUnevenState::CheckSwitchStates() {
    CharacterMoverStateMachine* machine =
        _groundedParentState ? _groundedParentState->Context : Context;
    if (!machine->IsTouchingSlope && !machine->IsTouchingStep)
        SwitchState(Generator->GetCharacterBaseState(CharacterState::GroundedFlat));
}

void CharacterGroundedUnevenState::InitializeSubState() {
    // Made on entry only; afterwards the leaves swap themselves as input starts and stops.
    if (Context->IsMovementActive())
        SetSubState(Generator->GetCharacterBaseState(CharacterState::GroundedUnevenMove));
    else
        SetSubState(Generator->GetCharacterBaseState(CharacterState::GroundedUnevenIdle));
}
