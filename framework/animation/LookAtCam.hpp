#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Camera.hpp"

namespace TopDown::General {

// Turns its object smoothly towards the main camera every frame.
class LookAtCam : public engine::Component {
public:
    float rotationSpeed = 20.0f;

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Quaternion _targetRot = engine::Quaternion::Identity();
};

}  // namespace TopDown::General
