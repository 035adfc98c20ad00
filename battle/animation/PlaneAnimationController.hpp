#pragma once

#include <functional>

#include "battle/animation/BodyAnimatorBase.hpp"

// The body animator of a flying lane unit: it banks towards its move and breathes while it
// moves, and lands without a hop; the rest is the shared idle, fly, pop-out, hit, win and freeze.
class PlaneAnimationController : public BodyAnimatorBase {
public:
    bool isMoving = false;
    bool isMovingFast = false;

    // Banks and starts the breathing loop unless it is moving already.
    void PlayMove(bool moveOutwards, engine::Vector3 moveDir) override;
    void PlayFastMove() override;
    void StopFastMove() override;
    // Eases the bank and the breath back to rest.
    void StopMove() override;
    void PlayPlacing(std::function<void()> onCompleted) override;
    void PlayWin() override;
    void StartIdle() override;

private:
    bool _moveOutwards = true;
};
