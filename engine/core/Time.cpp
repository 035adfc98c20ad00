/*
 * Advances scaled and unscaled time together, once per BeginFrame.
 */
#include "engine/core/Time.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {

void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN, which fails the comparison, is refused too.
    if (!(scale >= 0.0f) || std::isinf(scale)) {
        Log::Error("Time scale must be a finite value of 0 or more, got " + std::to_string(scale));
        return;
    }
    _timeScale = scale;
}

void Time::Reset() {
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _elapsed = 0.0;
    _unscaledElapsed = 0.0;
    _timeScale = 1.0f;
    _frameCount = 0;
}

void Time::BeginFrame(float unscaledStep) {
    _unscaledDeltaTime = unscaledStep;
    // A step of 0.02 at scale 0.5 adds 0.01 to scaled time and 0.02 to unscaled.
    _deltaTime = unscaledStep * _timeScale;
    _unscaledElapsed += unscaledStep;
    _elapsed += _deltaTime;
    ++_frameCount;
}

}  // namespace engine
