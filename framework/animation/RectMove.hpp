#pragma once

#include "framework/animation/RectAnimationBase.hpp"

// Fades the panel and, at the same time, slides it to the target anchored position.
class RectMove : public RectAnimationBase {
public:
    void DoAnimation(engine::RectTransform& rect, engine::CanvasGroup& cg,
                     engine::Vector2 targetPos, std::function<void()> onComplete) const override;
};
