#pragma once

#include <functional>

#include "battle/animation/BodyAnimatorBase.hpp"

// The body animator of a walking lane unit: a two-step walk that leans into the facing, a fly
// loop while it is carried, a hopping landing, and the shared idle, pop-out, hit, win and freeze.
class CharacterAnimationController : public BodyAnimatorBase {
public:
    // Which loop was started last; only isWalking is ever consulted.
    bool isWalking = false;
    bool isFlying = false;
    bool facingRight = true;

    // Starts the walk loop unless one runs already (the facing then stays as it was).
    void PlayMove(bool moveOutwards, engine::Vector3 moveDir) override;
    void PlayFastMove() override;
    void StopFastMove() override;
    void StopMove() override;
    void PlayPlacing(std::function<void()> onCompleted) override;
    void PlayWin() override;
    void StartIdle() override;

    void StartWalkLoop();
    void StartFlyLoop();
    void StartIdleLoop();
    void StartWinLoop();
};
