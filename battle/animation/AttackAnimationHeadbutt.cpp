/*
 * Plays a melee swing as one tween sequence on the component's own transform. OnCreate records the
 * rest pose, and PlayAttack builds every stage from that pose rather than from the current one, so
 * repeated or interrupted attacks do not drift. The hit callback is scheduled beside the sequence,
 * while the completion callback runs from its end.
 */
#include "battle/animation/AttackAnimationHeadbutt.hpp"

#include "battle/animation/AttackVisualSupport.hpp"
#include "engine/core/SceneObject.hpp"

// The pose at this moment becomes the rest pose, so the body must already have its intended local
// scale, rotation and position.
void AttackAnimationHeadbutt::OnCreate() {
    engine::Component::OnCreate();
    const engine::Transform& body = transform();
    defaultScale = body.localScale();
    defaultRotation = body.localRotation();
    defaultPosition = body.localPosition();
}

void AttackAnimationHeadbutt::PlayAttack(std::function<void()> onAttacked,
                                         std::function<void()> onComplete) {
    // A swing still running would otherwise pull the same transform against the new one.
    KillAttackSequence();
    engine::Transform& body = transform();
    // The sign follows the facing. Facing right with a tilt of 10, a is -10: the preparation leans
    // to +6 degrees (-0.6 x -10) and the strike swings to -10.
    const float a = facingRight ? -attackTilt : attackTilt;
    _relativePrepScale = engine::Vector3::Scale(defaultScale, attackPrepScale);
    _relativeStrikeScale = engine::Vector3::Scale(defaultScale, attackStrikeScale);
    const float punchX =
        defaultPosition.x + (facingRight ? attackPunchXOffset : -attackPunchXOffset);
    using engine::Ease;
    using engine::Tween;
    const float prep = attackPrepDuration;
    const float strike = attackStrikeDuration;
    const float recover = attackRecoverDuration;
    // Append starts a stage and Join runs alongside it, giving preparation, strike and recovery.
    // The default durations of 0.06, 0.04 and 0.08 add up to 0.18 seconds.
    attackSequence =
        Tween::Sequence()
            // A lean back against the coming strike.
            .Append(Tween::Scale(body, _relativePrepScale, prep).SetEase(Ease::OutQuad))
            .Join(Tween::LocalRotate(body, {0.0f, 0.0f, -0.6f * a}, prep).SetEase(Ease::OutQuad))
            .Join(Tween::LocalMoveY(body, defaultPosition.y + attackPrepYOffset, prep)
                      .SetEase(Ease::OutQuad))
            .Append(Tween::Scale(body, _relativeStrikeScale, strike).SetEase(Ease::InCubic))
            .Join(Tween::LocalRotate(body, {0.0f, 0.0f, a}, strike).SetEase(Ease::InCubic))
            .Join(Tween::LocalMoveX(body, punchX, strike).SetEase(Ease::InCubic))
            .Join(Tween::LocalMoveY(body, defaultPosition.y + attackPunchYOffset, strike)
                      .SetEase(Ease::InCubic))
            .Append(Tween::Scale(body, defaultScale, recover).SetEase(Ease::OutExpo))
            .Join(Tween::LocalMove(body, defaultPosition, recover).SetEase(Ease::OutExpo))
            .Join(Tween::LocalRotate(body, defaultRotation.EulerAngles(), recover)
                      .SetEase(Ease::OutExpo))
            .OnComplete([this, onComplete = std::move(onComplete)] {
                attack_visual::Finish(*this, transform(), defaultScale, defaultRotation,
                                      defaultPosition, onComplete);
            })
            .SetOwner(*this);
    // Half-way through the strike: 0.06 + 0.04 x 0.5 = 0.08 seconds with the defaults. It is
    // derived from the same durations as the tweens, so retiming a stage moves the hit with it.
    attack_visual::ScheduleHit(*this, prep + strike * 0.5f, std::move(onAttacked));
}

void AttackAnimationHeadbutt::KillAttackSequence() {
    attackSequence.Kill();
}

void AttackAnimationHeadbutt::OnDestroy() {
    engine::Component::OnDestroy();
    KillAttackSequence();
}
