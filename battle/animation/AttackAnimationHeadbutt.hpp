#pragma once

#include "battle/animation/IAttackVisual.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

// A melee swing: the body leans back and squashes, then lunges forward with a stretch and
// recovers; the blow lands in the middle of the strike.
class AttackAnimationHeadbutt : public engine::Component, public IAttackVisual {
public:
    // Degrees.
    float attackTilt = 10.0f;
    float attackPrepDuration = 0.06f;
    float attackStrikeDuration = 0.04f;
    float attackRecoverDuration = 0.08f;
    float attackPrepYOffset = 0.05f;
    float attackPunchXOffset = 0.1f;
    float attackPunchYOffset = -0.05f;
    engine::Vector3 attackPrepScale{0.95f, 1.05f, 1.0f};
    engine::Vector3 attackStrikeScale{1.25f, 0.8f, 1.0f};
    // Set by the lane mover as it turns the body.
    bool facingRight = true;

    engine::TweenSequence attackSequence;

    void OnCreate() override;
    void OnDestroy() override;

    void PlayAttack(std::function<void()> onAttacked, std::function<void()> onComplete) override;
    void SetFacing(bool right) { facingRight = right; }
    void KillAttackSequence();

private:
    engine::Vector3 _relativePrepScale;
    engine::Vector3 _relativeStrikeScale;
    engine::Vector3 defaultScale = engine::Vector3::one();
    engine::Quaternion defaultRotation = engine::Quaternion::Identity();
    engine::Vector3 defaultPosition;
};
