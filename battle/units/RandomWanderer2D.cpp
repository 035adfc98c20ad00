/*
 * Moves a unit without a target through two alternating states held in _hasTarget: idling until
 * the timer runs out and a point is drawn, then walking there until close enough.
 */
#include "battle/units/RandomWanderer2D.hpp"

#include "battle/units/UnitController.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void RandomWanderer2D::OnCreate() {
    UnitMover2D::OnCreate();
    // The x is fixed at 0, so the area is centred on the world's x = 0, not on the unit.
    _initialPosition = {
        0.0f, forceAdvanceTillTargetReached ? forceAdvanceTargetXY : transform().position().y};
}

void RandomWanderer2D::MovementWithNoTarget(float speed) {
    if (!_hasTarget) {
        _idleTimer -= engine::Time::deltaTime();
        if (_idleTimer > 0.0f) return;
        // From an origin of (0, 2) with a wanderArea of (5, 5), an outward mover draws y between 2
        // and 7, an inward one between -3 and 2.
        const float x = engine::Random::Range(-wanderArea.x, wanderArea.x);
        const float y =
            engine::Random::Range(0.0f, isMovingOutwards ? wanderArea.y : -wanderArea.y);
        _targetPosition = _initialPosition + engine::Vector2(x, y);
        _hasTarget = true;
        return;
    }
    const engine::Vector3 p = transform().position();
    const engine::Vector2 offset{_targetPosition.x - p.x, _targetPosition.y - p.y};
    const float length = offset.Magnitude();
    if (length < closeEnoughDistance) {
        _hasTarget = false;
        _idleTimer = engine::Random::Range(idleTimeMin, idleTimeMax);
        return;
    }
    // With a closeEnoughDistance of 0 the length can be 0 here, and dividing by it would give NaN.
    const engine::Vector3 direction =
        length > 0.00001f ? engine::Vector3(offset.x / length, offset.y / length, 0.0f)
                          : engine::Vector3::zero();
    if (UnitController* controller = _unitController.Get())
        controller->PlayMove(isMovingOutwards, direction);
    Move(speed, direction, true);
}
