#pragma once

#include <vector>

#include "framework/records/CostCalculator.hpp"

// initialPercentageDecay at level 1, decaying by e^-decayConstant a level, never below
// lowerLimit: with the defaults about 50, 35, 24.5 ... and 5 from level 8 on.
class CostCalculatorExpDecaying : public CostCalculator {
public:
    float initialPercentageDecay = 50.0f;
    float decayConstant = 0.3567f;
    float lowerLimit = 5.0f;

    std::vector<LevelCost> GetLevelCosts(LevelRange levels) const override;
    // The curve without the lower limit.
    float CalculatePercentageIncrease(int level) const;
};
