#pragma once

namespace Tolver {

class MathsUtils {
public:
    MathsUtils() = delete;

    // Maps source from the range [sourceFrom, sourceTo] onto [targetFrom, targetTo], linearly
    // and without clamping.
    static float Remap(float source, float sourceFrom, float sourceTo, float targetFrom,
                       float targetTo);
};

}  // namespace Tolver
