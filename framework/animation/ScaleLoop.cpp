/*
 * Starts one endless tween at scene start; scaleAdd, duration and ease are read just then, so
 * later edits don't reach it.
 */
#include "framework/animation/ScaleLoop.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

void ScaleLoop::OnStart() {
    engine::Transform& own = transform();
    engine::Tween::Scale(own, own.localScale() + scaleAdd, duration)
        .SetLoops(-1, engine::LoopType::BackAndForth)
        .SetEase(ease)
        .SetUnscaled(true);
}
