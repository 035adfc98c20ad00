#pragma once

#include <vector>

#include "framework/records/CostCalculator.hpp"

// Shard prices: defaultValue for every level below startLevel (from level 0, whatever the
// range's first level), then startingValue at startLevel, growing each level by the step of its
// block of ten levels; the last step repeats.
class CCShards : public CostCalculator {
public:
    int startLevel = 6;
    // Must not be empty.
    std::vector<int> incrementSteps;
    int defaultValue = 2;
    int startingValue = 2;

    // No rows (logged) without steps.
    std::vector<LevelCost> GetLevelCosts(LevelRange levels) const override;
};
