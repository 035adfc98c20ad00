/*
 * Gathers forces and torques into one sum per mode for the next physics step, and enters or leaves
 * the physics world as the component is switched on and off.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PointJoint.hpp"

namespace engine {

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // The modes stay in separate sums because each meets the mass and the step differently: with
    // mass 2 and a step of 0.02, a Force of 10 changes velocity by 0.1, an Impulse of 10 by 5.
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            break;
        case ForceMode::Acceleration:
            _acceleration += force;
            break;
        case ForceMode::Impulse:
            _impulse += force;
            break;
        case ForceMode::VelocityChange:
            _velocityChange += force;
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            _torque += torque;
            break;
        case ForceMode::Acceleration:
            _angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            _angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _angularVelocityChange += torque;
            break;
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform().position();
}

void Rigidbody::NoteSettingChange() {
    // With _world null nothing is told; OnEnable reports the body itself when it joins.
    if (_world) _world->OnBodyChanged(*this);
}

void Rigidbody::OnEnable() {
    Component::OnEnable();
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->OnBodyChanged(*this);
        world->AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
    Component::OnDisable();
    if (_world) _world->RemoveBody(*this);
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->OnBodyChanged(*this);
}

void Rigidbody::OnDestroy() {
    Component::OnDestroy();
    if (_world) _world->RemoveBody(*this);
}

}  // namespace engine
