/*
 * Select and Deselect swap the icon and set a target size, which OnUpdate then approaches frame by
 * frame.
 */
#include "meta/tabs/TabbedMenuButton.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

void TabbedMenuButton::OnCreate() {
    Component::OnCreate();
    _image = GetComponent<engine::Image>();
    _rectTransform = GetComponent<engine::RectTransform>();
    if (_rectTransform) _initialSizeDelta = _rectTransform->sizeDelta();
    _selectedSizeDelta = _initialSizeDelta;
    _targetSizeDelta = _initialSizeDelta;
}

void TabbedMenuButton::OnUpdate() {
    engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    // A frame of 0.1 s covers half of the remaining way; the clamp keeps frames longer than 0.2 s
    // from overshooting.
    const float t = std::clamp(engine::Time::deltaTime() * kResizeRate, 0.0f, 1.0f);
    rect->SetSizeDelta(rect->sizeDelta() + (_targetSizeDelta - rect->sizeDelta()) * t);
}

void TabbedMenuButton::Select() {
    _targetSizeDelta = _selectedSizeDelta;
    if (_image) _image->sprite = buttonSelectedIcon;
}

void TabbedMenuButton::Deselect() {
    _targetSizeDelta = _initialSizeDelta;
    if (_image) _image->sprite = buttonNormalIcon;
}

// Built on the initial size, so repeated calls do not add up. A button already selected takes the
// new height at its next Select.
void TabbedMenuButton::SetHeightIncrease(float value) {
    _selectedSizeDelta = {_initialSizeDelta.x, _initialSizeDelta.y + value};
}
