/*
 * Gives its place to the idle leaf through the parent when input stops; moves nothing itself.
 */
#include "kit/character/CharacterGroundedUnevenMove.hpp"

#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/CharacterStateGenerator.hpp"

void CharacterGroundedUnevenMove::CheckSwitchStates() {
    if (!Context->IsMovementActive())
        SwitchState(Generator->GetCharacterBaseState(CharacterState::GroundedUnevenIdle));
}
