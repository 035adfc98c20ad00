#pragma once

#include "battle/units/UnitMover2D.hpp"
#include "engine/math/Vector2.hpp"

// A lane mover that walks up to a front line and then circles there for good, with or without
// a target (the sensor's targets only matter for attacking).
class OrbitMover2D : public UnitMover2D {
public:
    // Editor-set.
    float orbitRadius = 1.5f;
    // Turns per second.
    float orbitSpeed = 1.0f;
    // The front line (a y value) where an outward mover begins to circle.
    float orbitFrontlineY = 5.0f;
    bool clockwise = true;

    bool IsOrbiting() const { return _isOrbiting; }
    engine::Vector2 OrbitCenter() const { return _orbitCenter; }
    // Degrees in [0, 360).
    float OrbitAngle() const { return _orbitAngle; }

protected:
    void MovementWithNoTarget(float speed) override;
    void MovementWithActiveTarget(float speed) override;

private:
    void Orbit(float speed);

    engine::Vector2 _orbitCenter;
    bool _isOrbiting = false;
    float _orbitAngle = 0.0f;
};
