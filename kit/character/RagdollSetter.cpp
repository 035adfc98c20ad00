/*
 * Pushes the component's settings onto the physics parts found on this object and its children.
 * Each operation searches the hierarchy anew, so parts added since the last call are included and
 * nothing is cached between calls.
 */
#include "kit/character/RagdollSetter.hpp"

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PointJoint.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "framework/utilities/NumberFormat.hpp"

namespace {

template <class T>
std::vector<T*> All(const engine::Component& self) {
    std::vector<T*> found;
    self.GetComponentsInChildren<T>(found, true);
    return found;
}

}  // namespace

void RagdollSetter::UpdateAll() {
    UpdateRigidBodies(true);
    UpdateColliders(true);
    UpdateJoints();
}

// Overwrites the values of each body found, including any tuned by hand; `log` affects the message
// alone.
void RagdollSetter::UpdateRigidBodies(bool log) {
    for (engine::Rigidbody* body : All<engine::Rigidbody>(*this)) {
        body->linearDamping = drag;
        body->angularDamping = angularDrag;
        body->isKinematic = isKinematic;
    }
    if (log) engine::Log::Info("Rigidbody Updated!");
}

void RagdollSetter::UpdateColliders(bool log) {
    for (engine::Collider* collider : All<engine::Collider>(*this)) collider->isTrigger = isTrigger;
    if (log) engine::Log::Info("Colliders Updated!");
}

void RagdollSetter::UpdateJoints() {
    for (engine::PointJoint* joint : All<engine::PointJoint>(*this)) {
        joint->projectionEnabled = enableProjection;
        joint->preprocessingEnabled = enablePreprocessing;
    }
    engine::Log::Info("Joints Updated!");
}

// The factor applies to the present mass, so calls compound: 2 twice turns a mass of 3 into 12,
// and 0.5 undoes one doubling. A factor of 0 cannot be undone this way.
void RagdollSetter::ChangeMasses(float factor) {
    for (engine::Rigidbody* body : All<engine::Rigidbody>(*this)) body->mass *= factor;
    engine::Log::Info("Rigidbody Mass Updated By factor " + FormatShortest(factor));
}

void RagdollSetter::DeleteAll() {
    // Switched off at once, so none takes part in the next step; freed at the frame's end.
    const auto remove = [](engine::Component* component) {
        component->SetEnabled(false);
        engine::Destroy(component);
    };
    // Joints go first because they depend on the bodies they connect.
    for (engine::PointJoint* joint : All<engine::PointJoint>(*this)) remove(joint);
    for (engine::Collider* collider : All<engine::Collider>(*this)) remove(collider);
    for (engine::Rigidbody* body : All<engine::Rigidbody>(*this)) remove(body);
}
