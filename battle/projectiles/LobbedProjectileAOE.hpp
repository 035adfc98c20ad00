#pragma once

#include "battle/projectiles/ProjectileBase.hpp"
#include "engine/tween/TweenHandle.hpp"

// A lobbed shot that strikes on landing and sets off its area effect there; riding on its
// target, it jumps onto the target's own origin instead.
class LobbedProjectileAOE : public ProjectileBase {
public:
    float arcHeight = 3.0f;
    float flightDuration = 1.0f;
    const AoeDamageEffect* aoeDamageEffect = nullptr;
    const engine::ObjectTemplate* explosionVFX = nullptr;
    // The area effect touches only the target.
    bool forceTargetLock = false;

    void OnInitialized() override;
    void OnDestroy() override;

private:
    engine::TweenHandle _arcTween;
};
