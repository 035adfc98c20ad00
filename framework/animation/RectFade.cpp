/*
 * Hands the shared Play a single fade tween; the target position goes unused.
 */
#include "framework/animation/RectFade.hpp"

#include <utility>

void RectFade::DoAnimation(engine::RectTransform& rect, engine::CanvasGroup& cg, engine::Vector2,
                           std::function<void()> onComplete) const {
    Play(rect, {Fade(cg)}, std::move(onComplete));
}
