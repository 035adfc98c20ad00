/*
 * Plays wind-up, dip, kick and settle as one sequence on the body, while the hit callback waits on
 * its own delayed call. The pose recorded at start gives the heights and scale to return to, and
 * Finish sets it exactly at the end.
 */
#include "battle/animation/AttackAnimationShoot.hpp"

#include "battle/animation/AttackVisualSupport.hpp"
#include "engine/core/SceneObject.hpp"

namespace {
// The wind-up turns and the settle, in seconds.
constexpr float kWindUp = 0.05f;
constexpr float kSettle = 0.05f;
}  // namespace

// The rest pose is read here, so a swing needs OnStart to have run; before that the scale is one
// and the rotation identity.
void AttackAnimationShoot::OnStart() {
    engine::Component::OnStart();
    const engine::Transform& body = transform();
    defaultScale = body.localScale();
    defaultRotation = body.localRotation();
    defaultPosition = body.localPosition();
}

void AttackAnimationShoot::PlayAttack(std::function<void()> onAttacked,
                                      std::function<void()> onComplete) {
    KillSequence();
    engine::Transform& body = transform();
    // Facing right with a tilt of 8 gives -8: the wind-up turns to -2.4 degrees and the punch uses
    // the full -8.
    const float a = facingRight ? -shootTilt : shootTilt;
    // Heights are absolute, based on rest. With shootOffsetY at -0.05 the dip goes to rest - 0.025
    // and the kick to rest + 0.05.
    const float restY = defaultPosition.y;
    using engine::Ease;
    using engine::Tween;
    shootSequence =
        Tween::Sequence()
            .Append(Tween::LocalRotate(body, {0.0f, 0.0f, 0.3f * a}, kWindUp).SetEase(Ease::Linear))
            .Append(
                Tween::LocalRotate(body, engine::Vector3::zero(), kWindUp).SetEase(Ease::Linear))
            .Append(Tween::LocalMoveY(body, restY + shootOffsetY * 0.5f, shootDuration)
                        .SetEase(Ease::InOutSine))
            .Append(Tween::LocalMoveY(body, restY - shootOffsetY, recoilDuration * 0.8f)
                        .SetEase(Ease::OutQuad))
            .Join(Tween::PunchRotation(body, {0.0f, 0.0f, a}, recoilDuration, 5, 1.0f)
                      .SetEase(Ease::OutExpo))
            .Append(Tween::LocalMoveY(body, restY, kSettle))
            .Join(Tween::LocalRotate(body, engine::Vector3::zero(), kSettle))
            .Join(Tween::Scale(body, defaultScale, kSettle))
            .OnComplete([this, onComplete = std::move(onComplete)] {
                attack_visual::Finish(*this, transform(), defaultScale, defaultRotation,
                                      defaultPosition, onComplete);
            })
            .SetOwner(*this);
    attack_visual::ScheduleHit(*this, shootDuration * 0.5f, std::move(onAttacked));
}

void AttackAnimationShoot::KillSequence() {
    shootSequence.Kill();
}

void AttackAnimationShoot::OnDestroy() {
    engine::Component::OnDestroy();
    KillSequence();
}
