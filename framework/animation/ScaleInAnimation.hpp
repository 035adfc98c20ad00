#pragma once

#include "framework/animation/AnimationBase.hpp"

// A press: from scale 1 down to 0.85 and back up, each way over animationDuration.
class ScaleInAnimation : public AnimationBase {
public:
    float animationDuration = 0.1f;

    void DoAnimation(engine::Transform& root, std::function<void()> onComplete) const override;
};
