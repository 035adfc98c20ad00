#pragma once

#include "battle/projectiles/ProjectileBase.hpp"
#include "engine/tween/TweenHandle.hpp"

// A lobbed shot that hits nothing itself: where it lands it leaves a lingering effect zone.
class LobbedProjectile : public ProjectileBase {
public:
    float arcHeight = 3.0f;
    float flightDuration = 1.0f;
    // Carries an EffectZone.
    const engine::ObjectTemplate* effectZonePrefab = nullptr;
    const engine::ObjectTemplate* impactVFX = nullptr;

    void OnInitialized() override;
    void OnDestroy() override;

private:
    void Land();

    engine::TweenSequence _arcTween;
};
