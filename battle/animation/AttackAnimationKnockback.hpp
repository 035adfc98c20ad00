#pragma once

#include "battle/animation/IAttackVisual.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

// A heavy swing: the body lifts and tilts, lunges forward stretched, and lands back with a
// bounce and a shake; the blow lands during the lunge.
class AttackAnimationKnockback : public engine::Component, public IAttackVisual {
public:
    // Degrees.
    float knockbackTilt = 6.0f;
    float liftHeight = 0.3f;
    float lungeDistance = 0.15f;
    float strikeDuration = 0.12f;
    float landDuration = 0.08f;
    // Degrees.
    float shakeStrength = 10.0f;
    float scaleMultiplierX = 1.15f;
    float scaleMultiplierY = 0.85f;
    bool facingRight = true;

    engine::TweenSequence attackSequence;

    void OnCreate() override;
    void OnDestroy() override;

    void PlayAttack(std::function<void()> onAttacked, std::function<void()> onComplete) override;
    void SetFacing(bool right) { facingRight = right; }
    void KillAttackSequence();

private:
    engine::Vector3 defaultScale = engine::Vector3::one();
    engine::Quaternion defaultRotation = engine::Quaternion::Identity();
    engine::Vector3 defaultPosition;
};
