/*
 * The other two forms end in RaiseImpulse(velocity), which hands over the definition; a force of 2
 * turns the default velocity into (0, -2, 0).
 */
#include "engine/camera/ImpulseSource.hpp"

#include "engine/camera/ImpulseManager.hpp"

namespace engine {

void ImpulseSource::RaiseImpulse() {
    RaiseImpulse(defaultVelocity);
}

void ImpulseSource::RaiseImpulse(Vector3 velocity) {
    ImpulseManager::Current().Raise(impulseDefinition, velocity);
}

void ImpulseSource::RaiseScaledImpulse(float force) {
    RaiseImpulse(defaultVelocity * force);
}

}  // namespace engine
