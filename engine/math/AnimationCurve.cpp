/*
 * Stores a curve as keys sorted by strictly increasing time, and evaluates it by finding the
 * segment around a time and blending its two keys. _smooth runs parallel to _keys, so each
 * insertion or removal must touch both at the same index. Both AddKey forms go through Insert,
 * which guards the ordering that the searches and slope divisions depend on. Adding or removing a
 * key changes its neighbours' slopes, so both end by refreshing the smooth tangents.
 */
#include "engine/math/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {

// Keys may come in any order; a repeated time is logged and the later key dropped.
AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // From (0, 0) to (2, 6) the slope is 3. With equal times it is 0, and the second key is then
    // refused as a duplicate, leaving one key.
    float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    // The outer tangents can be 0 because Evaluate holds the end values and does not read them.
    return {Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    // From (0, 0) to (1, 1), time 0.25 gives 0.15625, behind the straight line's 0.25.
    return {Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}};
}

int AnimationCurve::AddKey(float time, float value) {
    return Insert({time, value}, true);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    return Insert(key, false);
}

int AnimationCurve::Insert(const Keyframe& key, bool smooth) {
    // A NaN time would break the ordering that the binary searches need.
    if (!std::isfinite(key.time)) {
        Log::Warning("AnimationCurve::AddKey: key time is not finite");
        return -1;
    }
    // Finds the first key not earlier than the new time, which is both the insertion point and the
    // only place an equal time can be.
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != _keys.end() && at->time == key.time) {
        Log::Warning("AnimationCurve::AddKey: a key already exists at time " +
                     std::to_string(key.time));
        return -1;
    }
    // Taken before the insertion, which may reallocate and leave the iterator invalid.
    auto index = at - _keys.begin();
    _keys.insert(at, key);
    _smooth.insert(_smooth.begin() + index, smooth ? 1 : 0);
    RefreshSmoothTangents();
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) {
        Log::Warning("AnimationCurve::RemoveKey: index " + std::to_string(index) +
                     " out of range (" + std::to_string(Length()) + " keys)");
        return;
    }
    _keys.erase(_keys.begin() + index);
    _smooth.erase(_smooth.begin() + index);
    RefreshSmoothTangents();
}

void AnimationCurve::ClearKeys() {
    _keys.clear();
    _smooth.clear();
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= Length()) {
        Log::Warning("AnimationCurve::SmoothTangents: index " + std::to_string(index) +
                     " out of range (" + std::to_string(Length()) + " keys)");
        return;
    }
    const float w = std::clamp(weight, 0.0f, 1.0f);
    const std::size_t i = static_cast<std::size_t>(index);
    const std::size_t count = _keys.size();
    // Stays 0 for a lone key, which has no slope to take.
    float tangent = 0.0f;
    const bool hasLeft = i > 0;
    const bool hasRight = i + 1 < count;
    if (hasLeft && hasRight) {
        const float dl = _keys[i].time - _keys[i - 1].time;
        const float dr = _keys[i + 1].time - _keys[i].time;
        const float sl = (_keys[i].value - _keys[i - 1].value) / dl;
        const float sr = (_keys[i + 1].value - _keys[i].value) / dr;
        const float denominator = (1.0f - w) * dl + w * dr;
        // With dl = 1, sl = 2, dr = 3, sr = 4 and w = 0.25 this is (1.5 + 3) / 1.5 = 3. Distinct
        // key times keep both spans above zero.
        tangent = ((1.0f - w) * dl * sl + w * dr * sr) / denominator;
    } else if (hasLeft) {
        tangent = (_keys[i].value - _keys[i - 1].value) / (_keys[i].time - _keys[i - 1].time);
    } else if (hasRight) {
        tangent = (_keys[i + 1].value - _keys[i].value) / (_keys[i + 1].time - _keys[i].time);
    }
    _keys[i].inTangent = tangent;
    _keys[i].outTangent = tangent;
    // Clearing the flag stops later refreshes from overwriting these tangents.
    _smooth[i] = 0;
}

void AnimationCurve::RefreshSmoothTangents() {
    const std::size_t count = _keys.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_smooth[i]) continue;
        float slope = 0.0f;
        if (count > 1) {
            // At either end the key stands in for its missing neighbour. Keys (0, 0), (1, 4), (2,
            // 6) get slopes 4, 3 and 2.
            const Keyframe& before = _keys[i == 0 ? 0 : i - 1];
            const Keyframe& after = _keys[i + 1 == count ? i : i + 1];
            slope = (after.value - before.value) / (after.time - before.time);
        }
        _keys[i].inTangent = slope;
        _keys[i].outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // Written as a negation so that a NaN time also returns the first value.
    if (!(time > _keys.front().time)) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // First key after time; front < time < back, so both neighbours exist.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Must come before the blend, where an infinite tangent times a zero weight would give NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // At u = 0 the Hermite basis reduces to a.value exactly.
    float span = b.time - a.time;
    float u = (time - a.time) / span;
    float u2 = u * u;
    float u3 = u2 * u;
    float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    float h10 = u3 - 2.0f * u2 + u;
    float h01 = -2.0f * u3 + 3.0f * u2;
    float h11 = u3 - u2;
    // Tangents are slopes per unit of time while u runs from 0 to 1, so span rescales them.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
