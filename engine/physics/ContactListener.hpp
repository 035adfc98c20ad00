#pragma once

#include "engine/math/Vector3.hpp"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// Two solid colliders touching, as seen from one of them ("this").
struct Collision {
    // The other collider, its object and its rigidbody (null when it has none).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Collider* thisCollider = nullptr;
    // A point between the two surfaces (approximate for two boxes).
    Vector3 point;
    // Unit direction from the other collider towards this one.
    Vector3 normal;
    // How deep the shapes overlap; 0 when they only touch. An exit carries the last contact.
    float penetration = 0.0f;

    SceneObject& sceneObject() const;
};

// Implemented by components that want to hear about contacts of the colliders on their object
// (and, on a rigidbody's object, of the colliders attached to that body):
//   class Sensor : public engine::Component, public engine::ContactListener { ... };
// The references are good for the duration of the call; keep a Ref<Collider> to hold on.
class ContactListener {
public:
    virtual ~ContactListener() = default;

    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
};

}  // namespace engine
