/*
 * Collapses the panel, then plays the fade and a scale tween together through the shared Play.
 */
#include "framework/animation/RectScale.hpp"

#include <utility>

#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/Tween.hpp"

void RectScale::DoAnimation(engine::RectTransform& rect, engine::CanvasGroup& cg, engine::Vector2,
                            std::function<void()> onComplete) const {
    engine::Transform& panel = rect.transform();
    // Must come before the tween, which is given only an end scale and so has to grow from the
    // panel's own.
    panel.SetLocalScale(engine::Vector3::zero());
    Play(rect, {Fade(cg), engine::Tween::Scale(panel, TargetValue(), duration)},
         std::move(onComplete));
}
