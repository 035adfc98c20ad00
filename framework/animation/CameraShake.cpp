#include "framework/animation/CameraShake.hpp"

#include "engine/core/Log.hpp"

namespace QuarNel::Feel {

void CameraShake::ShakeCamera(float intensity, float duration) {
    (void)duration;
    engine::ImpulseSource* source = impulseSource.Get();
    if (!source) {
        engine::Log::Warning("CameraShake: the impulse source is not assigned.");
        return;
    }
    // Each impulse copies the definition as it is now, so the gain scales this shake alone.
    source->impulseDefinition.amplitudeGain = intensity;
    source->RaiseImpulse();
}

void CameraShake::OnValidate() const {
    if (!impulseSource) engine::Log::Warning("CameraShake: the impulse source is not assigned.");
}

}  // namespace QuarNel::Feel
