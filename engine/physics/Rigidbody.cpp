#include "engine/physics/Rigidbody.hpp"

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

void Rigidbody::OnEnable() {
    Component::OnEnable();
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->OnBodyChanged(*this);
}

void Rigidbody::OnDisable() {
    Component::OnDisable();
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->OnBodyChanged(*this);
}

}  // namespace engine
