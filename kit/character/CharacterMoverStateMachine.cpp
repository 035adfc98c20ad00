/*
 * Drives the character from input events and the physics step. The input handlers record the
 * stick's state; the step turns it into a heading, tests the ground, turns the body and runs the
 * state chain, which does the moving. OnCreate must come first, since it makes the states that the
 * step uses.
 */
#include "kit/character/CharacterMoverStateMachine.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "framework/stats/Stat.hpp"
#include "kit/character/CharacterBaseState.hpp"
#include "kit/character/CharacterMoverInputBase.hpp"
#include "kit/character/CharacterStateGenerator.hpp"

// Defaulted here, where CharacterStateGenerator is complete, because the unique_ptr in the header
// cannot delete an incomplete type.
CharacterMoverStateMachine::CharacterMoverStateMachine() = default;
CharacterMoverStateMachine::~CharacterMoverStateMachine() = default;

void CharacterMoverStateMachine::OnCreate() {
    _characterInput = engine::Ref<CharacterMoverInputBase>(GetComponent<CharacterMoverInputBase>());
    _rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    _collider = engine::Ref<engine::CapsuleCollider>(GetComponent<engine::CapsuleCollider>());
    if (engine::CapsuleCollider* capsule = _collider.Get())
        OriginalColliderHeight = capsule->height;
    SetFriction(frictionAgainstFloor, true);
    // A tenth wider than the capsule: radius 0.5 gives 0.55.
    if (engine::CapsuleCollider* capsule = _collider.Get())
        SlopeCheckerRadius = capsule->radius * 1.1f;
    _stateGenerator = std::make_unique<CharacterStateGenerator>(*this);
    _currentState = _stateGenerator->GetCharacterBaseState(CharacterState::Grounded);
    // Entering links the middle state and its leaf, so the log below sees the whole chain.
    _currentState->EnterState();
    _stateGenerator->WriteCharacterStateChainLog(_currentState, _stateLog);
}

void CharacterMoverStateMachine::OnEnable() {
    if (CharacterMoverInputBase* input = _characterInput.Get()) {
        _inputConnections +=
            input->onInputMovement.Connect(this, &CharacterMoverStateMachine::OnMovementInput);
        _inputConnections +=
            input->onInputReleased.Connect(this, &CharacterMoverStateMachine::OnMovementReleased);
    }
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Find()) world->EnrollStep(*this, *this);
}

void CharacterMoverStateMachine::OnDisable() {
    _inputConnections.Clear();
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Find()) world->WithdrawStep(*this);
}

void CharacterMoverStateMachine::OnUpdate() {
    OnMoveAmount.Raise(_axisInput);
}

float CharacterMoverStateMachine::MovementSpeed() const {
    // Without a stat the character still turns but has no walking speed.
    return movementSpeed ? movementSpeed->CurrentValue() : 0.0f;
}

void CharacterMoverStateMachine::SetCurrentState(CharacterBaseState* state) {
    // Cutting the old root's child also ends the UpdateStates pass running on it; setting the same
    // root again keeps its children.
    if (state != _currentState && _currentState) _currentState->CurrentSubState = nullptr;
    _currentState = state;
}

void CharacterMoverStateMachine::SetFriction(float friction, bool isMinimum) {
    engine::CapsuleCollider* capsule = _collider.Get();
    if (!capsule || !capsule->material) return;
    // A friction of 0.3 gives 0.18 for both values; a capsule without a material is left alone.
    capsule->material->dynamicFriction = 0.6f * friction;
    capsule->material->staticFriction = 0.6f * friction;
    capsule->material->frictionCombine =
        isMinimum ? engine::CombineMode::Minimum : engine::CombineMode::Maximum;
}

void CharacterMoverStateMachine::OnMovementInput(engine::Vector2 inputVector) {
    _isMovementActive = true;
    _axisInput = inputVector;
}

void CharacterMoverStateMachine::OnMovementReleased() {
    // Listeners hear the cancel while the last input is still readable.
    OnMoveCancel.Raise();
    _isMovementActive = false;
    _axisInput = {};
}

void CharacterMoverStateMachine::OnPhysicsStep(float step) {
    // The order matters: the step time feeds the damping, and the states need this step's ground
    // test and body rotation.
    _stepTime = step;
    // Stick up (0, 1) gives 0 degrees and right (1, 0) gives 90; after release the last heading
    // stays.
    if (_isMovementActive) TargetAngle = std::atan2(_axisInput.x, _axisInput.y) * engine::kRad2Deg;
    CheckGrounded();
    MoveRotation();
    if (_currentState) _currentState->UpdateStates();
    _stateGenerator->WriteCharacterStateChainLog(_currentState, _stateLog);
}

void CharacterMoverStateMachine::CheckGrounded() {
    _prevGrounded = IsGrounded;
    IsGrounded = engine::Physics::OverlapSphereAny(
        transform().position(), groundCheckerRadius,
        engine::LayerMask(static_cast<std::uint32_t>(groundMask)));
}

void CharacterMoverStateMachine::MoveRotation() {
    engine::SceneObject* model = characterModel.Get();
    // The model's yaw before the body turns under it.
    const float yaw = model ? model->transform().eulerAngles().y : 0.0f;
    // The body turns at once because the grounded state takes its slope directions from it; only
    // the model is smoothed.
    transform().SetRotation(engine::Quaternion::Euler(0.0f, TargetAngle, 0.0f));
    if (!model) return;
    const float turned = engine::SmoothDampAngle(yaw, TargetAngle, _turnSmoothVelocity,
                                                 characterModelRotationSmooth, _stepTime);
    model->transform().SetRotation(engine::Quaternion::Euler(0.0f, turned, 0.0f));
}
