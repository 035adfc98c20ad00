/*
 * Builds a position tween from a getter and a setter and plays it together with the fade.
 */
#include "framework/animation/RectMove.hpp"

#include <utility>

#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"

void RectMove::DoAnimation(engine::RectTransform& rect, engine::CanvasGroup& cg,
                           engine::Vector2 targetPos, std::function<void()> onComplete) const {
    // Both lambdas hold the panel through this ref, so a step after the panel is gone reads zero
    // and writes nothing.
    engine::Ref<engine::RectTransform> panel(rect);
    engine::TweenHandle move =
        engine::Tween::To<engine::Vector2>(
            [panel] { return panel ? panel->anchoredPosition() : engine::Vector2{}; },
            [panel](engine::Vector2 position) {
                if (panel) panel->SetAnchoredPosition(position);
            },
            targetPos, duration)
            .SetOwner(rect);
    Play(rect, {Fade(cg), move}, std::move(onComplete));
}
