/*
 * Drives a flying unit's body through flags and tweens: a move banks it and loops its scale, and
 * StopMove eases both back to rest. The move and fast-move flags are never set together, and every
 * stop, idle or win call clears the ones it ends. PlayMove also records _moveOutwards, which
 * PlayPlacing later turns into the sign of the landing rotation.
 */
#include "battle/animation/PlaneAnimationController.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

using engine::Ease;
using engine::Tween;

void PlaneAnimationController::PlayMove(bool moveOutwards, engine::Vector3 moveDir) {
    // A repeated call during a move changes nothing, not even the bank or _moveOutwards; a new
    // direction takes effect only after a call that clears isMoving, such as StopMove.
    if (isMoving) return;
    _moveOutwards = moveOutwards;
    isMoving = true;
    isMovingFast = false;
    KillCurrent();
    engine::Transform& body = transform();
    // A bank about the vertical axis, never beyond walkTilt.
    const float bank = std::clamp(moveDir.x, -1.0f, 1.0f);
    // An x of 0.5 banks by half of -walkTilt, while -3 is clamped to -1 and banks by +walkTilt.
    Tween::LocalRotate(body, engine::Vector3(0.0f, bank * -walkTilt, 0.0f), 0.2f)
        .SetEase(Ease::OutSine);
    // The swell and the shrink take half of flyDuration each, so one full breath lasts
    // flyDuration.
    const float half = flyDuration * 0.5f;
    loopAnimation =
        Tween::Sequence()
            .Append(Tween::Scale(body, defaultScale * 1.05f, half).SetEase(Ease::InOutSine))
            .Append(Tween::Scale(body, defaultScale * 0.95f, half).SetEase(Ease::InOutSine))
            .SetLoops(-1, engine::LoopType::Restart)
            .SetUnscaled(true)
            .SetOwner(*this);
}

void PlaneAnimationController::StopMove() {
    isMoving = false;
    isMovingFast = false;
    KillCurrent();
    engine::Transform& body = transform();
    Tween::LocalRotate(body, engine::Vector3::zero(), 0.2f).SetEase(Ease::OutSine);
    Tween::Scale(body, defaultScale, 0.2f).SetEase(Ease::OutSine);
}

void PlaneAnimationController::PlayFastMove() {
    isMoving = false;
    isMovingFast = true;
    StartFlyLoopTweens();
}

void PlaneAnimationController::StopFastMove() {
    isMovingFast = false;
    KillCurrent();
}

void PlaneAnimationController::StartIdle() {
    isIdling = true;
    isMoving = false;
    isMovingFast = false;
    StartIdleLoopTweens();
}

void PlaneAnimationController::PlayPlacing(std::function<void()> onCompleted) {
    PlayLandingTweens(_moveOutwards ? -landingRotation : landingRotation, false,
                      std::move(onCompleted));
}

void PlaneAnimationController::PlayWin() {
    isMoving = false;
    isMovingFast = false;
    isIdling = false;
    StartWinRunTweens();
}
