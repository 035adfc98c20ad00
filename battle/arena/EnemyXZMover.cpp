/*
 * Moves the enemy down the z axis each frame and keeps its move clip in step with its speed.
 * OnUpdate first matches the clip speed, then compares z with the stop and detection lines, and
 * calls Move only while the stop line has not been passed. The speed multipliers and the proximity
 * flag are shared with the base mover.
 */
#include "battle/arena/EnemyXZMover.hpp"

#include "battle/arena/ArenaMotion.hpp"
#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"

namespace {
constexpr float kResumeFade = 0.1f;
}  // namespace

void EnemyXZMover::Inject(engine::Resolver& resolver) {
    _animator = resolver.TryResolve<engine::AnimationStatePlayer>();
}

void EnemyXZMover::OnStart() {
    ResumeMovement(kResumeFade);
    _sideDirection =
        engine::Random::Value() < 0.5f ? engine::Vector3::left() : engine::Vector3::right();
}

void EnemyXZMover::ResumeMovement(float fadeDuration) {
    // The result becomes the base that SetCurrentAnimationSpeed scales, so a clip has to be
    // started here before its speed is adjusted.
    _baseAnimationSpeed =
        arena_motion::PlayMoveClip(_animator.Get(), moveClip, fadeDuration, _baseAnimationSpeed);
}

void EnemyXZMover::SetCurrentAnimationSpeed() {
    // With a boost of 2, a speedMultiplier of 1, a base of 1 and a stat of 0.5 the clip plays at 2
    // * 1 * 1 * 1.5 = 3.
    arena_motion::SetCurrentClipSpeed(_animator.Get(),
                                      speedBoostMultiplier * speedMultiplier * _baseAnimationSpeed *
                                          (1.0f + arena_motion::StatValue(enemySpeedMultiplier)));
}

void EnemyXZMover::OnUpdate() {
    // At 0 or below the whole update is skipped: position, clip speed and proximity flag all stay
    // as they were.
    if (speedMultiplier <= 0.0f) return;
    SetCurrentAnimationSpeed();
    const float z = transform().position().z;
    if (z < zToStop) {
        if (!_withinPlayerProximity) {
            ResumeMovement(kResumeFade);
            SetWithinPlayerProximity(true);
        }
        return;
    }
    if (z < zToDetectPlayer && _withinPlayerProximity) {
        arena_motion::StopMoveClip(_animator.Get(), moveClip);
        SetWithinPlayerProximity(false);
    }
    const float stat = arena_motion::StatValue(enemySpeedMultiplier);
    // The stat is a fraction added to moveSpeed: with moveSpeed 1, a stat of 0.2 and both
    // multipliers at 1, the speed is 1.2 * 1.5 = 1.8 units per second.
    Move(speedMultiplier * speedBoostMultiplier * (moveSpeed + moveSpeed * stat) *
         SpeedMultiplierConstant);
}

void EnemyXZMover::Move(float speed, engine::Vector3 sideways) {
    engine::Transform& self = transform();
    engine::Vector3 position = self.position();
    const engine::Vector3 forward = engine::Vector3::back();
    engine::Vector3 step;
    if (sideways != engine::Vector3::zero()) {
        step = (forward + sideways) * (speed * convergeSpeedMultiplier);
    } else {
        engine::Vector3 side = engine::Vector3::zero();
        if (moveSideways) {
            // The side is set from the limit that was reached, not flipped, so an enemy that
            // overshoots to x = 3.1 keeps heading left even if it is still past 3 on the next
            // frame.
            if (position.x >= xLimits.y)
                _sideDirection = engine::Vector3::left();
            else if (position.x <= xLimits.x)
                _sideDirection = engine::Vector3::right();
            side = _sideDirection;
        }
        // The sum is not normalized: zig-zagging leaves the forward speed unchanged and adds an
        // equal sideways speed.
        step = (forward + side) * speed;
    }
    position += step * engine::Time::deltaTime();
    self.SetPosition(position);
}
