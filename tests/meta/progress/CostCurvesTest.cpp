/*
 * Checks the cost calculators against hand-worked prices, asking each for its table through
 * GetLevelCosts with a first and a last level. The shard and linear generators share one case
 * table, where a case is compared either as a whole or at chosen levels. An empty step list and
 * the exponential curve have tests of their own, since the one needs a log sink and the other
 * tolerances and a limit. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "meta/progress/CCLinearStep.hpp"
#include "meta/progress/CCShards.hpp"
#include "meta/progress/CostCalculatorExpDecaying.hpp"

namespace {

using Rows = std::vector<std::pair<int, float>>;

// Pairs compare with == and GoogleTest can print them, so one EXPECT_EQ checks a whole table, row
// order included, and shows both sides on failure.
Rows ToRows(const std::vector<LevelCost>& table) {
    Rows rows;
    for (const LevelCost& row : table) rows.emplace_back(row.level, row.cost);
    return rows;
}

CCShards Shards(std::vector<int> steps) {
    CCShards shards;
    shards.incrementSteps = std::move(steps);
    return shards;
}

// The steps are counted from the first level asked for: steps {3, 4} every 2 levels, asked from
// level 3, give 2 at levels 3 and 4, then 2 + 3 = 5, then 5 + 4 = 9.
CCLinearStep Linear(std::vector<int> steps, int every, int start = 2) {
    CCLinearStep linear;
    linear.incrementSteps = std::move(steps);
    linear.stepIncreaseEvery = every;
    linear.startingValue = start;
    return linear;
}

// The calculator is only pointed to, so it must outlive the case; the test declares the
// calculators before the table for that reason.
struct GeneratorCase {
    std::string what;
    const CostCalculator* calculator;
    LevelRange levels;
    // The rows that must be there (level, cost); every row when `whole`.
    Rows expected;
    bool whole = false;
};

TEST(CostCurvesTest, EachGeneratorFillsItsTableByItsFormula) {
    const CCShards shards = Shards({1, 2});
    const CCShards lateStart = [] {
        CCShards s = Shards({5});
        s.startLevel = 2;
        s.defaultValue = 9;
        s.startingValue = 1;
        return s;
    }();
    const CCLinearStep linear = Linear({3, 4}, 2);
    const CCLinearStep neverRaised = Linear({3, 4}, 0, 7);
    const CCLinearStep defaults = Linear({5}, 10);
    const std::vector<GeneratorCase> cases = {
        // The levels below startLevel take the default whatever the range's first level; the
        // growth changes every ten levels from startLevel and the last step repeats.
        {"shards [1, 2]",
         &shards,
         {10, 20},
         {{0, 2}, {5, 2}, {6, 2}, {7, 3}, {15, 11}, {16, 12}, {17, 14}, {20, 20}}},
        {"shards, one step, start 2",
         &lateStart,
         {1, 4},
         {{0, 9}, {1, 9}, {2, 1}, {3, 6}, {4, 11}},
         true},
        // Every two levels the next step; once they run out the cost stays.
        {"linear, steps running out",
         &linear,
         {3, 10},
         {{3, 2}, {4, 2}, {5, 5}, {6, 5}, {7, 9}, {8, 9}, {9, 9}, {10, 9}},
         true},
        {"linear, every 0", &neverRaised, {1, 25}, {{1, 7}, {12, 7}, {25, 7}}},
        {"linear, defaults", &defaults, {1, 21}, {{10, 2}, {11, 7}, {20, 7}, {21, 7}}},
        {"linear, to below from", &linear, {5, 4}, {}, true},
    };
    for (const GeneratorCase& c : cases) {
        const Rows rows = ToRows(c.calculator->GetLevelCosts(c.levels));
        if (c.whole) {
            EXPECT_EQ(rows, c.expected) << c.what;
            continue;
        }
        // Without the found flag a level absent from the table would compare nothing and pass
        // unnoticed.
        for (const auto& [level, cost] : c.expected) {
            bool found = false;
            for (const auto& row : rows)
                if (row.first == level) {
                    found = true;
                    EXPECT_EQ(row.second, cost) << c.what << " at level " << level;
                }
            EXPECT_TRUE(found) << c.what << " has no row for level " << level;
        }
    }
    // From level 0 to the range's last level, one row each.
    EXPECT_EQ(shards.GetLevelCosts({10, 20}).size(), 21u);
}

TEST(CostCurvesTest, ShardPricesWithoutStepsAreRefusedAndLogged) {
    // The sink must exist before the call to catch its message. A refusal means an empty table and
    // exactly one error.
    engine::CapturingLogSink log;
    EXPECT_TRUE(Shards({}).GetLevelCosts({1, 20}).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(CostCurvesTest, TheDecayingCurveFallsToItsLowerLimitAndNeverBelow) {
    const CostCalculatorExpDecaying decaying;
    // Index i holds level i + 1. Each price is about 0.7 of the one before, so level 8 would be
    // about 4.1 and the limit of 5 takes over from index 7.
    const std::vector<LevelCost> table = decaying.GetLevelCosts({1, 40});
    ASSERT_EQ(table.size(), 40u);
    const std::vector<float> firstSeven{50.0f, 35.0f, 24.5f, 17.1f, 12.0f, 8.4f, 5.9f};
    for (std::size_t i = 0; i < firstSeven.size(); ++i)
        EXPECT_NEAR(table[i].cost, firstSeven[i], 0.06f) << "level " << table[i].level;
    for (std::size_t i = 7; i < table.size(); ++i) EXPECT_EQ(table[i].cost, 5.0f);
    // The curve itself goes on below the limit.
    EXPECT_LT(decaying.CalculatePercentageIncrease(8), 5.0f);

    CostCalculatorExpDecaying rising;  // a negative constant grows instead
    rising.decayConstant = -0.5f;
    rising.lowerLimit = 60.0f;
    // This range starts at 0, so index and level agree. Levels 0 and 1 come to about 30.3 and 50
    // and are lifted to 60; level 3 is about 135.9 and stays as computed.
    const std::vector<LevelCost> risingTable = rising.GetLevelCosts({0, 3});
    EXPECT_EQ(risingTable[0].cost, 60.0f);
    EXPECT_EQ(risingTable[1].cost, 60.0f);
    EXPECT_FLOAT_EQ(risingTable[3].cost, 50.0f * std::exp(1.0f));
}

}  // namespace
