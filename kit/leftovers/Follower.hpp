#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"

// Follows an object at the offset it started with, turned as it is plus rotOffset.
class Follower : public engine::Component {
public:
    engine::Ref<engine::Transform> toFollow;
    // Degrees.
    engine::Vector3 rotOffset{90.0f, 0.0f, 0.0f};

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Vector3 _offset;
};
