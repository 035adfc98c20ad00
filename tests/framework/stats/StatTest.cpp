/*
 * Pins down the arithmetic and the callbacks of a single stat. The level follows from the current
 * value, the default and the step per level, so a test can move it by writing those fields
 * directly. The merged value depends on the current value and a growth rate instead, and takes the
 * level as an argument. Raising OnUpdate is what separates a change meant to be kept from a
 * passing one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "framework/stats/Stat.hpp"

namespace {

using engine::CapturingLogSink;
using engine::LogLevel;

TEST(StatTest, CraftedValueCompoundsTheMergeGrowthOncePerLevelAboveOne) {
    Stat stat;
    stat.currentValue = 10.0f;
    // A growth of 0.2 applies unless it is changed: 10 becomes 12 at level 2 and 14.4 at level 3,
    // while levels of 1 and less leave the value as it is.
    const float twelve = 10.0f + 10.0f * 0.2f;
    const float fourteenFour = twelve + twelve * 0.2f;
    struct Case {
        int level;
        float expected;
    };
    for (const Case& c : {Case{-3, 10.0f}, Case{0, 10.0f}, Case{1, 10.0f}, Case{2, twelve},
                          Case{3, fourteenFour}}) {
        EXPECT_FLOAT_EQ(stat.GetCraftedCurrentValue(c.level), c.expected) << "level " << c.level;
    }
    EXPECT_FLOAT_EQ(stat.GetCraftedCurrentValue(3), 14.4f);

    stat.changePctByEachMerge = 0.5f;
    // Three merges lie above level 1: 10 * 1.5 * 1.5 * 1.5 = 33.75.
    EXPECT_FLOAT_EQ(stat.GetCraftedCurrentValue(4), 33.75f);
    stat.changePctByEachMerge = 0.0f;
    EXPECT_FLOAT_EQ(stat.GetCraftedCurrentValue(7), 10.0f);
    // The merge value follows the current value, never the default.
    stat.defaultValue = 1.0f;
    EXPECT_FLOAT_EQ(stat.GetCraftedCurrentValue(1), 10.0f);
}

TEST(StatTest, UpgradeRaisesTheIncreaseBeforeTheUpdateAndCountsALevel) {
    Stat stat;
    stat.defaultValue = 5.0f;
    stat.currentValue = 5.0f;
    std::vector<std::string> journal;
    // The callback reads currentValue to prove that the new value is already stored when the
    // increase is announced.
    stat.OnIncrease.Add([&](Stat* s, float by) {
        journal.push_back("increase " + std::to_string(by) + " at " +
                          std::to_string(s->currentValue));
    });
    stat.OnUpdate.Add(
        [&](Stat* s) { journal.push_back("update " + std::to_string(s->currentValue)); });

    EXPECT_EQ(stat.GetLevel(), 1);
    stat.Upgrade();
    EXPECT_EQ(stat.currentValue, 6.0f);
    EXPECT_EQ(stat.GetLevel(), 2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"increase 1.000000 at 6.000000", "update 6.000000"}));

    journal.clear();
    // IncreaseByOne changes the value and raises the increase but no update, so a listener of
    // OnUpdate does not hear of it.
    stat.IncreaseByOne();
    EXPECT_EQ(stat.currentValue, 7.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"increase 1.000000 at 7.000000"}));
}

TEST(StatTest, OnlyAValueSetForKeepingRaisesTheUpdate) {
    Stat stat;
    stat.defaultValue = 2.0f;
    int updates = 0;
    stat.OnUpdate.Add([&](Stat*) { ++updates; });
    stat.SetValue(4.0f, false);
    EXPECT_EQ(stat.currentValue, 4.0f);
    EXPECT_EQ(updates, 0);
    stat.SetValue(5.0f, true);
    EXPECT_EQ(stat.currentValue, 5.0f);
    EXPECT_EQ(updates, 1);
    stat.SetToDefault();
    EXPECT_EQ(stat.currentValue, 2.0f);
    EXPECT_EQ(updates, 1);
}

TEST(StatTest, LevelIsNeverLostToFloatErrorOfTheSteps) {
    // 0.5 + 0.2 in single precision is a hair short of one step above the default.
    Stat stat;
    stat.defaultValue = 0.5f;
    stat.currentValue = 0.5f;
    stat.increaseByEachLevel = 0.2f;
    stat.Upgrade();
    // Guards the test itself: if this quotient reached 1, the check below would pass even with
    // plain truncation.
    ASSERT_LT((stat.currentValue - stat.defaultValue) / stat.increaseByEachLevel, 1.0f);
    EXPECT_EQ(stat.GetLevel(), 2);

    // Many small steps accumulate their error; every one of them still counts.
    Stat tenths;
    tenths.increaseByEachLevel = 0.1f;
    tenths.maxLevel = 200;
    for (int upgrades = 1; upgrades <= 150; ++upgrades) {
        tenths.Upgrade();
        ASSERT_EQ(tenths.GetLevel(), upgrades + 1) << "after " << upgrades << " upgrades";
    }

    // A real partial step is no level, and a step that lowers the value counts the same way.
    Stat partial;
    partial.currentValue = 0.5f;
    EXPECT_EQ(partial.GetLevel(), 1);
    // 2.99 steps of 1 count as two whole ones, giving level 3, so the tolerance for rounding must
    // stay smaller than 0.01 of a step.
    partial.currentValue = 2.99f;
    EXPECT_EQ(partial.GetLevel(), 3);
    Stat cooldown;
    cooldown.defaultValue = 2.0f;
    cooldown.currentValue = 2.0f;
    // Value and step both point downwards: about (1.7 - 2.0) / -0.1 = 3 steps, hence level 4.
    cooldown.increaseByEachLevel = -0.1f;
    cooldown.Upgrade();
    cooldown.Upgrade();
    cooldown.Upgrade();
    EXPECT_EQ(cooldown.GetLevel(), 4);
}

TEST(StatTest, CanUpgradeBelowTheMaximumLevelOnly) {
    Stat stat;
    stat.maxLevel = 3;
    EXPECT_TRUE(stat.CanUpgrade());
    stat.Upgrade();
    EXPECT_TRUE(stat.CanUpgrade());
    stat.Upgrade();
    EXPECT_EQ(stat.GetLevel(), 3);
    EXPECT_FALSE(stat.CanUpgrade());
}

TEST(StatTest, ALevelThatCannotBeComputedReadsAsOneAndIsLogged) {
    CapturingLogSink log;
    Stat stat;
    stat.name = "Damage";
    stat.currentValue = 3.0f;
    stat.increaseByEachLevel = 0.0f;
    EXPECT_EQ(stat.GetLevel(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Stat Damage has no step per level"));

    log.Clear();
    stat.increaseByEachLevel = 1.0f;
    stat.currentValue = std::nanf("");
    EXPECT_EQ(stat.GetLevel(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // Quotients beyond the range of int are clamped: 1e30 / 1 gives the largest int and -1 / 1e-30
    // the lowest. Converting such a float directly would be undefined behaviour.
    stat.currentValue = 1e30f;
    EXPECT_EQ(stat.GetLevel(), std::numeric_limits<int>::max());
    stat.increaseByEachLevel = 1e-30f;
    stat.currentValue = -1.0f;
    EXPECT_EQ(stat.GetLevel(), std::numeric_limits<int>::lowest());
}

}  // namespace
