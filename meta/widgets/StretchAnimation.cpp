/*
 * Plays the stretch as one sequence of single-axis tweens on unscaled time, and calls back when
 * the sequence completes. Each tween reads and writes just its own component of the scale, which
 * lets the x and y tweens of the middle step run together.
 */
#include "meta/widgets/StretchAnimation.hpp"

#include <utility>

#include "engine/math/Vector3.hpp"
#include "engine/tween/Tween.hpp"

namespace {

// One axis of the local scale; the sequence owns the tween and ends with root's object.
using Axis = float engine::Vector3::*;

engine::TweenHandle ScaleAxis(engine::Transform& root, Axis axis, float end, float duration,
                              engine::Ease ease) {
    engine::Transform* target = &root;
    return engine::Tween::To<float>([target, axis] { return target->localScale().*axis; },
                                    [target, axis](float value) {
                                        // Read again at each write: a scale captured earlier would
                                        // undo what the tween on the other axis has done since.
                                        engine::Vector3 scale = target->localScale();
                                        scale.*axis = value;
                                        target->SetLocalScale(scale);
                                    },
                                    end, duration)
        .SetEase(ease);
}

}  // namespace

void StretchAnimation::DoAnimation(engine::Transform& root,
                                   std::function<void()> onComplete) const {
    // The joined x tween runs beside the y stretch and adds no time, so four tweens take three
    // durations.
    engine::Tween::Sequence()
        .Append(ScaleAxis(root, &engine::Vector3::x, horizontalStretch, stretchDuration,
                          engine::Ease::OutQuad))
        .Append(ScaleAxis(root, &engine::Vector3::y, verticalStretch, stretchDuration,
                          engine::Ease::OutBounce))
        .Join(ScaleAxis(root, &engine::Vector3::x, 1.0f, stretchDuration, engine::Ease::OutQuad))
        .Append(
            ScaleAxis(root, &engine::Vector3::y, 1.0f, stretchDuration, engine::Ease::OutBounce))
        .SetUnscaled(true)
        .SetOwner(root)
        .SetTarget(&root)
        .OnComplete([callback = std::move(onComplete)] {
            // Calling an empty std::function would throw.
            if (callback) callback();
        });
}
