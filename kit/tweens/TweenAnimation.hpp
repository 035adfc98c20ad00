#pragma once

#include <functional>

#include "engine/core/SceneObject.hpp"
#include "engine/math/Easing.hpp"

// A swappable reveal animation for a model.
class TweenAnimation {
public:
    virtual ~TweenAnimation() = default;
    virtual void DoAnimate(engine::SceneObject& model, std::function<void()> onEnd) = 0;
};

// Grows the model from nothing to its unit scale.
class ScaleAnimation : public TweenAnimation {
public:
    void DoAnimate(engine::SceneObject& model, std::function<void()> onEnd) override;
};

// Hops the model in place while its rotation wobbles; ends when it lands.
class TweenAnimationJumpAndSettle : public TweenAnimation {
public:
    float duration = 1.0f;
    float jumpPower = 2.0f;
    float elasticity = 0.5f;
    int vibration = 4;
    engine::Ease ease = engine::Ease::InSine;

    void DoAnimate(engine::SceneObject& model, std::function<void()> onEnd) override;
};
