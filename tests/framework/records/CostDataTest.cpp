/*
 * Checks the calculators that turn a level range into cost rows, and the CostData that stores
 * those rows. Some calculators work from their own base cost and friction; the relative ones read
 * another calculator's table, so they can be chained and can also form a loop. CostData fills its
 * rows from a calculator or from a curve, redraws the curve from the rows, and answers lookups
 * from the rows alone. That is why it needs a check for rows that no longer match the formula.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "framework/records/CostData.hpp"

namespace {

using engine::CapturingLogSink;
using engine::LogLevel;
using Rows = std::vector<std::pair<int, float>>;

// Pairs can be compared as whole tables with one EXPECT_EQ, and whole-number costs are exact as
// floats here.
Rows AsRows(const std::vector<LevelCost>& table) {
    Rows rows;
    for (const LevelCost& row : table) rows.emplace_back(row.level, row.cost);
    return rows;
}

TEST(CostCalculatorTest, ExponentialAndSoftStartTablesFollowTheirFormulas) {
    CostCalculatorExponential exponential;
    // The rows fit 20 x e^(0.2 x level) rounded up, except that the first row is the base cost
    // itself: level 2 gives 29.8 -> 30 and level 3 gives 36.4 -> 37.
    EXPECT_EQ(AsRows(exponential.GetLevelCosts({1, 3})), (Rows{{1, 20}, {2, 30}, {3, 37}}));
    // Later ranges start with the base cost and take the formula at their own levels.
    EXPECT_EQ(AsRows(exponential.GetLevelCosts({3, 5})), (Rows{{3, 20}, {4, 45}, {5, 55}}));

    CostCalculatorSoftStart softStart;
    // Each row adds baseCost^(friction x level) to the rounded row before it. With base 20 the
    // rows fit a friction of 0.2: 20 + 20^0.4 = 23.3 -> 24, then 24 + 20^0.6 = 30.03 -> 31.
    EXPECT_EQ(AsRows(softStart.GetLevelCosts({1, 3})), (Rows{{1, 20}, {2, 24}, {3, 31}}));
    softStart.baseCost = 10.0f;
    softStart.friction = 0.5f;
    // 10 + 10^1 = 20, then 20 + 10^1.5 = 51.6 -> 52.
    EXPECT_EQ(AsRows(softStart.GetLevelCosts({1, 3})), (Rows{{1, 10}, {2, 20}, {3, 52}}));

    // An empty range keeps only the first row.
    EXPECT_EQ(AsRows(exponential.GetLevelCosts({4, 2})), (Rows{{4, 20}}));
    EXPECT_EQ(AsRows(softStart.GetLevelCosts({4, 4})), (Rows{{4, 10}}));
}

TEST(CostCalculatorTest, RelativeTablesReadTheSourceShiftedByTheOffset) {
    CostCalculatorExponential source;  // 20, 30, 37, 45, 55 at levels 1..5
    CostCalculatorRelativeLinear linear;
    linear.source = &source;
    linear.levelOffset = 2;
    // Row L reads the source at level L + levelOffset - 1, so with offset 2 level 1 takes the
    // source's level 2, which is 30.
    EXPECT_EQ(AsRows(linear.GetLevelCosts({1, 3})), (Rows{{1, 30}, {2, 37}, {3, 45}}));
    // A shift below the source's first row reads 0.
    linear.levelOffset = 0;
    EXPECT_EQ(AsRows(linear.GetLevelCosts({1, 2})), (Rows{{1, 0}, {2, 20}}));

    CostCalculatorRelativeHyper hyper;
    hyper.source = &source;
    hyper.levelOffset = 2;
    hyper.friction = 0.5f;
    // Starts at the source's 30 and adds sqrt(30), sqrt(37), sqrt(45), each total rounded up.
    EXPECT_EQ(AsRows(hyper.GetLevelCosts({1, 3})), (Rows{{1, 36}, {2, 43}, {3, 50}}));

    // A relative formula over another relative one.
    CostCalculatorRelativeLinear chained;
    chained.source = &hyper;
    chained.levelOffset = 2;
    EXPECT_EQ(AsRows(chained.GetLevelCosts({1, 2})), (Rows{{1, 43}, {2, 50}}));

    // For a range that ends before it starts, relative calculators return no rows, while the
    // others keep their first row.
    EXPECT_TRUE(linear.GetLevelCosts({3, 1}).empty());
    EXPECT_TRUE(hyper.GetLevelCosts({3, 1}).empty());
}

TEST(CostCalculatorTest, RelativeTablesWithoutAUsableSourceAreEmptyAndLogged) {
    CapturingLogSink log;
    CostCalculatorRelativeLinear linear;
    linear.name = "Shards";
    EXPECT_TRUE(linear.GetLevelCosts({1, 3}).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cost calculator Shards has no source calculator."));

    // Two formulas naming each other: logged, not an endless recursion.
    log.Clear();
    CostCalculatorRelativeHyper hyper;
    hyper.name = "Loop";
    hyper.source = &linear;
    linear.source = &hyper;
    // A loop still yields one row per level, each costing 0, whereas a missing source yields no
    // rows.
    EXPECT_EQ(AsRows(linear.GetLevelCosts({1, 3})), (Rows{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has a chain of sources that leads back to it."));
}

class CostDataTest : public ::testing::Test {
protected:
    // The table keeps a pointer to the calculator, which is declared first and so destroyed last.
    CostDataTest() {
        table.calculator = &exponential;
        table.UseCalculator();
    }

    CostCalculatorExponential exponential;
    CostData table;  // levels 1..20
};

TEST_F(CostDataTest, HasCostTellsWhetherALevelCanBeReadAndLogsWhy) {
    CapturingLogSink log;
    EXPECT_TRUE(table.HasCost(20));
    EXPECT_TRUE(table.HasCost(2));
    EXPECT_EQ(table.GetCostOfLevel(2), 30.0f);
    EXPECT_TRUE(log.Lines().empty());

    // The two failures have separate messages: one for a level past the last row, one for a level
    // that is not found.
    EXPECT_FALSE(table.HasCost(21));
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{"Trying to get cost of level that is less than the max "
                                        "defined level on CostData"}));
    log.Clear();
    EXPECT_FALSE(table.HasCost(0));
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{"The specified level is not found on CostData"}));

    log.Clear();
    // A failed lookup returns an empty optional rather than 0, so it cannot be mistaken for a free
    // level.
    EXPECT_EQ(table.GetCostOfLevel(0), std::nullopt);
    EXPECT_EQ(table.GetCostOfLevel(21), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(CostDataTest, TheFirstRowOfALevelIsItsCost) {
    table.levelCosts = {{1, 5.0f}, {2, 7.0f}, {2, 9.0f}};
    EXPECT_EQ(table.GetCostOfLevel(2), 7.0f);
}

TEST_F(CostDataTest, UsingTheCalculatorFillsTheTableAndItsCurve) {
    ASSERT_EQ(table.levelCosts.size(), 20u);
    EXPECT_EQ(AsRows({table.levelCosts.begin(), table.levelCosts.begin() + 3}),
              (Rows{{1, 20}, {2, 30}, {3, 37}}));
    const auto& keys = table.costPerLevelCurve.Keys();
    // One key per row, with the level as time and the cost as value.
    ASSERT_EQ(keys.size(), 20u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].time, static_cast<float>(table.levelCosts[i].level));
        EXPECT_EQ(keys[i].value, table.levelCosts[i].cost);
    }

    CostData manual;
    manual.levelCosts = {{1, 3.0f}};
    // Without a calculator the call changes nothing: the hand-written row stays and no curve is
    // drawn.
    manual.UseCalculator();
    EXPECT_EQ(AsRows(manual.levelCosts), (Rows{{1, 3}}));
    EXPECT_EQ(manual.costPerLevelCurve.Length(), 0);
}

TEST_F(CostDataTest, CurveValuesBecomeWholeCostsPerLevel) {
    CostData curved;
    curved.levels = {1, 3};
    // The line passes through 10.2, 20.2 and 30.2 at levels 1, 2 and 3; each value is rounded up.
    curved.costPerLevelCurve = engine::AnimationCurve::Linear(1.0f, 10.2f, 3.0f, 30.2f);
    curved.UseCurveValues();
    EXPECT_EQ(AsRows(curved.levelCosts), (Rows{{1, 11}, {2, 21}, {3, 31}}));
    // The curve is redrawn from the rows.
    const auto& keys = curved.costPerLevelCurve.Keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1].time, 2.0f);
    EXPECT_EQ(keys[1].value, 21.0f);
}

TEST_F(CostDataTest, RequiresUpdateWhenTheFormulaNoLongerGivesTheTable) {
    EXPECT_FALSE(table.RequiresUpdateLevelCosts());
    // Three separate ways to differ are tried: a changed cost, a missing row and a changed
    // formula. UseCalculator brings the table back in step in between, so each is tested alone.
    table.levelCosts[5].cost += 1.0f;
    EXPECT_TRUE(table.RequiresUpdateLevelCosts());
    table.UseCalculator();
    table.levelCosts.pop_back();
    EXPECT_TRUE(table.RequiresUpdateLevelCosts());
    table.UseCalculator();
    exponential.baseCost = 21.0f;
    EXPECT_TRUE(table.RequiresUpdateLevelCosts());

    CostData manual;
    manual.levelCosts = {{1, 3.0f}};
    // Hand-written rows have no formula to differ from.
    EXPECT_FALSE(manual.RequiresUpdateLevelCosts());
}

TEST_F(CostDataTest, AnOverflowingFormulaIsReportedAsBroken) {
    EXPECT_FALSE(table.ValidationLevelCostsFail());
    exponential.friction = 30.0f;  // e^60 and beyond: no whole number holds it
    table.UseCalculator();
    // Index 1 is level 2, the first row the formula reaches; level 1 holds just the base cost.
    EXPECT_EQ(table.levelCosts[1].cost, static_cast<float>(std::numeric_limits<int>::lowest()));
    EXPECT_TRUE(table.ValidationLevelCostsFail());

    CostData manual;
    // The check reads the rows themselves, so it works without a calculator. Floats of this size
    // are 16 apart, so these two values are neighbours and fix the edge exactly.
    manual.levelCosts = {{1, 5.0f}, {2, -214748400.0f}};
    EXPECT_TRUE(manual.ValidationLevelCostsFail());
    manual.levelCosts[1].cost = -214748384.0f;  // the next float above the broken value
    EXPECT_FALSE(manual.ValidationLevelCostsFail());
}

}  // namespace
