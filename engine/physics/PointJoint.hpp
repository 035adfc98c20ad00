#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Rigidbody;

// Holds a point of this object's body to a point of another body, or of the world when no
// body is connected: the two anchors are kept together, the bodies turn freely about them.
// The two bodies of a joint do not collide with each other. Solved each physics step after
// the contacts; counts while active and enabled and while its object has a body.
class PointJoint final : public Component {
public:
    // In this object's local space.
    Vector3 anchor;
    // In the connected body's local space, or the world's when there is none.
    Vector3 connectedAnchor;
    // When the anchors end a step further apart than projectionDistance, the bodies are put
    // back so that they meet.
    bool projectionEnabled = false;
    float projectionDistance = 0.1f;
    // A hint for solvers that pre-process constraints; this one solves them all the same.
    bool preprocessingEnabled = false;

    Rigidbody* connectedBody() const { return _connected.Get(); }
    void SetConnectedBody(Rigidbody* body);
    Rigidbody* body() const { return _body.Get(); }

    Vector3 WorldAnchor() const;
    Vector3 WorldConnectedAnchor() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void Attach();
    void Detach();

    Ref<Rigidbody> _body;
    Ref<Rigidbody> _connected;
    bool _attached = false;
    // A connected body that has gone leaves the joint holding nothing, not pinned to the world.
    bool _connectedSet = false;
};

}  // namespace engine
