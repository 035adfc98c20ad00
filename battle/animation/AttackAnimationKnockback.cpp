/*
 * Plays a hop-and-lunge attack as one tween sequence: the body lifts and tilts, drives forward
 * while it stretches, then bounces back with a shake. Like the other stages, the lunge is measured
 * from the rest pose that OnCreate stores, so a new attack may cut off an old one without shifting
 * the body. The hit is timed separately from the sequence.
 */
#include "battle/animation/AttackAnimationKnockback.hpp"

#include "battle/animation/AttackVisualSupport.hpp"
#include "engine/core/SceneObject.hpp"

void AttackAnimationKnockback::OnCreate() {
    engine::Component::OnCreate();
    const engine::Transform& body = transform();
    defaultScale = body.localScale();
    defaultRotation = body.localRotation();
    defaultPosition = body.localPosition();
}

void AttackAnimationKnockback::PlayAttack(std::function<void()> onAttacked,
                                          std::function<void()> onComplete) {
    // Ends the previous attack first, so that two sequences never move the body at once.
    KillAttackSequence();
    engine::Transform& body = transform();
    const float a = facingRight ? -knockbackTilt : knockbackTilt;
    // Only x leaves the rest position: from x = 2 with a lungeDistance of 0.5, the target is 2.5
    // facing right and 1.5 facing left. Because y is the rest height, the lunge also brings the
    // lifted body back down.
    const engine::Vector3 lunge{defaultPosition.x + (facingRight ? lungeDistance : -lungeDistance),
                                defaultPosition.y, defaultPosition.z};
    const engine::Vector3 stretched{defaultScale.x * scaleMultiplierX,
                                    defaultScale.y * scaleMultiplierY, defaultScale.z};
    // The strike is split evenly between the lift and the lunge, so strikeDuration covers both and
    // the landing adds landDuration on top.
    const float half = strikeDuration * 0.5f;
    using engine::Ease;
    using engine::Tween;
    attackSequence =
        Tween::Sequence()
            .Append(Tween::LocalMoveY(body, defaultPosition.y + liftHeight, half)
                        .SetEase(Ease::OutSine))
            .Join(Tween::LocalRotate(body, {0.0f, 0.0f, a}, half).SetEase(Ease::OutSine))
            .Append(Tween::LocalMove(body, lunge, half).SetEase(Ease::InCubic))
            .Join(Tween::Scale(body, stretched, half).SetEase(Ease::InCubic))
            .Append(Tween::LocalMove(body, defaultPosition, landDuration).SetEase(Ease::OutBounce))
            .Join(Tween::Scale(body, defaultScale, landDuration).SetEase(Ease::OutBounce))
            .Join(Tween::LocalRotate(body, engine::Vector3::zero(), landDuration)
                      .SetEase(Ease::OutSine))
            .Join(Tween::ShakeRotation(body, landDuration, {0.0f, 0.0f, shakeStrength}, 10, 90.0f,
                                       false))
            .OnComplete([this, onComplete = std::move(onComplete)] {
                attack_visual::Finish(*this, transform(), defaultScale, defaultRotation,
                                      defaultPosition, onComplete);
            })
            .SetOwner(*this);
    // Three quarters of the strike is the middle of the lunge half: with a strikeDuration of 0.2,
    // the lunge runs from 0.1 to 0.2 and the hit falls at 0.15 seconds.
    attack_visual::ScheduleHit(*this, strikeDuration * 0.75f, std::move(onAttacked));
}

void AttackAnimationKnockback::KillAttackSequence() {
    attackSequence.Kill();
}

// Kills the sequence, whose completion callback captures this component, so it does not go on
// animating a destroyed body.
void AttackAnimationKnockback::OnDestroy() {
    engine::Component::OnDestroy();
    KillAttackSequence();
}
