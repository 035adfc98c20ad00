#pragma once

#include "battle/projectiles/ProjectileBase.hpp"
#include "engine/math/Easing.hpp"
#include "engine/tween/TweenHandle.hpp"

// A shot that swings out to a hover point beside its aim and drops onto it, turning along its
// path; it strikes its target only, with no area effect.
class ArcingBotProjectile : public ProjectileBase {
public:
    float arcHeight = 2.0f;
    float hoverTime = 0.25f;
    float dropTime = 0.15f;
    float randomArcOffset = 1.0f;
    engine::Ease hoverEase = engine::Ease::InOutSine;
    engine::Ease dropEase = engine::Ease::InExpo;
    bool rotateTowardsDirection = true;
    // Degrees per second.
    float rotationSpeed = 720.0f;
    engine::TweenHandle movementTween;
    engine::Vector3 lastPosition;

    void OnInitialized() override;
    void OnDestroy() override;

private:
    void RotateTowardsTravel();
    void Land();
};
