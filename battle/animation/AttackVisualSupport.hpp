#pragma once

#include <functional>
#include <utility>

#include "battle/animation/IAttackVisual.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

// What every attack swing shares: the blow on unscaled time, bound to the visual so that a
// visual destroyed first drops it, and the end that puts the rest pose back.
namespace attack_visual {

inline void ScheduleHit(engine::Component& visual, float at, std::function<void()> onAttacked) {
    if (!onAttacked) return;
    engine::Tween::DelayedCall(at, std::move(onAttacked), true).SetOwner(visual);
}

// onComplete, the rest pose at once, then onReturnLooping.
inline void Finish(IAttackVisual& visual, engine::Transform& body, engine::Vector3 scale,
                   engine::Quaternion rotation, engine::Vector3 position,
                   const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
    body.SetLocalScale(scale);
    body.SetLocalRotation(rotation);
    body.SetLocalPosition(position);
    visual.onReturnLooping.Raise();
}

}  // namespace attack_visual
