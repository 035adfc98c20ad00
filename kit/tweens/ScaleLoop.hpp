#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Easing.hpp"
#include "engine/math/Vector3.hpp"

namespace Tolver {

// An endless pulse of the object's scale toward toScale and back.
class ScaleLoop : public engine::Component {
public:
    engine::Vector3 toScale{1.0f, 1.0f, 1.0f};
    float duration = 0.5f;
    engine::Ease ease = engine::Ease::Linear;
    bool useUnscaledTime = true;

    void OnStart() override;
};

}  // namespace Tolver
