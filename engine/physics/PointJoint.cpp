/*
 * Ties a joint to the bodies it holds and to the physics world, and undoes it again: enabling
 * attaches, disabling or destroying detaches, and _attached keeps either from running twice in a
 * row.
 */
#include "engine/physics/PointJoint.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

namespace {

void Unlist(Rigidbody* body, PointJoint* joint, std::vector<PointJoint*>& list) {
    if (!body) return;
    std::erase(list, joint);
}

}  // namespace

void PointJoint::SetConnectedBody(Rigidbody* body) {
    const bool attached = _attached;
    // The old body must be unlisted before _connected changes, since Detach finds it through that
    // reference.
    if (attached) Detach();
    _connected = Ref<Rigidbody>(body);
    _connectedSet = body != nullptr;
    if (attached) Attach();
}

Vector3 PointJoint::WorldAnchor() const {
    return transform().TransformPoint(anchor);
}

Vector3 PointJoint::WorldConnectedAnchor() const {
    if (Rigidbody* other = _connected.Get())
        return other->transform().TransformPoint(connectedAnchor);
    return connectedAnchor;
}

void PointJoint::Attach() {
    if (_attached) return;
    Rigidbody* own = GetComponent<Rigidbody>();
    // _attached stays false here, so a later Detach has nothing to undo.
    if (!own) return;
    _body = Ref<Rigidbody>(own);
    own->_joints.push_back(this);
    // A joint connected to its own body is listed there once.
    if (Rigidbody* other = _connected.Get(); other && other != own) other->_joints.push_back(this);
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddJoint(*this);
    _attached = true;
}

void PointJoint::Detach() {
    if (!_attached) return;
    _attached = false;
    if (Rigidbody* own = _body.Get()) Unlist(own, this, own->_joints);
    if (Rigidbody* other = _connected.Get()) Unlist(other, this, other->_joints);
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveJoint(*this);
}

void PointJoint::OnEnable() {
    Component::OnEnable();
    Attach();
}

void PointJoint::OnDisable() {
    Component::OnDisable();
    Detach();
}

void PointJoint::OnDestroy() {
    Component::OnDestroy();
    // After OnDisable this finds _attached false and does nothing.
    Detach();
}

}  // namespace engine
