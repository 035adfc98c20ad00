#pragma once

#include "engine/camera/VirtualCamera.hpp"

// Pins the camera's z after its positioning stage.
class LockCameraZ : public engine::VirtualCameraExtension {
public:
    float m_ZPosition = 10.0f;

    void PostStage(engine::VirtualCamera& camera, engine::CameraStage stage,
                   engine::CameraState& state, float deltaTime) override;
};
