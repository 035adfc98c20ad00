/*
 * Moves the character while it is on the ground. Each update probes for a step and then for the
 * slope below, and stores flags, directions, friction and speed multiplier in the machine. Walking
 * and gravity read them from there, as do the child states, which update after this root.
 */
#include "kit/character/CharacterGroundedState.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/CharacterStateGenerator.hpp"

using engine::Vector3;

namespace {

Vector3 NormalizedOrZero(Vector3 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : Vector3::zero();
}

}  // namespace

void CharacterGroundedState::UpdateState() {
    // The step flag comes first because the slope check chooses multiplier and friction by it; the
    // step rays use the GlobalForward left by the previous update.
    CheckStep();
    CheckSlopeAndDirections();
    Move();
    ApplyGravity();
    CheckSwitchStates();
}

void CharacterGroundedState::CheckSwitchStates() {
    // A level hit of the slope cast leaves IsTouchingSlope false, so over flat ground only the
    // ground sphere keeps this root.
    if (Context->IsGrounded || Context->IsTouchingSlope) return;
    // SwitchState exits only this root, so its child's exit runs here, before the machine cuts the
    // link.
    if (CurrentSubState) CurrentSubState->ExitState();
    SwitchState(Generator->GetCharacterBaseState(CharacterState::Fall));
}

void CharacterGroundedState::InitializeSubState() {
    // Falling does not refresh these flags; on landing they hold the last grounded values, and the
    // middle state corrects the pick at its next check.
    if (Context->IsTouchingSlope || Context->IsTouchingStep)
        SetSubState(Generator->GetCharacterBaseState(CharacterState::GroundedUneven));
    else
        SetSubState(Generator->GetCharacterBaseState(CharacterState::GroundedFlat));
}

bool CharacterGroundedState::IsOnFlatGround() const {
    return !Context->IsTouchingSlope && !Context->IsTouchingStep;
}

void CharacterGroundedState::CheckStep() {
    const Vector3 base = Context->transform().position() + Vector3{0.0f, 0.05f, 0.0f};
    bool found = false;
    for (const float angle : {0.0f, -45.0f, 45.0f})
        if (CheckStepRaycast(base, angle)) found = true;
    Context->IsTouchingStep = found;
}

bool CharacterGroundedState::CheckStepRaycast(Vector3 bottomStepPos, float angleFromForward) {
    const Vector3 up = Context->transform().up();
    const Vector3 direction =
        engine::Quaternion::AngleAxis(angleFromForward, up) * Context->GlobalForward;
    // No facing yet (before the first ground check): a ray along nothing hits nothing.
    if (direction == Vector3::zero()) return false;
    const engine::LayerMask mask(static_cast<std::uint32_t>(Context->GroundMask()));
    const auto lower =
        engine::Physics::Raycast(bottomStepPos, direction, Context->StepCheckerDistance(), mask);
    if (!lower) return false;
    const float normalY = lower->normal.y;
    const auto upper =
        engine::Physics::Raycast(bottomStepPos + Vector3::up() * Context->MaxStepHeight(),
                                 direction, Context->StepCheckerDistance() + 0.05f, mask);
    // A step needs an upright face low down and free space above it. With MaxStepHeight 1 the
    // upper ray runs 1.05 above the position: a block 0.5 high passes, a wall 2 high does not.
    return normalY == 0.0f && !upper;
}

void CharacterGroundedState::CheckSlopeAndDirections() {
    CharacterMoverStateMachine& m = *Context;
    _prevGroundNormal = m.GroundNormal;
    const float half = m.OriginalColliderHeight / 2.0f;
    const Vector3 position = m.transform().position();
    const engine::LayerMask mask(static_cast<std::uint32_t>(m.GroundMask()));
    // The sphere starts half the capsule's height up and travels that far down: at height 2, from
    // 1 above the position to the position itself.
    const auto hit = engine::Physics::SphereCast(position + Vector3::up() * half,
                                                 m.SlopeCheckerRadius, Vector3::down(), half, mask);
    if (!hit) {
        m.IsTouchingSlope = false;
        m.GroundNormal = Vector3::zero();
        m.Forward = NormalizedOrZero(m.transform().forward());
        m.GlobalForward = m.Forward;
        m.LocalDown = m.GlobalDown = Vector3::down();
        m.SetFriction(m.FrictionAgainstFloor(), true);
        m.CurrentLockOnSlope = m.LockOnSlope();
        return;
    }
    const Vector3 normal = hit->normal;
    m.GroundNormal = normal;
    // Only a y of exactly 1 is level; the slightest tilt takes the slope branch.
    if (normal.y == 1.0f) {
        m.Forward = engine::Quaternion::Euler(0.0f, m.TargetAngle, 0.0f) * Vector3::forward();
        m.GlobalForward = m.Forward;
        m.SetFriction(m.FrictionAgainstFloor(), true);
        m.CurrentSurfaceAngle = 0.0f;
        m.IsTouchingSlope = false;
        m.CurrentLockOnSlope = m.LockOnSlope();
        m.MoveMultiplier = 1.0f;
    } else {
        const Vector3 facing = m.transform().forward().Normalized();
        const Vector3 projected = NormalizedOrZero(Vector3::ProjectOnPlane(facing, normal));
        // Only the height comes from the projection, so the horizontal pace is kept. Facing z up a
        // 45 degree slope gives (0, 0.71, 1), longer than a unit vector.
        const Vector3 forward{facing.x, projected.y, facing.z};
        if (m.IsTouchingStep)
            AdjustDirections(m.ClimbingStairsMultiplierCurve(), m.FrictionAgainstFloor(), true,
                             forward, facing);
        else if (m.CurrentSurfaceAngle <= m.MaxClimbableSlopeAngle())
            AdjustDirections(m.CanSlideMultiplierCurve(), m.FrictionAgainstFloor(), m.LockOnSlope(),
                             forward, facing);
        else
            AdjustDirections(m.CantSlideMultiplierCurve(), 0.0f, false, forward, facing);
        const float lengths = Vector3::up().Magnitude() * normal.Magnitude();
        m.CurrentSurfaceAngle = lengths < 1e-15f ? 0.0f : Vector3::Angle(Vector3::up(), normal);
        m.IsTouchingSlope = true;
    }
    const float sqr = normal.SqrMagnitude();
    // Down projected on the normal: (0, -1, 0) on level ground, (0, -0.5, 0.5) on that 45 degree
    // slope, pressing into the surface with no downhill part. The test avoids dividing by a zero
    // length.
    m.LocalDown = sqr < 1.17549435e-38f ? Vector3::zero()
                                        : normal * (Vector3::Dot(Vector3::down(), normal) / sqr);
    m.GlobalDown = Vector3::down();
    m.ReactionGlobalDown = Vector3::up();
}

void CharacterGroundedState::AdjustDirections(float curveSpeedMultiplier, float frictionValue,
                                              bool doLockOnSlope, Vector3 forward,
                                              Vector3 globalForward) {
    CharacterMoverStateMachine& m = *Context;
    // The curve adds to a base of 1: if it gives 0.5 at 45 degrees, a multiplier of 0.06 makes
    // 1.03.
    m.MoveMultiplier =
        m.SpeedMultiplierOnAngle().Evaluate(m.CurrentSurfaceAngle / 90.0f) * curveSpeedMultiplier +
        1.0f;
    m.Forward = forward;
    m.GlobalForward = globalForward;
    m.SetFriction(frictionValue, true);
    m.CurrentLockOnSlope = doLockOnSlope;
}

void CharacterGroundedState::Move() {
    CharacterMoverStateMachine& m = *Context;
    engine::Rigidbody* body = m.GetRigidbody();
    if (!body) return;
    // Without input the target stays zero and the body brakes. With speed 5, multiplier 1 and a
    // half-pushed stick it is 2.5 times Forward.
    Vector3 target;
    float smoothing = m.DampSpeedDown();
    if (m.IsMovementActive()) {
        target = m.Forward * (m.MoveMultiplier * m.AxisInput().Magnitude()) * m.MovementSpeed();
        smoothing = m.DampSpeedUp();
    }
    body->SetLinearVelocity(Vector3::SmoothDamp(body->linearVelocity(), target, _currentVelocity,
                                                smoothing, m.StepTime()));
}

void CharacterGroundedState::ApplyGravity() {
    CharacterMoverStateMachine& m = *Context;
    // LocalDown is shorter on a slope: at 45 degrees a Gravity of 40 pushes with about 28,
    // straight into the surface.
    const Vector3 down = (m.CurrentLockOnSlope || m.IsTouchingStep) ? m.LocalDown : m.GlobalDown;
    m.GravityToApply = down * m.Gravity();
    if (engine::Rigidbody* body = m.GetRigidbody())
        body->AddForce(m.GravityToApply, engine::ForceMode::Force);
}
