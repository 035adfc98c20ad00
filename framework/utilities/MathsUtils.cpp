/*
 * Linear mapping between two ranges in a single expression.
 */
#include "framework/utilities/MathsUtils.hpp"

namespace Tolver {

float MathsUtils::Remap(float source, float sourceFrom, float sourceTo, float targetFrom,
                        float targetTo) {
    // sourceFrom and sourceTo must differ. Mapping 5 from [0, 10] onto [100, 200] gives 5 * 100 /
    // 10 + 100 = 150.
    return (source - sourceFrom) * (targetTo - targetFrom) / (sourceTo - sourceFrom) + targetFrom;
}

}  // namespace Tolver
