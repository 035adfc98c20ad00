#pragma once

#include "battle/units/EnemyMoverBase.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class AnimationStatePlayer;
}

// An arena mover that advances along -z, zig-zagging between xLimits when asked, and stops for
// good once its z falls below zToStop, where it raises the attack-position flag.
class EnemyXZMover : public EnemyMoverBase {
public:
    // Movers update before the enemy's attacker and booster.
    static constexpr int kExecutionOrder = -30;
    static constexpr float SpeedMultiplierConstant = 1.5f;

    // Editor-set.
    engine::ClipCue moveClip;
    float zToDetectPlayer = 3.0f;
    float moveSpeed = 1.0f;
    float zToStop = 1.0f;
    bool moveSideways = false;
    float convergeSpeedMultiplier = 0.5f;
    engine::Vector2 xLimits{-3.0f, 3.0f};

    const engine::ClipCue& MoveClip() const { return moveClip; }
    engine::Vector3 SideDirection() const { return _sideDirection; }

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnUpdate() override;

    void SetCurrentAnimationSpeed() override;
    void ResumeMovement(float fadeDuration) override;

protected:
    // One frame's step at `speed`: forward, plus the zig-zag. A non-zero `sideways` (which this
    // mover never passes) moves by forward plus it, slowed by convergeSpeedMultiplier.
    virtual void Move(float speed, engine::Vector3 sideways = engine::Vector3::zero());

private:
    engine::Ref<engine::AnimationStatePlayer> _animator;
    engine::Vector3 _sideDirection = engine::Vector3::right();
};
