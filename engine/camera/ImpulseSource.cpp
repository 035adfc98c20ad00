#include "engine/camera/ImpulseSource.hpp"

#include "engine/camera/ImpulseManager.hpp"

namespace engine {

void ImpulseSource::GenerateImpulse() {
    GenerateImpulse(defaultVelocity);
}

void ImpulseSource::GenerateImpulse(Vector3 velocity) {
    ImpulseManager::Current().Raise(impulseDefinition, velocity);
}

void ImpulseSource::GenerateImpulseWithForce(float force) {
    GenerateImpulse(defaultVelocity * force);
}

}  // namespace engine
