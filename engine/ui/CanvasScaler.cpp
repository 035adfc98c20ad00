/*
 * Turns the scaler's settings and the current screen size into one factor, keeping the last result
 * until the screen or a setting behind it changes.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <cmath>

#include "engine/core/Application.hpp"
#include "engine/math/MathUtil.hpp"

namespace engine {

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // The negated comparisons send NaN to 1 as well, not just zero and negative sizes.
    if (!(referenceResolution.get().x > 0.0f) || !(referenceResolution.get().y > 0.0f)) return 1.0f;
    const FollowedScreen now{Screen::width(), Screen::height(), referenceResolution,
                             matchWidthOrHeight};
    if (_followedFactor > 0.0f && now == _followed) return _followedFactor;
    const float logWidth = std::log2(static_cast<float>(now.width) / referenceResolution.get().x);
    const float logHeight = std::log2(static_cast<float>(now.height) / referenceResolution.get().y);
    _followed = now;
    // With twice the reference width, the reference height and a match of 0.5, the logs 1 and 0
    // blend to 0.5, giving about 1.41.
    _followedFactor = std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
    return _followedFactor;
}

}  // namespace engine
