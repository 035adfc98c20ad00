#pragma once

#include <functional>

namespace Veskar::Utils {

// Progress curves for CustomObservable::Tween: each maps a progress f in 0..1 to a value.
class LerpCurves {
public:
    LerpCurves() = delete;

    // (2f)^p / 2 up to the middle, then the mirror image: 0 at 0, 0.5 at 0.5, 1 at 1.
    static std::function<float(float)> EaseInOut(float power);
    // c + m * (1 - (1 - f)^p): rises from c to c + m, fast first.
    static std::function<float(float)> EaseOut(float constant, float multiplier, float power);
    // c + m * f^p: rises from c to c + m, slow first.
    static std::function<float(float)> EaseIn(float constant, float multiplier, float power);
};

}  // namespace Veskar::Utils
