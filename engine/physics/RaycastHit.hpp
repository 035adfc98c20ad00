#pragma once

#include "engine/math/Vector3.hpp"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sphere cast hit. The collider pointer is good for the current frame; keep a
// Ref<Collider> to hold on to it longer.
struct RaycastHit {
    Collider* collider = nullptr;
    // On the hit collider's surface.
    Vector3 point;
    // The collider's outward surface normal at the point.
    Vector3 normal;
    // How far the ray (the swept sphere's center) travelled to the hit.
    float distance = 0.0f;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
