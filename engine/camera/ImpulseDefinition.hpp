#pragma once

#include <cmath>

#include "engine/math/MathUtil.hpp"

namespace engine {

// How the strength of an impulse rises, holds and falls over its life, in seconds.
struct ImpulseEnvelope {
    float attackTime = 0.0f;
    float sustainTime = 0.2f;
    float decayTime = 0.7f;

    float duration() const { return attackTime + sustainTime + decayTime; }
    // 0 before the start and after the end; rises linearly over the attack, 1 while it
    // sustains, falls linearly to 0 over the decay.
    float ValueAt(float t) const {
        if (t < 0.0f || t >= duration()) return 0.0f;
        if (t < attackTime) return t / attackTime;
        if (t < attackTime + sustainTime) return 1.0f;
        return 1.0f - (t - attackTime - sustainTime) / decayTime;
    }
};

// The shape of the shakes an impulse source raises. At t seconds after it was raised, an impulse
// of velocity v moves its listeners by
//     v * amplitudeGain * envelope(t) * cos(2 pi * frequency * frequencyGain * t)
// so it starts at full strength (with no attack) and swings back and forth as it fades; a
// frequency of 0 gives a single push that fades. Gains are read when the impulse is raised.
struct ImpulseDefinition {
    // Listeners hear impulses whose channel shares a bit with their mask.
    int channel = 1;
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    // Swings per second.
    float frequency = 12.0f;
    ImpulseEnvelope envelope;
    // Runs on unscaled time (a shake that goes on while the game is paused).
    bool ignoreTimeScale = false;

    float duration() const { return envelope.duration(); }
    // The factor that multiplies the velocity t seconds after the impulse was raised.
    float SignalAt(float t) const {
        return amplitudeGain * envelope.ValueAt(t) *
               std::cos(2.0f * kPi * frequency * frequencyGain * t);
    }
};

}  // namespace engine
