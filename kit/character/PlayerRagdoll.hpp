#pragma once

#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

// Turns the animated character into a ragdoll of its jointed parts.
class PlayerRagdoll : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;

    void OnStart() override;
    // Set-up check: fills what is empty from this object and its children.
    void OnValidate();
    void GetReferences();
    void SetDead();

private:
    void GatherParents();

    std::vector<engine::Ref<engine::Collider>> _parentColliders;
    std::vector<engine::Ref<engine::Rigidbody>> _parentRbs;
};
