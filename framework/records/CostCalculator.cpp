/*
 * Fills cost tables level by level: two formulas grow from their own baseCost, and two reshape the
 * table of another calculator. The relative ones fetch that table through SourceTable, which uses
 * the caller's _evaluating flag to stop a chain that returns to its start. Computed costs pass
 * through LevelCost::CeilToWhole, and the level counters are 64-bit so that a range ending at
 * int's maximum still terminates.
 */
#include "framework/records/CostCalculator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.hpp"

namespace {

// The cost of the row at that level, 0 when the table has none.
float CostAt(const std::vector<LevelCost>& table, std::int64_t level) {
    // The 64-bit level lets an offset lookup beyond int range simply find no row and cost 0.
    for (const LevelCost& row : table)
        if (row.level == level) return row.cost;
    return 0.0f;
}

// first + offset in int range; level ranges at the ends of int must not overflow.
int ShiftedLevel(int level, std::int64_t offset) {
    const std::int64_t shifted = static_cast<std::int64_t>(level) + offset;
    return static_cast<int>(std::clamp<std::int64_t>(shifted, std::numeric_limits<int>::lowest(),
                                                     std::numeric_limits<int>::max()));
}

// The source table for a relative formula, or nothing (logged) when it cannot be had.
bool SourceTable(const CostCalculator& self, const CostCalculator* source, bool& evaluating,
                 LevelRange levels, int levelOffset, std::vector<LevelCost>& out) {
    if (!source) {
        engine::Log::Error("Cost calculator " + self.name + " has no source calculator.");
        return false;
    }
    if (evaluating) {
        engine::Log::Error("Cost calculator " + self.name +
                           " has a chain of sources that leads back to it.");
        return false;
    }
    evaluating = true;
    // The range is widened at its end to cover the shifted lookups: levels 1 to 20 with offset 14
    // ask for 1 to 34. If the chain loops back during this call, the inner request finds the flag
    // set and gets an empty table.
    out = source->GetLevelCosts({levels.first, ShiftedLevel(levels.last, levelOffset)});
    evaluating = false;
    return true;
}

}  // namespace

std::vector<LevelCost> CostCalculatorExponential::GetLevelCosts(LevelRange levels) const {
    std::vector<LevelCost> table;
    // This row is added even when last lies below first, so the table is never empty, unlike those
    // of the relative formulas.
    table.emplace_back(levels.first, baseCost);
    for (std::int64_t i = std::int64_t{levels.first} + 1; i <= levels.last; ++i) {
        // The exponent takes the level itself, not its distance from the first. With 20 and 0.2,
        // level 2 costs 20 * e^0.4 = 29.8, stored as 30.
        const float cost = baseCost * std::exp(friction * static_cast<float>(i));
        table.emplace_back(static_cast<int>(i), LevelCost::CeilToWhole(cost));
    }
    return table;
}

std::vector<LevelCost> CostCalculatorSoftStart::GetLevelCosts(LevelRange levels) const {
    std::vector<LevelCost> table;
    table.emplace_back(levels.first, baseCost);
    float running = baseCost;
    for (std::int64_t i = std::int64_t{levels.first} + 1; i <= levels.last; ++i) {
        // The rounded sum is carried on, so rounding accumulates. With 20 and 0.2 from level 1,
        // level 2 is 20 + 20^0.4 = 23.3, stored as 24, and level 3 is 24 + 20^0.6 = 30.03, stored
        // as 31.
        running =
            LevelCost::CeilToWhole(running + std::pow(baseCost, friction * static_cast<float>(i)));
        table.emplace_back(static_cast<int>(i), running);
    }
    return table;
}

std::vector<LevelCost> CostCalculatorRelativeLinear::GetLevelCosts(LevelRange levels) const {
    std::vector<LevelCost> table;
    if (levels.last < levels.first) return table;
    std::vector<LevelCost> source;
    if (!SourceTable(*this, this->source, _evaluating, levels, levelOffset, source)) return table;
    // With offset 14, level 1 takes the source's cost at level 14 and level 2 that at 15.
    for (std::int64_t i = levels.first; i <= levels.last; ++i)
        table.emplace_back(static_cast<int>(i),
                           LevelCost::CeilToWhole(CostAt(source, i + levelOffset - 1)));
    return table;
}

std::vector<LevelCost> CostCalculatorRelativeHyper::GetLevelCosts(LevelRange levels) const {
    std::vector<LevelCost> table;
    if (levels.last < levels.first) return table;
    std::vector<LevelCost> source;
    if (!SourceTable(*this, this->source, _evaluating, levels, levelOffset, source)) return table;
    float cost = LevelCost::CeilToWhole(CostAt(source, levelOffset));
    for (std::int64_t i = levels.first; i <= levels.last; ++i) {
        const float shifted = LevelCost::CeilToWhole(CostAt(source, i + levelOffset - 1));
        // The first row already includes one step of growth. If the source costs 100 at level 14,
        // then offset 14 and friction 0.5 give level 1 a cost of 100 + 10 = 110.
        cost = LevelCost::CeilToWhole(cost + std::pow(shifted, friction));
        table.emplace_back(static_cast<int>(i), cost);
    }
    return table;
}
