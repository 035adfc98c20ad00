#pragma once

#include "battle/units/UnitMover2D.hpp"
#include "engine/math/Vector2.hpp"

// A lane mover that, without a target, wanders between random points of an area ahead of
// where it was made, idling a while at each; with a target it moves as the lane mover does.
class RandomWanderer2D : public UnitMover2D {
public:
    // Editor-set: half the width across x, and the depth ahead on y.
    engine::Vector2 wanderArea{5.0f, 5.0f};
    // Seconds of idling at each point, drawn between the two.
    float idleTimeMin = 1.0f;
    float idleTimeMax = 2.0f;
    float closeEnoughDistance = 0.2f;

    void OnCreate() override;

    bool HasWanderPoint() const { return _hasTarget; }
    engine::Vector2 WanderPoint() const { return _targetPosition; }
    engine::Vector2 InitialPosition() const { return _initialPosition; }
    float IdleTimer() const { return _idleTimer; }

protected:
    void MovementWithNoTarget(float speed) override;

private:
    engine::Vector2 _initialPosition;
    engine::Vector2 _targetPosition;
    bool _hasTarget = false;
    float _idleTimer = 0.0f;
};
