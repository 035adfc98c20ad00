#pragma once

#include <cmath>
#include <limits>

// The first and last level of a cost table.
struct LevelRange {
    int first = 1;
    int last = 20;
};

// One row of a cost table: the price of one level.
struct LevelCost {
    int level = 0;
    float cost = 0.0f;

    LevelCost() = default;
    LevelCost(int rowLevel, float rowCost) : level(rowLevel), cost(rowCost) {}

    // The smallest whole number not below value, as generated tables store it. Whole-number
    // costs live in int range: a value beyond it (or not a number) becomes int's lowest, which
    // every table's brokenValue reports as overflowed.
    static float CeilToWhole(double value) {
        const double ceiled = std::ceil(value);
        if (!(ceiled >= std::numeric_limits<int>::lowest() &&
              ceiled <= std::numeric_limits<int>::max()))
            return static_cast<float>(std::numeric_limits<int>::lowest());
        return static_cast<float>(static_cast<int>(ceiled));
    }
};
