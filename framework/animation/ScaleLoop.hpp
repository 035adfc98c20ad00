#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Easing.hpp"
#include "engine/math/Vector3.hpp"

// An endless pulse from the scale at scene start to that scale plus scaleAdd and back, on
// unscaled time.
class ScaleLoop : public engine::Component {
public:
    engine::Vector3 scaleAdd;
    float duration = 0.25f;
    engine::Ease ease = engine::Ease::Linear;

    void OnStart() override;
};
