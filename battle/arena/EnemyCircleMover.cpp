/*
 * Steers an enemy by its distance to the player. Each update measures that distance, compares it
 * with StopRadius, then either holds the position or steps through Move, and finally turns the
 * enemy with Face. Proximity is reported only when the radius is crossed, not on every frame. The
 * speed multipliers act on both the step and the clip, so the two slow down and speed up together.
 */
#include "battle/arena/EnemyCircleMover.hpp"

#include "battle/arena/ArenaMotion.hpp"
#include "battle/lanes/SpawnZoneBase.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "combat/PlayerCombat.hpp"
#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Quaternion.hpp"

namespace {
constexpr float kResumeFade = 0.1f;
constexpr float kMinDistance = 0.00001f;
}  // namespace

void EnemyCircleMover::Inject(engine::Resolver& resolver) {
    _playerCombat = resolver.Resolve<PlayerCombat>();
    _waveSpawner = resolver.TryResolve<WaveSpawner>();
    _animator = resolver.TryResolve<engine::AnimationStatePlayer>();
}

void EnemyCircleMover::OnStart() {
    ResumeMovement(kResumeFade);
    _orbitDirection =
        engine::Random::Value() < 0.5f ? engine::Vector3::left() : engine::Vector3::right();
    if (!_waveSpawner || !_waveSpawner->SpawnZone())
        engine::Log::Warning("EnemyCircleMover: no spawn zone on '" + name() +
                             "'; it stops at its stopOffset from the player.");
}

void EnemyCircleMover::ResumeMovement(float fadeDuration) {
    // The speed the clip plays at becomes the base that SetCurrentAnimationSpeed scales; the old
    // base is passed in and kept when no clip can play.
    _baseAnimationSpeed =
        arena_motion::PlayMoveClip(_animator.Get(), moveClip, fadeDuration, _baseAnimationSpeed);
}

void EnemyCircleMover::SetCurrentAnimationSpeed() {
    // With a boost of 2, a multiplier of 0.5, a base of 1 and a stat of 0.2 the clip runs at 1.2.
    // A missing stat counts as 0 and leaves the product unchanged.
    arena_motion::SetCurrentClipSpeed(_animator.Get(),
                                      speedBoostMultiplier * speedMultiplier * _baseAnimationSpeed *
                                          (1.0f + arena_motion::StatValue(enemySpeedMultiplier)));
}

float EnemyCircleMover::StopRadius() const {
    const WaveSpawner* spawner = _waveSpawner.Get();
    const SpawnZoneBase* zone = spawner ? spawner->SpawnZone() : nullptr;
    // Without a zone only stopOffset counts; if that is 0, no distance lies below the radius and
    // proximity is not raised.
    return (zone ? zone->GetStoppingDistance() : 0.0f) + stopOffset;
}

void EnemyCircleMover::OnUpdate() {
    // A stopped enemy skips everything, turning included, and keeps its last distance and
    // proximity state.
    if (speedMultiplier <= 0.0f) return;
    SetCurrentAnimationSpeed();
    const PlayerCombat* player = _playerCombat.Get();
    if (!player) return;
    engine::Transform& self = transform();
    const engine::Vector3 d = player->transform().position() - self.position();
    _distanceToPlayer = d.Magnitude();
    const engine::Vector3 n =
        _distanceToPlayer > kMinDistance ? d / _distanceToPlayer : engine::Vector3::zero();
    // The comparison is strict, so an enemy exactly on the radius still counts as outside and
    // takes a step.
    if (_distanceToPlayer < StopRadius()) {
        if (!_withinPlayerProximity) {
            ResumeMovement(kResumeFade);
            SetWithinPlayerProximity(true);
        }
    } else {
        if (_withinPlayerProximity) {
            arena_motion::StopMoveClip(_animator.Get(), moveClip);
            SetWithinPlayerProximity(false);
        }
        // A moveSpeed of 2 with a stat of 0.5 gives 3, and the constant 1.5 makes it 4.5 when both
        // multipliers are 1. Move then applies its own orbit or converge factor.
        const float stat = arena_motion::StatValue(enemySpeedMultiplier);
        Move(speedMultiplier * speedBoostMultiplier * (moveSpeed + moveSpeed * stat) *
                 SpeedMultiplierConstant,
             n);
    }
    // Exactly on the player there is no direction to face, so the rotation stays. The direction
    // used is the one from before this frame's step.
    if (d != engine::Vector3::zero()) Face(n);
}

// A root already facing that way is not turned again: the same direction gives the same turn.
void EnemyCircleMover::Face(engine::Vector3 n) {
    engine::Transform& self = transform();
    // The shortcut holds only without a parent, because a turning parent changes the world
    // rotation while the local one stays equal. Comparing the local rotation as well notices a
    // turn made by other code.
    if (!self.parent() && _faced && n == _facing && self.localRotation() == _facingRotation) return;
    self.SetRotation(engine::Quaternion::LookRotation(n));
    _faced = true;
    _facing = n;
    _facingRotation = self.localRotation();
}

void EnemyCircleMover::Move(float speed, engine::Vector3 n) {
    engine::Vector3 velocity;
    if (orbitBeforeApproach && _distanceToPlayer > StopRadius()) {
        const float c = _orbitDirection == engine::Vector3::right() ? 1.0f : -1.0f;
        // The cross product is level and at right angles to n, which leads around the player
        // instead of closer. For n = (0, 0, 1) it is (-1, 0, 0), so a right orbit steps along -x
        // and a left one along +x.
        velocity = engine::Vector3::Cross(n, engine::Vector3::up()) * (orbitSpeed * speed * c);
    } else {
        velocity = n * (speed * convergeSpeedMultiplier);
    }
    engine::Transform& self = transform();
    self.SetPosition(self.position() + velocity * engine::Time::deltaTime());
}
