/*
 * Tabulates an exponentially falling percentage with a floor; the table and the single-level query
 * share one curve.
 */
#include "meta/progress/CostCalculatorExpDecaying.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Level 1 makes the exponent 0 and so returns the initial value itself.
float Curve(float initial, float decay, double level) {
    return static_cast<float>(static_cast<double>(initial) *
                              std::exp(-(level - 1.0) * static_cast<double>(decay)));
}

}  // namespace

std::vector<LevelCost> CostCalculatorExpDecaying::GetLevelCosts(LevelRange levels) const {
    std::vector<LevelCost> table;
    // The 64-bit counter lets a range end at the largest int without overflowing on the last
    // increment.
    for (std::int64_t level = levels.first; level <= levels.last; ++level) {
        const float value =
            Curve(initialPercentageDecay, decayConstant, static_cast<double>(level));
        // A NaN from the curve is not a price either: the limit stands in for it.
        table.emplace_back(static_cast<int>(level),
                           std::isnan(value) ? lowerLimit : std::max(lowerLimit, value));
    }
    return table;
}

float CostCalculatorExpDecaying::CalculatePercentageIncrease(int level) const {
    return Curve(initialPercentageDecay, decayConstant, static_cast<double>(level));
}
