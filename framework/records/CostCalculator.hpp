#pragma once

#include <string>
#include <vector>

#include "framework/records/LevelCost.hpp"

// A formula that fills a cost table for a range of levels.
class CostCalculator {
public:
    std::string name;

    virtual ~CostCalculator() = default;
    virtual std::vector<LevelCost> GetLevelCosts(LevelRange levels) const = 0;

protected:
    CostCalculator() = default;
};

// baseCost at the first level, then ceil(baseCost * e^(friction * level)).
class CostCalculatorExponential : public CostCalculator {
public:
    float baseCost = 20.0f;
    float friction = 0.2f;

    std::vector<LevelCost> GetLevelCosts(LevelRange levels) const override;
};

// baseCost at the first level, then each level adds baseCost^(friction * level).
class CostCalculatorSoftStart : public CostCalculator {
public:
    float baseCost = 20.0f;
    float friction = 0.2f;

    std::vector<LevelCost> GetLevelCosts(LevelRange levels) const override;
};

// The source's table moved down by levelOffset - 1 levels.
class CostCalculatorRelativeLinear : public CostCalculator {
public:
    int levelOffset = 14;
    const CostCalculator* source = nullptr;

    std::vector<LevelCost> GetLevelCosts(LevelRange levels) const override;

private:
    // Set while this formula asks its source, so a source chain that loops back is caught.
    mutable bool _evaluating = false;
};

// Starts at the source's cost at levelOffset and grows each level by the shifted source's cost
// damped to the power friction.
class CostCalculatorRelativeHyper : public CostCalculator {
public:
    float friction = 0.2f;
    int levelOffset = 14;
    const CostCalculator* source = nullptr;

    std::vector<LevelCost> GetLevelCosts(LevelRange levels) const override;

private:
    mutable bool _evaluating = false;
};
