#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

// Pops a panel's elements in one after another: each grows from nothing with an elastic ease,
// element i starting PopupAnimationDelay x i seconds after the trigger.
class SequentialPopupAnimator : public engine::Component {
public:
    float PopupAnimationTime = 0.5f;
    float PopupAnimationDelay = 0.1f;
    std::vector<engine::Ref<engine::Transform>> SequentialElements;

    void TriggerAnimation();
};
