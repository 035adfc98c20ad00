/*
 * Pulls the body down on each update, then swaps to the grounded root once the ground sphere
 * touches.
 */
#include "kit/character/CharacterFallState.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/CharacterStateGenerator.hpp"

void CharacterFallState::UpdateState() {
    ApplyGravity();
    CheckSwitchStates();
}

void CharacterFallState::CheckSwitchStates() {
    if (Context->IsGrounded)
        SwitchState(Generator->GetCharacterBaseState(CharacterState::Grounded));
}

void CharacterFallState::ApplyGravity() {
    // The grounded root sets GlobalDown before it can switch here, and the machine starts
    // grounded.
    Context->GravityToApply = Context->GlobalDown * Context->Gravity();
    if (engine::Rigidbody* body = Context->GetRigidbody())
        body->AddForce(Context->GravityToApply, engine::ForceMode::Force);
}
