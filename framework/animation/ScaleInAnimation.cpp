/*
 * Plays one looped tween on unscaled time, so a press still runs while game time is paused.
 */
#include "framework/animation/ScaleInAnimation.hpp"

#include <utility>

#include "engine/math/Vector3.hpp"
#include "engine/tween/Tween.hpp"

void ScaleInAnimation::DoAnimation(engine::Transform& root,
                                   std::function<void()> onComplete) const {
    // A scale left by an earlier animation would otherwise become the one this press returns to.
    root.SetLocalScale(engine::Vector3::one());
    engine::Tween::Scale(root, 0.85f, animationDuration)
        .SetLoops(2, engine::LoopType::BackAndForth)
        .SetUnscaled(true)
        .OnComplete([callback = std::move(onComplete)] {
            if (callback) callback();
        });
}
