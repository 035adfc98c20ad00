#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

// Drifts its object at a constant velocity.
class DemoMover : public engine::Component {
public:
    // Editor-set, units per second.
    engine::Vector3 moveVector;

    void OnUpdate() override;
};
