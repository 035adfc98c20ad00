/*
 * Holds the settings and state of a mover: direction, speed, friction and a pending force request.
 * Zones see it through IPlayerMover and ask only whether the player is moving. The speed follows a
 * stat through a connection that lives from enable to disable.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "kit/zones/IPlayerMover.hpp"

class PlayerTileSensor;
class Stat;

namespace engine {
class Collider;
class SignalBus;
}  // namespace engine

// A minimal mover in the shape of a character motor's callbacks; nothing drives it.
class PlayerMover : public engine::Component, public IPlayerMover {
public:
    // Gates the motion: without a live sensor UpdateVelocity yields gravity alone.
    engine::Ref<PlayerTileSensor> tileSensor;
    // Multiplied by the frame time to give the Slerp fraction: 10 at a 0.02 s frame turns 0.2 of
    // the remaining way.
    float turnSpeed = 10.0f;
    // Optional; while it is null the move speed keeps its initial 0.
    Stat* speedStat = nullptr;
    engine::Vector3 gravity;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Vector3 MoveDir() const { return _moveDir; }
    float FrictionSpeed() const { return _frictionSpeed; }
    bool ForceRequested() const { return _forceRequested; }

    void SetSpeedToStat(Stat* stat);
    void UpdateRotation(engine::Quaternion& rotation, float deltaTime);
    void UpdateVelocity(engine::Vector3& velocity, float deltaTime);
    void SetFriction(float friction) { _frictionSpeed = friction; }
    void RequestForce(engine::Vector3 direction, float force);
    bool IsPlayerMoving() override;

    void BeforeCharacterUpdate(float deltaTime) { (void)deltaTime; }
    void PostGroundingUpdate(float deltaTime) { (void)deltaTime; }
    void AfterCharacterUpdate(float deltaTime) { (void)deltaTime; }
    void OnDiscreteCollisionDetected(engine::Collider* hitCollider) { (void)hitCollider; }
    bool IsColliderValidForCollisions(engine::Collider* collider) {
        (void)collider;
        return true;
    }

    // Test scenes give it a direction; nothing in the kit writes one.
    void SetMoveDirForTest(engine::Vector3 direction) { _moveDir = direction; }

private:
    engine::SignalBus* _signalBus = nullptr;
    engine::Vector3 _moveDir;
    float _currentMoveSpeed = 0.0f;
    float _frictionSpeed = 0.0f;
    bool _forceRequested = false;
    engine::Vector3 _forceDirection;
    float _forceSpeed = 100.0f;
    // Reset in OnDisable, so a stat update does not call into a disabled mover.
    engine::ScopedConnection _statConnection;
};
