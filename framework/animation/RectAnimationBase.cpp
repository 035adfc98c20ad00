/*
 * Gives panel animations their shared parts: a fade of the canvas group and a runner that joins
 * several tweens into one sequence.
 */
#include "framework/animation/RectAnimationBase.hpp"

#include <utility>

#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"

engine::TweenHandle RectAnimationBase::Fade(engine::CanvasGroup& cg) const {
    // Captured by value in both callbacks, which outlive this call; an empty Ref reads as alpha 0
    // and is not written to.
    engine::Ref<engine::CanvasGroup> group(cg);
    return engine::Tween::To<float>([group] { return group ? group->alpha : 0.0f; },
                                    [group](float alpha) {
                                        if (group) group->alpha = alpha;
                                    },
                                    TargetValue(), duration)
        .SetOwner(cg);
}

void RectAnimationBase::Play(engine::RectTransform& rect,
                             std::initializer_list<engine::TweenHandle> tweens,
                             std::function<void()> onComplete) const {
    engine::TweenSequence sequence = engine::Tween::Sequence();
    // Joined tweens start together, so the longest one decides when onComplete is called.
    for (const engine::TweenHandle& tween : tweens) sequence.Join(tween);
    sequence.SetUnscaled(true).SetTarget(&rect).SetOwner(rect).OnComplete(
        [callback = std::move(onComplete)] {
            if (callback) callback();
        });
}
