#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Easing.hpp"
#include "engine/math/Vector3.hpp"

// An endless back-and-forth bob, started when the scene starts. A UI element bobs vertically
// only, by moveBy.y, blending with whatever else moves it. It runs on unscaled time, so it keeps
// moving on a paused screen.
class MoveLoop : public engine::Component {
public:
    bool isUi = false;
    engine::Vector3 moveBy;
    float duration = 0.25f;
    engine::Ease ease = engine::Ease::Linear;

    void OnStart() override;
};
