/*
 * Turns a move direction, a stat-driven speed and a friction value into the rotation and velocity
 * of a character. The speed is read at creation and again at each stat update while the component
 * is enabled. The two update callbacks write their results through their reference arguments.
 * Motion along the direction needs a tile sensor that reports an incoming tile, while gravity is
 * added either way.
 */
#include "kit/zones/PlayerMover.hpp"

#include "engine/core/Time.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/stats/Stat.hpp"
#include "kit/zones/PlayerTileSensor.hpp"

void PlayerMover::Inject(engine::Resolver& resolver) {
    _signalBus = resolver.TryResolve<engine::SignalBus>();
}

void PlayerMover::OnCreate() {
    if (speedStat) _currentMoveSpeed = speedStat->CurrentValue();
}

void PlayerMover::OnEnable() {
    if (speedStat)
        _statConnection = speedStat->OnUpdate.Connect(this, &PlayerMover::SetSpeedToStat);
}

void PlayerMover::OnDisable() {
    _statConnection.Reset();
}

void PlayerMover::SetSpeedToStat(Stat* stat) {
    (void)stat;
    if (speedStat) _currentMoveSpeed = speedStat->CurrentValue();
}

// Compares the squared length, which needs no square root: the limit matches a direction about
// 0.00001 long, so a zero direction counts as standing still.
bool PlayerMover::IsPlayerMoving() {
    return _moveDir.SqrMagnitude() >= 9.9999994e-11f;
}

void PlayerMover::UpdateRotation(engine::Quaternion& rotation, float deltaTime) {
    (void)deltaTime;
    if (!IsPlayerMoving()) return;
    // Turned by the engine's frame time, not the passed step.
    rotation = engine::Quaternion::Slerp(rotation, engine::Quaternion::LookRotation(_moveDir),
                                         turnSpeed * engine::Time::deltaTime());
}

void PlayerMover::UpdateVelocity(engine::Vector3& velocity, float deltaTime) {
    PlayerTileSensor* sensor = tileSensor.Get();
    if (sensor && sensor->HasIncomingTile())
        velocity = _moveDir * (_currentMoveSpeed * deltaTime - _frictionSpeed * deltaTime);
    else
        velocity = engine::Vector3::zero();
    velocity += gravity * deltaTime;
    // A requested force is dropped, not applied.
    _forceRequested = false;
}

void PlayerMover::RequestForce(engine::Vector3 direction, float force) {
    _forceDirection = direction;
    _forceSpeed = force;
    _forceRequested = true;
}
