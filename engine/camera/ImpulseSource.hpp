#pragma once

#include "engine/camera/ImpulseDefinition.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// Raises camera shakes: each impulse takes a copy of impulseDefinition as it is at that moment,
// so setting the amplitude gain first scales the next impulse only.
class ImpulseSource : public Component {
public:
    ImpulseDefinition impulseDefinition;
    Vector3 defaultVelocity{0.0f, -1.0f, 0.0f};

    // With defaultVelocity.
    void RaiseImpulse();
    void RaiseImpulse(Vector3 velocity);
    // defaultVelocity times force.
    void RaiseScaledImpulse(float force);
};

}  // namespace engine
