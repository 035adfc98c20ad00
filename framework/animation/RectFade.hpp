#pragma once

#include "framework/animation/RectAnimationBase.hpp"

// Fades the panel to the target alpha; the panel does not move.
class RectFade : public RectAnimationBase {
public:
    void DoAnimation(engine::RectTransform& rect, engine::CanvasGroup& cg,
                     engine::Vector2 targetPos, std::function<void()> onComplete) const override;
};
