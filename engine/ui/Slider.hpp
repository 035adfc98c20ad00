#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {

// A slider's value within its range. Setting the value clamps it and tells listeners when it
// changes.
class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    Event<float> OnValueChanged;

    float value() const { return _value; }
    void SetValue(float value);
    // The value placed in the range, 0 to 1.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

private:
    float _value = 0.0f;
};

}  // namespace engine
