#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"

// One star of a card's stack row: lit, dark, or blinking as the next level to earn.
class StarVisual : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.1f;
    static constexpr float kTargetAlpha = 0.5f;
    static constexpr float kBlinkLeg = 1.0f;

    // The filled star.
    engine::Ref<engine::Image> activeRenderer;

    void SetActive(bool on);
    void SetAsTarget();
};
