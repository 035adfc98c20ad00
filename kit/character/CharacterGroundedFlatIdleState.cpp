/*
 * Swaps itself for the moving leaf through its parent; the new leaf first updates next step.
 */
#include "kit/character/CharacterGroundedFlatIdleState.hpp"

#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/CharacterStateGenerator.hpp"

void CharacterGroundedFlatIdleState::CheckSwitchStates() {
    if (Context->IsMovementActive())
        SwitchState(Generator->GetCharacterBaseState(CharacterState::GroundedFlatMove));
}
