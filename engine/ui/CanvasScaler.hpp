#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/LayoutSetting.hpp"

namespace engine {

// Chooses the scale factor of the root canvas on its object: fixed, or following the screen's
// size against a reference resolution (matching its width, its height or a blend of the two,
// blended in log space so that halving one side and doubling the other cancel out).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    // The root canvas's size, which layouts read, follows these.
    LayoutSetting<ScaleMode> uiScaleMode = ScaleMode::ConstantPixelSize;
    LayoutSetting<float> scaleFactor = 1.0f;
    LayoutSetting<Vector2> referenceResolution = Vector2{1080.0f, 1920.0f};
    // 0 follows the width, 1 the height.
    LayoutSetting<float> matchWidthOrHeight = 0.0f;

    void OnEnable() override { LayoutChanges::Note(); }
    void OnDisable() override { LayoutChanges::Note(); }

    // For the current Screen size; 1 when the reference resolution is not positive.
    float ComputeScaleFactor() const;

private:
    // The screen and settings the factor was last followed for, and the factor: every pass asks
    // for it, and the screen seldom changes.
    struct FollowedScreen {
        int width = 0;
        int height = 0;
        Vector2 referenceResolution;
        float matchWidthOrHeight = 0.0f;
        bool operator==(const FollowedScreen&) const = default;
    };
    mutable FollowedScreen _followed;
    mutable float _followedFactor = 0.0f;
};

}  // namespace engine
