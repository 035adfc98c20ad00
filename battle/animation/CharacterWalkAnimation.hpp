#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

// A body-and-hands walk loop for a 2D character: the body rocks, bobs and bounces while both
// hands swing, forever on game time. The moves add to any other movement of the same parts.
class CharacterWalkAnimation : public engine::Component {
public:
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightHand;
    float tiltAngle = 10.0f;
    float bodyMoveDistance = 0.2f;
    float handMoveDistance = 0.2f;
    float animationDuration = 0.5f;
    engine::Vector3 bounceScaleFactor{1.2f, 0.8f, 1.0f};

    void OnStart() override;

    // Missing parts are left out.
    void StartWalkingAnimation();

private:
    engine::Vector3 _initBodyScale = engine::Vector3::one();
};
