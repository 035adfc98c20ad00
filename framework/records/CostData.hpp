#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.hpp"
#include "framework/records/CostCalculator.hpp"
#include "framework/records/LevelCost.hpp"

// The price of each level of an upgradeable thing (upgrade costs, shard costs, experience
// requirements), as a table of rows in level order.
class CostData {
public:
    std::string name;
    CostCalculator* calculator = nullptr;
    LevelRange levels{1, 20};
    // The table drawn as a curve, one key per row (time = level, value = cost).
    engine::AnimationCurve costPerLevelCurve;
    std::vector<LevelCost> levelCosts;
    // A cost at or below this marks a table whose generation overflowed.
    int brokenValue = -214748400;

    CostCalculator* Calculator() const { return calculator; }
    LevelRange Levels() const { return levels; }
    const engine::AnimationCurve& CostPerLevelCurve() const { return costPerLevelCurve; }
    const std::vector<LevelCost>& LevelCosts() const { return levelCosts; }

    // The cost of the first row of that level; no cost (logged) when the table has no such row.
    // Callers that cannot be sure ask HasCost first.
    std::optional<float> GetCostOfLevel(int level) const;
    // Whether a row of that level exists; a level past the table's last level, or a missing row,
    // is logged.
    bool HasCost(int level) const;

    // Authoring tools.
    void UseCalculator();
    void UseCurveValues();
    void SetCurveFromCosts();
    bool RequiresUpdateLevelCosts() const;
    bool ValidationLevelCostsFail() const;
};
