/*
 * Records pointer events in two flags and works out the selection state from them on each request,
 * so a change of interactability shows without any notification.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Selectable::OnCreate() {
    if (!GetComponent<RectTransform>()) sceneObject().AddComponent<RectTransform>();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Forgotten here so the control does not come back highlighted or pressed from earlier events.
    _pointerInside = false;
    _pointerDown = false;
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Effective(sceneObject()).interactable;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Pressed is tested before Highlighted because both flags are usually set during a press; a
    // press also outlasts the pointer leaving.
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    (void)data;
    if (IsUsable()) _pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    (void)data;
    // Unconditional, so a control made unusable during a press is still released.
    _pointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData& data) {
    (void)data;
    _pointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData& data) {
    (void)data;
    _pointerInside = false;
}

}  // namespace engine
