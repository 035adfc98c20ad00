#pragma once

#include <functional>

#include "framework/animation/AnimationBase.hpp"

// Squashes and stretches a transform: wide, then tall while narrowing back, then back to rest.
// With the defaults the whole animation takes 0.6 s.
class StretchAnimation : public AnimationBase {
public:
    float stretchDuration = 0.2f;
    float horizontalStretch = 1.5f;
    float verticalStretch = 1.2f;

    void DoAnimation(engine::Transform& root, std::function<void()> onComplete) const override;
};
