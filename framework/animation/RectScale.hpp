#pragma once

#include "framework/animation/RectAnimationBase.hpp"

// Drops the panel's scale to 0 at once, then fades it and grows it to the target scale.
class RectScale : public RectAnimationBase {
public:
    void DoAnimation(engine::RectTransform& rect, engine::CanvasGroup& cg,
                     engine::Vector2 targetPos, std::function<void()> onComplete) const override;
};
