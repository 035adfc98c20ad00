/*
 * Holds the arithmetic behind fades and playheads: WeightFade moves a weight that its caller
 * stores, and ClipState converts between seconds and normalised time, with SetTime as the one
 * place that checks and limits a new position.
 */
#include "engine/anim/ClipState.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

namespace detail {

void WeightFade::Start(float current, float target, float seconds, std::int64_t frame) {
    // Nothing is written to the weight here, so a caller wanting an instant change must set it
    // itself. The negated test also catches NaN.
    if (current == target || !(seconds > 0.0f)) {
        active = false;
        return;
    }
    from = current;
    to = target;
    duration = seconds;
    elapsed = 0.0;
    startFrame = frame;
    active = true;
}

bool WeightFade::Advance(double dt, std::int64_t frame, float& weight) {
    if (!active || startFrame == frame) return false;
    elapsed += dt;
    // Within 10 microseconds of the end counts as done, so float frame steps leave no sliver.
    if (elapsed >= duration - 1e-5) {
        weight = to;
        active = false;
        return true;
    }
    // Computed from the stored start, so rounding does not pile up: 0.2 to 1 over 0.5 seconds
    // gives 0.6 at 0.25.
    weight = from + (to - from) * static_cast<float>(elapsed / duration);
    return false;
}

}  // namespace detail

void ClipState::SetTime(float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Error("Clip '" + _clip->name + "': time must be a finite number.");
        return;
    }
    double t = std::max(seconds, 0.0f);
    if (!_clip->loop) t = std::min(t, static_cast<double>(std::max(_clip->length, 0.0f)));
    _time = t;
}

float ClipState::normalizedTime() const {
    if (!(_clip->length > 0.0f)) return _ended ? 1.0f : 0.0f;
    return static_cast<float>(_time / _clip->length);
}

void ClipState::SetNormalizedTime(float normalized) {
    SetTime(normalized * std::max(_clip->length, 0.0f));
}

}  // namespace engine
