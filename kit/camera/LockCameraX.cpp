/*
 * Overwrites the raw x after the Body stage while enabled; other stages and axes pass unchanged.
 */
#include "kit/camera/LockCameraX.hpp"

void LockCameraX::PostStage(engine::VirtualCamera& camera, engine::CameraStage stage,
                            engine::CameraState& state, float deltaTime) {
    (void)camera;
    (void)deltaTime;
    if (stage == engine::CameraStage::Body && enabled()) state.rawPosition.x = m_XPosition;
}
