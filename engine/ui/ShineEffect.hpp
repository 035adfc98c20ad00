#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// A highlight that sweeps across the graphic on its object, once every `period` seconds, while
// the component is enabled. Headless builds keep only the state; the renderer reads it.
class ShineEffect : public Component {
public:
    float period = 2.0f;
    float sweepDuration = 0.5f;
};

}  // namespace engine
