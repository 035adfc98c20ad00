/*
 * Follows one pointer from press to release, turning its offset from the press point into a
 * deflection and ignoring other pointers meanwhile.
 */
#include "engine/ui/TouchStick.hpp"

namespace engine {

void TouchStick::OnPointerDown(PointerEventData& data) {
    if (_held) return;
    _held = true;
    _pointer = data.pointerId;
    _center = data.position;
    _amount = {};
}

void TouchStick::OnPressBeforeDrag(PointerEventData& data) {
    // Every movement counts, not only those past the drag threshold.
    data.useDragThreshold = false;
}

void TouchStick::OnDrag(PointerEventData& data) {
    if (!_held || data.pointerId != _pointer) return;
    Vector2 amount = radius > 0.0f ? (data.position - _center) / radius : Vector2{};
    // With radius 150, an offset of (300, 0) gives (2, 0), cut to (1, 0); shorter offsets keep
    // their length.
    if (amount.SqrMagnitude() > 1.0f) amount = amount.Normalized();
    _amount = amount;
    OnExecuted.Raise(*this, amount);
}

void TouchStick::OnPointerUp(PointerEventData& data) {
    if (!_held || data.pointerId != _pointer) return;
    _held = false;
    _amount = {};
}

void TouchStick::OnDisable() {
    Component::OnDisable();
    _held = false;
    _amount = {};
}

}  // namespace engine
