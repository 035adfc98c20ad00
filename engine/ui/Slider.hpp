#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class RectTransform;

// A slider's value within its range. Setting the value clamps it and tells listeners when it
// changes. The fill rectangle (or a filled image on it) and the handle follow the value; while
// usable, a press or drag on the slider's area sets the value at the pointer, from the first
// movement on.
class Slider : public Selectable, public DragHandler, public PressBeforeDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> OnValueChanged;

    void OnEnable() override;

    float value() const { return _value; }
    void SetValue(float value);
    void SetValueSilently(float value);
    // The value placed in the range, 0 to 1.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPressBeforeDrag(PointerEventData& data) override;

private:
    float ClampValue(float value) const;
    // False when the value did not change.
    bool Set(float value);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }

    float _value = 0.0f;
};

}  // namespace engine
