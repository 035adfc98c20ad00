#pragma once

#include "battle/projectiles/ProjectileBase.hpp"
#include "engine/math/Easing.hpp"
#include "engine/tween/TweenHandle.hpp"

// A shot that turns to its aim point and flies there in a straight line at a set speed, striking
// on arrival.
class StraightLineProjectile : public ProjectileBase {
public:
    float moveSpeed = 15.0f;
    engine::Ease moveEase = engine::Ease::Linear;
    const AoeDamageEffect* aoeDamageEffect = nullptr;
    const engine::ObjectTemplate* explosionVFX = nullptr;

    void OnInitialized() override;
    void OnDestroy() override;

private:
    engine::TweenHandle _moveTween;
};
