/*
 * Holds the character's settings, its input and the results its states share, offered to them
 * through getters and public fields. Input events and physics steps enter here; the grounded root
 * writes back what it finds about the ground, and the states below it read that in the same step.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "kit/zones/IPlayerMover.hpp"

class CharacterBaseState;
class CharacterMoverInputBase;
class CharacterStateGenerator;
class Stat;

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

// The kit's character: a dynamic body with a capsule, steered by the joystick. Each physics
// step it aims at the input, tests the ground, turns the body at once and its model smoothly,
// and runs its state machine (falling, or grounded on flat or uneven ground, idle or moving).
class CharacterMoverStateMachine : public engine::Component,
                                   public IPlayerMover,
                                   public engine::PhysicsStepListener {
public:
    // Editor-set.
    engine::Ref<engine::SceneObject> characterModel;
    // Layer bits shared by the ground sphere, the slope cast and the step rays.
    int groundMask = 1;
    float movementThreshold = 0.05f;
    // Not owned; null counts as a speed of 0.
    Stat* movementSpeed = nullptr;
    // Smoothing time while input is held; dampSpeedDown takes over once it is released.
    float dampSpeedUp = 0.1f;
    float dampSpeedDown = 0.1f;
    // Applied as a force, so the resulting acceleration depends on the body's mass.
    float gravity = 40.0f;
    float groundCheckerRadius = 0.1f;
    float stepCheckerDistance = 0.6f;
    // An obstacle still hit this far up is a wall, not a step.
    float maxStepHeight = 1.0f;
    // In degrees; off steps, a CurrentSurfaceAngle above it takes away friction and the slope
    // lock.
    float maxClimbableSlopeAngle = 45.0f;
    // Read at the surface angle divided by 90, so 45 degrees looks up 0.5.
    engine::AnimationCurve speedMultiplierOnAngle = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Scales the curve on climbable slopes; the next two do so on steeper ones and on steps.
    float canSlideMultiplierCurve = 0.06f;
    float cantSlideMultiplierCurve = 0.01f;
    float climbingStairsMultiplierCurve = 0.037f;
    // When set, gravity on climbable slopes acts along the ground normal and has no downhill part.
    bool lockOnSlope = true;
    float frictionAgainstFloor = 0.3f;
    float characterModelRotationSmooth = 0.1f;

    // Worked out by the machine and its states.
    bool IsGrounded = false;
    // Read once in OnCreate; a later change to the capsule does not reach the slope cast.
    float OriginalColliderHeight = 0.0f;
    float TargetAngle = 0.0f;
    engine::Vector3 GlobalForward;
    // The walking direction; on a slope it gains a vertical part, while GlobalForward keeps the
    // body's facing for the step rays.
    engine::Vector3 Forward;
    float MoveMultiplier = 1.0f;
    bool IsTouchingStep = false;
    engine::Vector3 GlobalDown;
    // Gravity's direction into the surface; shorter than 1 on a slope.
    engine::Vector3 LocalDown;
    float SlopeCheckerRadius = 0.51f;
    engine::Vector3 GravityToApply;
    engine::Vector3 GroundNormal;
    bool IsTouchingSlope = false;
    // Degrees between up and the ground normal.
    float CurrentSurfaceAngle = 0.0f;
    engine::Vector3 ReactionGlobalDown;
    bool CurrentLockOnSlope = false;

    // Raised on each update, not only when the input changes.
    engine::Event<engine::Vector2> OnMoveAmount;
    engine::Event<> OnMoveCancel;

    CharacterMoverStateMachine();
    ~CharacterMoverStateMachine() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPhysicsStep(float step) override;

    engine::Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }
    int GroundMask() const { return groundMask; }
    float MovementThreshold() const { return movementThreshold; }
    float MovementSpeed() const;
    float DampSpeedUp() const { return dampSpeedUp; }
    float DampSpeedDown() const { return dampSpeedDown; }
    float Gravity() const { return gravity; }
    float StepCheckerDistance() const { return stepCheckerDistance; }
    float MaxStepHeight() const { return maxStepHeight; }
    float MaxClimbableSlopeAngle() const { return maxClimbableSlopeAngle; }
    const engine::AnimationCurve& SpeedMultiplierOnAngle() const { return speedMultiplierOnAngle; }
    float CanSlideMultiplierCurve() const { return canSlideMultiplierCurve; }
    float CantSlideMultiplierCurve() const { return cantSlideMultiplierCurve; }
    float ClimbingStairsMultiplierCurve() const { return climbingStairsMultiplierCurve; }
    bool LockOnSlope() const { return lockOnSlope; }
    float FrictionAgainstFloor() const { return frictionAgainstFloor; }
    engine::Vector2 AxisInput() const { return _axisInput; }
    bool IsMovementActive() const { return _isMovementActive; }
    const std::string& StateLog() const { return _stateLog; }
    CharacterStateGenerator* StateGenerator() const { return _stateGenerator.get(); }
    // The time of the physics step being run.
    float StepTime() const { return _stepTime; }

    CharacterBaseState* CurrentState() const { return _currentState; }
    // A new root clears the old root's sub-state first.
    void SetCurrentState(CharacterBaseState* state);

    void SetFriction(float friction, bool isMinimum);
    void OnMovementInput(engine::Vector2 inputVector);
    void OnMovementReleased();
    void CheckGrounded();
    void MoveRotation();
    bool IsPlayerMoving() override { return IsMovementActive(); }

private:
    engine::Ref<engine::CapsuleCollider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<CharacterMoverInputBase> _characterInput;
    std::string _stateLog;
    engine::Vector2 _axisInput;
    engine::Vector3 _reactionForward;
    // Rate of the model's turn, carried by the smoothing from step to step.
    float _turnSmoothVelocity = 0.0f;
    // The active root, handed out by the generator and not deleted here.
    CharacterBaseState* _currentState = nullptr;
    std::unique_ptr<CharacterStateGenerator> _stateGenerator;
    bool _prevGrounded = false;
    bool _isMovementActive = false;
    float _stepTime = 0.0f;
    engine::ScopedConnections _inputConnections;
};
