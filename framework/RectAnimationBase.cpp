/*
 * Supplies the two building blocks of a panel animation: a canvas group fade and a sequence that
 * runs the given tweens side by side.
 */
#include "framework/RectAnimationBase.hpp"

#include <utility>

#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"

engine::TweenHandle RectAnimationBase::Fade(engine::CanvasGroup& cg) const {
    // The callbacks hold a Ref, not the raw reference, because they run long after Fade returns;
    // once it is empty they read 0 and write nothing.
    engine::Ref<engine::CanvasGroup> group(cg);
    return engine::Tween::To<float>([group] { return group ? group->alpha : 0.0f; },
                                    [group](float alpha) {
                                        if (group) group->alpha = alpha;
                                    },
                                    TargetValue(), duration)
        .SetLink(cg);
}

void RectAnimationBase::Play(engine::RectTransform& rect,
                             std::initializer_list<engine::TweenHandle> tweens,
                             std::function<void()> onComplete) const {
    engine::TweenSequence sequence = engine::Tween::Sequence();
    for (const engine::TweenHandle& tween : tweens) sequence.Join(tween);
    sequence.SetUpdate(true).SetTarget(&rect).SetLink(rect).OnComplete(
        [callback = std::move(onComplete)] {
            // Calling an empty std::function would throw, and the callback is optional.
            if (callback) callback();
        });
}
