#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"

// Keeps to a bone: its rotation, and its position at the world offset it started with.
class FollowBone : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Vector3 _posOffset;
};
