/*
 * Gives its place to the moving leaf through the parent, which updates it from the next step.
 */
#include "kit/character/CharacterGroundedUnevenIdle.hpp"

#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/CharacterStateGenerator.hpp"

void CharacterGroundedUnevenIdle::CheckSwitchStates() {
    if (Context->IsMovementActive())
        SwitchState(Generator->GetCharacterBaseState(CharacterState::GroundedUnevenMove));
}
