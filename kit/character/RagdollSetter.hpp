#pragma once

#include "engine/core/Component.hpp"

// Prepares a ragdoll's parts on this object and below: bodies, colliders, joints and masses.
class RagdollSetter : public engine::Component {
public:
    bool isTrigger = false;
    bool isKinematic = false;
    bool enableProjection = false;
    bool enablePreprocessing = false;
    float drag = 0.3f;
    float angularDrag = 0.3f;

    void UpdateAll();
    void UpdateRigidBodies(bool log);
    void UpdateColliders(bool log);
    void UpdateJoints();
    void ChangeMasses(float factor);
    // Joints, then colliders, then bodies, at once.
    void DeleteAll();
};
