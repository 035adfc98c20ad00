/*
 * While enabled, replaces the raw y once the Body stage has run, leaving x and z alone.
 */
#include "kit/camera/LockCameraY.hpp"

void LockCameraY::PostStage(engine::VirtualCamera& camera, engine::CameraStage stage,
                            engine::CameraState& state, float deltaTime) {
    (void)camera;
    (void)deltaTime;
    if (stage == engine::CameraStage::Body && enabled()) state.rawPosition.y = m_YPosition;
}
