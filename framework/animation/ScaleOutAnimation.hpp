#pragma once

#include "engine/math/Easing.hpp"
#include "framework/animation/AnimationBase.hpp"

// A pop: from scale 1 to toScale over animationDuration with ease; it stays there.
class ScaleOutAnimation : public AnimationBase {
public:
    float animationDuration = 0.1f;
    float toScale = 1.25f;
    engine::Ease ease = engine::Ease::OutBounce;

    void DoAnimation(engine::Transform& root, std::function<void()> onComplete) const override;
};
