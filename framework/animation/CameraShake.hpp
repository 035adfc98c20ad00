#pragma once

#include "engine/camera/ImpulseSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace QuarNel::Feel {

// Shakes the camera through the rig's impulse source; the impulse's shape and length are the
// source's own set-up.
class CameraShake : public engine::Component {
public:
    engine::Ref<engine::ImpulseSource> impulseSource;
    float defaultIntensity = 1.0f;
    // Kept for callers; the impulse source decides how long a shake lasts.
    float defaultDuration = 0.5f;

    void ShakeCamera() { ShakeCamera(defaultIntensity, defaultDuration); }
    // The intensity becomes the amplitude gain of the next impulse.
    void ShakeCamera(float intensity, float duration);
    // The editor's check of the set-up.
    void OnValidate() const;
};

}  // namespace QuarNel::Feel
