/*
 * Plays one eased scale tween on unscaled time and passes its end on to the caller's callback.
 */
#include "framework/animation/ScaleOutAnimation.hpp"

#include <utility>

#include "engine/math/Vector3.hpp"
#include "engine/tween/Tween.hpp"

void ScaleOutAnimation::DoAnimation(engine::Transform& root,
                                    std::function<void()> onComplete) const {
    // Starting from 1 keeps a repeated pop from beginning at the toScale the last one left.
    root.SetLocalScale(engine::Vector3::one());
    engine::Tween::Scale(root, toScale, animationDuration)
        .SetEase(ease)
        .SetUnscaled(true)
        .OnComplete([callback = std::move(onComplete)] {
            if (callback) callback();
        });
}
