/*
 * Loops a scale tween on its own transform and keeps the handle, through which a restart or a stop
 * ends the running loop.
 */
#include "battle/animation/PulsingAnimation.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

void PulsingAnimation::OnStart() {
    engine::Component::OnStart();
    if (animateOnStart) StartPulse();
}

void PulsingAnimation::StartPulse() {
    // Without this a second start would leave two endless tweens writing the same scale.
    pulseTween.Kill();
    pulseTween =
        engine::Tween::Scale(transform(), engine::Vector3(stretchX, squashY, 1.0f), duration)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::BackAndForth)
            .SetDelay(delayBetweenPulses);
}

void PulsingAnimation::StopPulse() {
    // Leaves a scale set by other code alone when no pulse is running.
    if (!pulseTween.IsActive()) return;
    pulseTween.Kill();
    transform().SetLocalScale(engine::Vector3::one());
}
