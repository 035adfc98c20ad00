#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// Cubic Hermite spline through keys sorted by time. Outside the keys it holds the first
// or last value; an infinite tangent makes its segment a step (holds the left key's value).
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys keep their tangents.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends (zero tangents), an S between them.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    // Adds a key with smooth tangents (the slope between its neighbours, one-sided at the ends);
    // the smooth tangents of every such key are refreshed. Returns the key's index, or -1 (logged)
    // when a key already sits at that time.
    int AddKey(float time, float value);
    // Adds a key with its own tangents, which stay as given. Index or -1 as above.
    int AddKey(const Keyframe& key);
    // Out-of-range indices are logged and ignored. Smooth tangents are refreshed.
    void RemoveKey(int index);
    void ClearKeys();
    // Gives the key at `index` one tangent for both sides, blended from the slopes to its
    // neighbours by weight w: (1-w)*dl*sl + w*dr*sr over (1-w)*dl + w*dr, where sl, dl are
    // the slope and time span to the left key and sr, dr those to the right. w = 0 takes the
    // left slope, 1 the right one, 0.5 the slope between the neighbours (a smooth key's). An
    // end key takes its one slope. The key keeps these tangents from then on. Out-of-range
    // indices are logged and ignored; w is clamped to 0..1.
    void SmoothTangents(int index, float weight);

    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Number of keys.
    int Length() const { return static_cast<int>(_keys.size()); }

    // 0 without keys; the exact key value at a key's time.
    float Evaluate(float time) const;

private:
    int Insert(const Keyframe& key, bool smooth);
    void RefreshSmoothTangents();

    std::vector<Keyframe> _keys;
    // Per key: 1 when its tangents follow its neighbours.
    std::vector<std::uint8_t> _smooth;
};

}  // namespace engine
