#pragma once

#include "engine/camera/VirtualCamera.hpp"

// Pins the camera's x after its positioning stage.
class LockCameraX : public engine::VirtualCameraExtension {
public:
    float m_XPosition = 0.0f;

    void PostStage(engine::VirtualCamera& camera, engine::CameraStage stage,
                   engine::CameraState& state, float deltaTime) override;
};
