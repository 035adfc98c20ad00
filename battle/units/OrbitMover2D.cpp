/*
 * Carries a unit up to the front line and then around a circle, with or without a target. The
 * given speed counts only on the way up; the circle runs on orbitSpeed.
 */
#include "battle/units/OrbitMover2D.hpp"

#include <cmath>

#include "battle/units/UnitController.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/MathUtil.hpp"

void OrbitMover2D::MovementWithNoTarget(float speed) {
    Orbit(speed);
}

void OrbitMover2D::MovementWithActiveTarget(float speed) {
    Orbit(speed);
}

void OrbitMover2D::Orbit(float speed) {
    engine::Transform& body = transform();
    engine::Vector3 p = body.position();
    if (!_isOrbiting) {
        if (isMovingOutwards && p.y < orbitFrontlineY) {
            Move(speed, engine::Vector3::up(), true);
            return;
        }
        // The circle is centred where the unit stands, on the front line; it is reached with
        // the first orbit step.
        _orbitCenter = {p.x, orbitFrontlineY};
        // Clockwise starts at the right of the centre and the other way at the left, so both begin
        // by swinging below it.
        _orbitAngle = clockwise ? 0.0f : 180.0f;
        _isOrbiting = true;
        return;
    }
    const float s = clockwise ? -1.0f : 1.0f;
    // orbitSpeed is in turns per second: 0.5 gives 180 degrees each second.
    _orbitAngle += s * orbitSpeed * engine::Time::deltaTime() * 360.0f;
    if (_orbitAngle >= 360.0f)
        _orbitAngle -= 360.0f;
    else if (_orbitAngle < 0.0f)
        _orbitAngle += 360.0f;
    const float radians = _orbitAngle * engine::kDeg2Rad;
    p.x = _orbitCenter.x + orbitRadius * std::cos(radians);
    p.y = _orbitCenter.y + orbitRadius * std::sin(radians);
    body.SetPosition(p);
    // This is the tangent of the circle: at angle 0 it points down when clockwise and up
    // otherwise.
    const engine::Vector3 direction =
        engine::Vector3(-s * std::sin(radians), s * std::cos(radians), 0.0f).Normalized();
    if (UnitController* controller = _unitController.Get())
        controller->PlayMove(isMovingOutwards, direction);
}
