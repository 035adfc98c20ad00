/*
 * Both reveals start their tweens and return at once; onEnd runs later, from a tween's completion,
 * and may be empty.
 */
#include "kit/tweens/TweenAnimation.hpp"

#include <utility>

#include "engine/tween/Tween.hpp"

void ScaleAnimation::DoAnimate(engine::SceneObject& model, std::function<void()> onEnd) {
    engine::Transform& t = model.transform();
    // The tween grows from the current scale, so it has to be zeroed first.
    t.SetLocalScale(engine::Vector3::zero());
    engine::Tween::Scale(t, 1.0f, 0.5f).OnComplete([done = std::move(onEnd)] {
        if (done) done();
    });
}

void TweenAnimationJumpAndSettle::DoAnimate(engine::SceneObject& model,
                                            std::function<void()> onEnd) {
    engine::Transform& t = model.transform();
    engine::Tween::PunchRotation(t, engine::Vector3::forward() * 30.0f, duration, vibration,
                                 elasticity);
    // The hop takes half of duration: at duration 1, onEnd runs after 0.5 while the wobble
    // continues.
    engine::Tween::Jump(t, t.position(), jumpPower, 1, duration * 0.5f)
        .SetEase(ease)
        .OnComplete([done = std::move(onEnd)] {
            if (done) done();
        });
}
