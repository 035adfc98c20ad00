/*
 * Ties a collider's life to the physics world and answers queries against this one shape. Enabling
 * registers it with the world, disabling unregisters it and destruction has the world forget it.
 * The queries build the shape anew from the transform, so they do not wait for the world to catch
 * up.
 */
#include "engine/physics/Collider.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    for (SceneObject* object = &sceneObject(); object; object = object->parentObject()) {
        // A disabled body does not end the search; a parent further up can still be the one
        // attached.
        if (Rigidbody* body = object->GetComponent<Rigidbody>(); body && body->enabledInHierarchy())
            return body;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    return geometry::BoundsOf(worldShape()).ToBounds();
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    return geometry::ClosestPoint(worldShape(), point);
}

std::optional<RaycastHit> Collider::Raycast(Vector3 origin, Vector3 direction,
                                            float maxDistance) const {
    const Vector3 unit = direction.Normalized();
    // A zero direction has no ray, and the negated comparison also turns away a NaN distance.
    if (unit == Vector3::zero() || !(maxDistance >= 0.0f)) return std::nullopt;
    ShapeHit hit;
    if (!geometry::Cast(worldShape(), origin, unit, 0.0f, maxDistance, hit)) return std::nullopt;
    return RaycastHit{const_cast<Collider*>(this), hit.point, hit.normal, hit.distance};
}

void Collider::OnEnable() {
    Component::OnEnable();
    ValidateSize();
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Register(*this);
}

void Collider::OnDisable() {
    Component::OnDisable();
    if (_world) _world->Unregister(*this);
}

void Collider::OnDestroy() {
    Component::OnDestroy();
    if (_world) _world->Forget(*this);
}

void Collider::NoteSettingChange() {
    // Without a proxy the world has no entry to mark as stale.
    if (_world && _proxy != kNoProxy) _world->MarkStale(_proxy);
}

void Collider::WarnNegative(const char* what) const {
    Log::Warning(std::string("Collider on '") + name() + "' has a negative " + what +
                 "; it counts as 0.");
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

SceneObject& Collision::sceneObject() const {
    // Needs collider to be set, unlike the RaycastHit accessors, which answer null without one.
    return collider->sceneObject();
}

}  // namespace engine
