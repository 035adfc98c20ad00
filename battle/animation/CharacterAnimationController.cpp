/*
 * Keeps the walking, flying and idling flags and picks the recipe to play, most of them from the
 * base class. The base recipes call StartIdle when they end, which clears isWalking and so lets
 * the next PlayMove start a walk.
 */
#include "battle/animation/CharacterAnimationController.hpp"

#include <utility>

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

using engine::Ease;

void CharacterAnimationController::PlayMove(bool moveOutwards, engine::Vector3) {
    // Repeated move steps must not restart the stride. The flag also survives a hit, so moves
    // during a flinch of a walking unit are ignored until the flinch ends in idle.
    if (isWalking) return;
    facingRight = moveOutwards;
    StartWalkLoop();
}

void CharacterAnimationController::StartWalkLoop() {
    isWalking = true;
    isFlying = false;
    KillCurrent();
    // One cycle is two steps of rise and fall. Facing right with the defaults, each quarter lasts
    // 0.0625 s and the tilts run -6, 0, +6, 0.
    const float quarter = walkDuration * 0.25f;
    const float lean = facingRight ? -walkTilt : walkTilt;
    loopAnimation = engine::Tween::Sequence()
                        .Append(Up(walkHeight, quarter).SetEase(Ease::InOutSine))
                        .Join(Tilt(lean, quarter).SetEase(Ease::InOutSine))
                        .Append(Up(0.0f, quarter).SetEase(Ease::InOutSine))
                        .Join(Tilt(0.0f, quarter).SetEase(Ease::InOutSine))
                        .Append(Up(walkHeight, quarter).SetEase(Ease::InOutSine))
                        .Join(Tilt(-lean, quarter).SetEase(Ease::InOutSine))
                        .Append(Up(0.0f, quarter).SetEase(Ease::InOutSine))
                        .Join(Tilt(0.0f, quarter).SetEase(Ease::InOutSine))
                        .SetLoops(-1, engine::LoopType::Restart)
                        .SetUnscaled(true)
                        .SetOwner(*this);
}

void CharacterAnimationController::PlayFastMove() {
    StartFlyLoop();
}

void CharacterAnimationController::StartFlyLoop() {
    isWalking = false;
    isFlying = true;
    StartFlyLoopTweens();
}

void CharacterAnimationController::StopFastMove() {
    isFlying = false;
    KillCurrent();
}

// Leaves the body at rest without a loop; idling again takes a separate StartIdle.
void CharacterAnimationController::StopMove() {
    isWalking = false;
    KillCurrent();
}

void CharacterAnimationController::StartIdle() {
    StartIdleLoop();
}

void CharacterAnimationController::StartIdleLoop() {
    isIdling = true;
    isWalking = false;
    isFlying = false;
    StartIdleLoopTweens();
}

void CharacterAnimationController::PlayPlacing(std::function<void()> onCompleted) {
    PlayLandingTweens(facingRight ? -landingRotation : landingRotation, true,
                      std::move(onCompleted));
}

void CharacterAnimationController::PlayWin() {
    StartWinLoop();
}

void CharacterAnimationController::StartWinLoop() {
    // Cleared so that a PlayMove during the win run is accepted and replaces it.
    isWalking = false;
    isFlying = false;
    isIdling = false;
    StartWinRunTweens();
}
