#pragma once

#include "battle/animation/IAttackVisual.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

// The shot of a ground unit: a small wind-up tilt, a dip, a kick back with a rotation punch and
// a settle; the shot leaves during the dip.
class AttackAnimationShoot : public engine::Component, public IAttackVisual {
public:
    // Degrees.
    float shootTilt = 8.0f;
    float shootOffsetY = -0.05f;
    float shootDuration = 0.05f;
    float recoilDuration = 0.08f;
    bool facingRight = true;

    engine::TweenSequence shootSequence;

    void OnStart() override;
    void OnDestroy() override;

    void PlayAttack(std::function<void()> onAttacked, std::function<void()> onComplete) override;
    void SetFacing(bool right) { facingRight = right; }
    void KillSequence();

private:
    engine::Vector3 defaultScale = engine::Vector3::one();
    engine::Quaternion defaultRotation = engine::Quaternion::Identity();
    engine::Vector3 defaultPosition;
};
