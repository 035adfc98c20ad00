/*
 * Starts one endless tween on the object's transform: an additive offset for UI, otherwise a move
 * to a local position worked out once at start.
 */
#include "framework/animation/MoveLoop.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

void MoveLoop::OnStart() {
    engine::Transform& own = transform();
    engine::TweenHandle loop =
        isUi ? engine::Tween::LocalMoveAdditive(own, {0.0f, moveBy.y, 0.0f}, duration)
             : engine::Tween::LocalMove(own, own.localPosition() + moveBy, duration);
    loop.SetLoops(-1, engine::LoopType::BackAndForth).SetEase(ease).SetUnscaled(true);
}
