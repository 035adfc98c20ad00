/*
 * Sets the raw z to a fixed value after the Body stage, and only while enabled.
 */
#include "kit/camera/LockCameraZ.hpp"

void LockCameraZ::PostStage(engine::VirtualCamera& camera, engine::CameraStage stage,
                            engine::CameraState& state, float deltaTime) {
    (void)camera;
    (void)deltaTime;
    if (stage == engine::CameraStage::Body && enabled()) state.rawPosition.z = m_ZPosition;
}
