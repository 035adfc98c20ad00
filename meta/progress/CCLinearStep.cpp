/*
 * Builds one price row per level, raising the price after each full block.
 */
#include "meta/progress/CCLinearStep.hpp"

#include <cstddef>
#include <cstdint>

std::vector<LevelCost> CCLinearStep::GetLevelCosts(LevelRange levels) const {
    std::vector<LevelCost> table;
    std::int64_t cost = startingValue;
    std::size_t step = 0;
    for (std::int64_t level = levels.first; level <= levels.last; ++level) {
        table.emplace_back(static_cast<int>(level), LevelCost::CeilToWhole(cost));
        // Blocks count from the range's first level: starting at 5 with blocks of 10, the first
        // increase reaches level 15.
        const std::int64_t count = level - levels.first + 1;
        if (stepIncreaseEvery > 0 && count % stepIncreaseEvery == 0 && step < incrementSteps.size())
            cost += incrementSteps[step++];
    }
    return table;
}
