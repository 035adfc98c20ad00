/*
 * Pointer and code clicks share one usability check and one state change, which keeps the check
 * graphic in step.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"

namespace engine {

void Toggle::OnEnable() {
    ShowState();
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    // Shown before the event, so listeners find the graphic already updated.
    ShowState();
    OnValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnSilently(bool on) {
    _isOn = on;
    ShowState();
}

void Toggle::OnPointerClick(PointerEventData& data) {
    (void)data;
    Click();
}

bool Toggle::Click() {
    if (!IsUsable()) return false;
    SetIsOn(!_isOn);
    return true;
}

void Toggle::ShowState() {
    if (Graphic* check = graphic.Get()) check->SetEnabled(_isOn);
}

}  // namespace engine
