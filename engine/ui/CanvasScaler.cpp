#include "engine/ui/CanvasScaler.hpp"

#include <cmath>

#include "engine/core/Application.hpp"
#include "engine/math/MathUtil.hpp"

namespace engine {

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
}

}  // namespace engine
