/*
 * Every new value, from code or pointer, passes through one clamp-and-compare step that updates
 * the visuals only on a real change. A press or drag becomes a fraction of the track, is flipped
 * for reversed directions and then sets the value. Drawing goes the other way, from the stored
 * value to the anchors of fill and handle.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

void Slider::OnEnable() {
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    // std::clamp needs its low bound no greater than its high one, and minValue may be the larger.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float clamped = std::clamp(value, low, high);
    if (wholeNumbers) clamped = std::round(clamped);
    return clamped;
}

bool Slider::Set(float value) {
    const float clamped = ClampValue(value);
    // Compared after clamping: in a 0 to 1 range already at 1, setting 5 changes nothing.
    if (clamped == _value) return false;
    _value = clamped;
    UpdateVisuals();
    return true;
}

void Slider::SetValue(float value) {
    if (Set(value)) OnValueChanged.Raise(_value);
}

void Slider::SetValueSilently(float value) {
    Set(value);
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero. A range from 10 down to 0 works: 8 gives -2 / -10 = 0.2.
    return maxValue == minValue ? 0.0f : (_value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    // The range fields are public and can change after the value was stored, so the fraction may
    // fall outside 0 to 1.
    const float n = Clamp01(normalizedValue());
    const int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 anchorMin = Vector2::zero();
        Vector2 anchorMax = Vector2::one();
        auto* image = fill->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled)
            image->fillAmount = n;
        else if (reversed())
            At(anchorMin, a) = 1.0f - n;
        else
            At(anchorMax, a) = n;
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 anchorMin = Vector2::zero();
        Vector2 anchorMax = Vector2::one();
        // Equal anchors pin the handle to a point on the axis: reversed, 0.25 lands at 0.75.
        At(anchorMin, a) = At(anchorMax, a) = reversed() ? 1.0f - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect.Get()) area = handle->parentRect();
    if (!area)
        if (RectTransform* fill = fillRect.Get()) area = fill->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !area->ScreenPointToLocalPoint(data.position, local)) return;
    const Rect r = area->rect();
    const float length = axis() == 0 ? r.width : r.height;
    // Written as a negation so that a NaN length is turned away as well as zero.
    if (!(length > 0.0f)) return;
    const float along = axis() == 0 ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    const float n = Clamp01(along);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsUsable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsUsable()) UpdateDrag(data);
}

void Slider::OnPressBeforeDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

}  // namespace engine
