#pragma once

#include <vector>

#include "framework/records/CostCalculator.hpp"

// startingValue for the first stepIncreaseEvery levels, then each block of that many levels
// costs the next of incrementSteps more; once the steps run out the cost stays.
class CCLinearStep : public CostCalculator {
public:
    std::vector<int> incrementSteps;
    // 0 never raises the cost.
    int stepIncreaseEvery = 10;
    int startingValue = 2;

    std::vector<LevelCost> GetLevelCosts(LevelRange levels) const override;
};
