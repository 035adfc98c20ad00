#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/math/Vector2.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

enum class Visibility { Show = 0, Hide = 1 };

// A panel animation asset that a view plays when it shows or hides. The target alpha and scale
// are 1 for Show and 0 for Hide. It runs on unscaled time, so a dialog that pauses the game
// still animates; onComplete (optional) is called when the animation's tweens have ended. The
// running animation has the rect transform (the component) as its tween target, so that the
// view can stop it.
class RectAnimationBase {
public:
    std::string name;
    Visibility visibility = Visibility::Show;
    float duration = 1.0f;

    virtual ~RectAnimationBase() = default;

    virtual void DoAnimation(engine::RectTransform& rect, engine::CanvasGroup& cg,
                             engine::Vector2 targetPos, std::function<void()> onComplete) const = 0;

protected:
    float TargetValue() const { return visibility == Visibility::Show ? 1.0f : 0.0f; }
    // The canvas group's alpha to the target alpha over duration.
    engine::TweenHandle Fade(engine::CanvasGroup& cg) const;
    // Plays the tweens together, on unscaled time, then calls onComplete.
    void Play(engine::RectTransform& rect, std::initializer_list<engine::TweenHandle> tweens,
              std::function<void()> onComplete) const;
};
