#include "engine/ui/Slider.hpp"

#include <algorithm>

namespace engine {

void Slider::SetValue(float value) {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = std::clamp(value, low, high);
    if (clamped == _value) return;
    _value = clamped;
    OnValueChanged.Raise(_value);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (_value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

}  // namespace engine
