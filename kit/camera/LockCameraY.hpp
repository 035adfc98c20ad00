#pragma once

#include "engine/camera/VirtualCamera.hpp"

// Pins the camera's y after its positioning stage.
class LockCameraY : public engine::VirtualCameraExtension {
public:
    float m_YPosition = 10.0f;

    void PostStage(engine::VirtualCamera& camera, engine::CameraStage stage,
                   engine::CameraState& state, float deltaTime) override;
};
