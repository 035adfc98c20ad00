/*
 * Registers a layout with the user interface while it is enabled, and reapplies it when it is
 * dirty or the digest of its inputs differs from the stored one.
 */
#include "engine/ui/LayoutController.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine {

void LayoutController::OnCreate() {
    if (!GetComponent<RectTransform>()) sceneObject().AddComponent<RectTransform>();
}

void LayoutController::OnEnable() {
    SetDirty();
    UISystem::Current().Add(*this);
}

void LayoutController::OnDisable() {
    // A parent's layout read this one's sizes.
    LayoutChanges::Note();
    // The application may already be gone when a component is disabled.
    if (Application::HasCurrent()) UISystem::Current().Remove(*this);
}

bool LayoutController::RefreshIfChanged() {
    if (!_dirty && LayoutInputs() == _inputs) return false;
    ApplyNow();
    return true;
}

void LayoutController::ApplyNow() {
    ApplyLayout();
    // Digested after applying, so the layout's own writes do not count as a change next time.
    _inputs = LayoutInputs();
    _dirty = false;
}

RectTransform* LayoutController::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace engine
