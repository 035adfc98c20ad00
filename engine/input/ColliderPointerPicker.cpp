/*
 * Serves as the input's world pointer picker between enable and disable, turning a screen point
 * into a ray from the first camera found and returning the object of the collider it hits.
 */
#include "engine/input/ColliderPointerPicker.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

void ColliderPointerPicker::OnEnable() {
    Input::SetWorldPointerPicker(this);
}

void ColliderPointerPicker::OnDisable() {
    // Another picker may have taken the slot since, so only this object's own registration is
    // cleared. The application is checked first because Input is reached through it.
    if (Application::HasCurrent() && Input::worldPointerPicker() == this)
        Input::SetWorldPointerPicker(nullptr);
}

SceneObject* ColliderPointerPicker::Pick(Vector2 screenPoint) {
    const Camera* view = camera.Get();
    if (!view) view = GetComponent<Camera>();
    if (!view) view = Camera::main();
    if (!view) return nullptr;
    const Ray ray = view->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    const auto hit = Physics::Raycast(ray.origin, ray.direction, maxDistance, layerMask);
    return hit && hit->collider ? &hit->collider->sceneObject() : nullptr;
}

}  // namespace engine
