/*
 * Scales the summed impulses on the heard channels by the gain and adds them to the position
 * correction at the Noise stage, so the shake stays out of the raw pose.
 */
#include "engine/camera/ImpulseListener.hpp"

#include "engine/camera/ImpulseManager.hpp"

namespace engine {

Vector3 ImpulseListener::CurrentOffset() const {
    return ImpulseManager::Current().OffsetAt(channelMask) * gain;
}

void ImpulseListener::PostStage(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                float deltaTime) {
    (void)camera;
    (void)deltaTime;
    if (stage == CameraStage::Noise) state.positionCorrection += CurrentOffset();
}

}  // namespace engine
