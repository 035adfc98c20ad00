#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Marks an object as a body that takes part in contacts: colliders on its object and below
// (down to the next body) attach to it. Nothing is simulated; game code moves the transform.
// A trigger contact needs a rigidbody on one side; a collision contact needs a non-kinematic
// one on one side. Counts while active and enabled.
class Rigidbody final : public Component {
public:
    bool isKinematic = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
