#pragma once

#include "battle/projectiles/ProjectileBase.hpp"
#include "engine/tween/TweenHandle.hpp"

// A missile that follows its target along a straight line from its start with a sideways sine
// wobble, speeding up towards the end, and strikes on arrival. It is lost (no effects) when its
// target is gone.
class HomingMissileProjectile : public ProjectileBase {
public:
    float moveSpeed = 15.0f;
    float curveStrength = 0.3f;
    // Degrees per second.
    float rotateSpeed = 1000.0f;
    // Wobble periods over the whole flight.
    float wobbleFrequency = 3.0f;
    const engine::ObjectTemplate* explosionVFX = nullptr;
    const AoeDamageEffect* aoeDamageEffect = nullptr;

    void OnCreate() override;
    void OnInitialized() override;
    void OnDestroy() override;

private:
    void Follow(float t);

    engine::Vector3 _targetPos;
    engine::Vector3 _startPos;
    // Path parameter, 0 to 1.
    float _timer = 0.0f;
    engine::TweenHandle _moveTween;
    engine::Vector3 _defaultScale = engine::Vector3::one();
};
