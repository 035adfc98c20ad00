/*
 * Swaps itself for the idle leaf once input ends. Move steers at full MovementSpeed however far
 * the stick is pushed, and does nothing without a body.
 */
#include "kit/character/CharacterGroundedFlatMoveState.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/CharacterStateGenerator.hpp"

void CharacterGroundedFlatMoveState::CheckSwitchStates() {
    if (!Context->IsMovementActive())
        SwitchState(Generator->GetCharacterBaseState(CharacterState::GroundedFlatIdle));
}

void CharacterGroundedFlatMoveState::Move() {
    engine::Rigidbody* body = Context->GetRigidbody();
    if (!body) return;
    const engine::Vector3 target = Context->Forward * Context->MovementSpeed();
    // The damping keeps its rate in _currentVelocity, which must therefore persist from call to
    // call.
    body->SetLinearVelocity(engine::Vector3::SmoothDamp(body->linearVelocity(), target,
                                                        _currentVelocity, Context->DampSpeedUp(),
                                                        Context->StepTime()));
}
