#pragma once

#include "engine/core/Component.hpp"
#include "engine/tween/TweenHandle.hpp"

// A squash-and-stretch pulse for any object, back and forth forever on game time.
class PulsingAnimation : public engine::Component {
public:
    float squashY = 0.85f;
    float stretchX = 1.1f;
    float duration = 0.25f;
    float delayBetweenPulses = 0.05f;
    bool animateOnStart = true;
    // The running pulse.
    engine::TweenHandle pulseTween;

    void OnStart() override;

    void StartPulse();
    // Stops a running pulse and puts the scale back to one; without a pulse nothing changes.
    void StopPulse();
};
