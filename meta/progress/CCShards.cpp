/*
 * Builds shard prices: flat rows first, then prices that keep growing.
 */
#include "meta/progress/CCShards.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.hpp"

std::vector<LevelCost> CCShards::GetLevelCosts(LevelRange levels) const {
    std::vector<LevelCost> table;
    if (incrementSteps.empty()) {
        engine::Log::Error("Cost calculator " + name + " has no increment steps.");
        return table;
    }
    for (std::int64_t level = 0; level < startLevel; ++level)
        table.emplace_back(static_cast<int>(level), static_cast<float>(defaultValue));
    const std::int64_t lastStep = static_cast<std::int64_t>(incrementSteps.size()) - 1;
    std::int64_t cost = startingValue;
    for (std::int64_t level = startLevel; level <= levels.last; ++level) {
        table.emplace_back(static_cast<int>(level), LevelCost::CeilToWhole(cost));
        // Blocks count from startLevel: with 6, levels 6 to 15 use step 0 and 16 to 25 step 1. The
        // step is added after the row is written, so it first shows in the next level's price.
        const std::int64_t step = std::min((level - startLevel) / 10, lastStep);
        cost += incrementSteps[static_cast<std::size_t>(step)];
    }
    return table;
}
