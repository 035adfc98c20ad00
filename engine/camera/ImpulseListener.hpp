#pragma once

#include "engine/camera/VirtualCamera.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// Shakes a camera with the impulses it hears. On a virtual camera it adds the offset at the noise
// stage (so a blend carries the shake of each camera); on the camera director's object the
// director adds it to the final pose.
class ImpulseListener : public VirtualCameraExtension {
public:
    // Channels heard (see ImpulseDefinition::channel).
    int channelMask = ~0;
    float gain = 1.0f;

    // The offset at the current frame's time.
    Vector3 CurrentOffset() const;
    void PostStage(VirtualCamera& camera, CameraStage stage, CameraState& state,
                   float deltaTime) override;
};

}  // namespace engine
