#include "framework/animation/LerpCurves.hpp"

#include <cmath>

namespace Veskar::Utils {

std::function<float(float)> LerpCurves::EaseInOut(float power) {
    return [power](float f) {
        if (f < 0.5f) return std::pow(2.0f * f, power) / 2.0f;
        return 0.5f + (1.0f - std::pow(1.0f - 2.0f * (f - 0.5f), power)) / 2.0f;
    };
}

std::function<float(float)> LerpCurves::EaseOut(float constant, float multiplier, float power) {
    // The mirror of EaseIn, so it rises too: 1 - f^p would run from c + m back down to c.
    return [constant, multiplier, power](float f) {
        return constant + multiplier * (1.0f - std::pow(1.0f - f, power));
    };
}

std::function<float(float)> LerpCurves::EaseIn(float constant, float multiplier, float power) {
    return [constant, multiplier, power](float f) {
        return constant + multiplier * std::pow(f, power);
    };
}

}  // namespace Veskar::Utils
