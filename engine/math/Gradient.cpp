#include "engine/math/Gradient.hpp"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Value of sorted keys at t: Blend lerps the two keys around t, Fixed takes the first key at or
// after t. Past the last key (or before the first) the end key holds.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    auto next = std::lower_bound(keys.begin(), keys.end(), t,
                                 [](const Key& key, float time) { return key.time < time; });
    if (next == keys.end()) return get(keys.back());
    if (next == keys.begin() || mode == GradientMode::Fixed) return get(*next);
    auto previous = next - 1;
    // previous->time < t <= next->time, so the span is positive.
    float u = (t - previous->time) / (next->time - previous->time);
    Value from = get(*previous);
    Value to = get(*next);
    return from + (to - from) * u;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode gradientMode)
    : mode(gradientMode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Keys mostly come in order already, and the sort would take a buffer even then.
    if (!std::is_sorted(_colorKeys.begin(), _colorKeys.end(), byTime))
        std::stable_sort(_colorKeys.begin(), _colorKeys.end(), byTime);
    if (!std::is_sorted(_alphaKeys.begin(), _alphaKeys.end(), byTime))
        std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(), byTime);
}

void Gradient::SetEnds(Color start, Color end) {
    _colorKeys.assign({{start, 0.0f}, {end, 1.0f}});
    _alphaKeys.assign({{start.a, 0.0f}, {end.a, 1.0f}});
}

Color Gradient::Evaluate(float t) const {
    t = Clamp01(t);
    Color rgb = Sample(_colorKeys, t, mode, Color::white(),
                       [](const GradientColorKey& key) { return key.color; });
    float alpha =
        Sample(_alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
