/*
 * Checks how an item type turns its current level into an evolution stage, sprites, stat values
 * and upgrade costs. Stages and sprites are read straight from evolutionData; stats go through an
 * index list that pairs each level table with an entry in the stat list. RefreshStats writes the
 * current level's values quietly, while Upgrade raises the level first and then notifies each
 * stat's listeners. Costs come from two CostData tables read one level ahead. The edges get most
 * of the attention: levels before, between and past the table rows, and indexes that match no stat
 * or table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/CostData.hpp"

namespace {

using engine::CapturingLogSink;
using engine::LogLevel;
using engine::Sprite;

// The stage is the number of entries whose level has been reached: level 7 has passed 1 and 5, so
// it is stage 2. IsAtEvolutionLevel holds only on the exact level an entry names. Running to 12
// shows that the last stage stays in force.
TEST(BagItemTypeDataEvolutionTest, TheStageFollowsTheCurrentLevel) {
    BagItemTypeData type;
    type.evolutionData = {{1}, {5}, {10}};
    for (int level = 1; level <= 12; ++level) {
        type.currentLevel = level;
        const int expected = level < 5 ? 1 : level < 10 ? 2 : 3;
        EXPECT_EQ(type.EvolutionLevel(), expected) << "level " << level;
        EXPECT_EQ(type.IsAtEvolutionLevel(), level == 1 || level == 5 || level == 10)
            << "level " << level;
    }
}

TEST(BagItemTypeDataEvolutionTest, SpritesComeFromTheCurrentStageWithTheirFallbacks) {
    Sprite fallback{"default"}, gameplay{"gameplay"}, ui{"ui"}, shop{"shop"}, late{"late"};
    BagItemTypeData type;
    BagItemData item;
    item.itemType = &type;
    item.defaultSprite = &fallback;

    // Below the first stage there is no stage sprite at all.
    type.evolutionData = {{3, &late, &late, &late}};
    // A new type starts at level 1, below the only entry's level 3, so the stage is 0 and the item
    // falls back to its own default sprite.
    EXPECT_EQ(type.EvolutionLevel(), 0);
    EXPECT_EQ(type.GetItemSprite(true), nullptr);
    EXPECT_EQ(item.uiSprite(), &fallback);
    EXPECT_EQ(item.gameplaySprite(), &fallback);
    EXPECT_EQ(item.shopSprite(), &fallback);

    type.evolutionData = {{1, &gameplay, &ui, &shop}, {3, &late, &late, &late}};
    EXPECT_EQ(item.uiSprite(), &ui);
    EXPECT_EQ(item.gameplaySprite(), &gameplay);
    EXPECT_EQ(item.shopSprite(), &shop);

    // A stage without a UI sprite shows its gameplay sprite, and the other way round.
    type.evolutionData[0] = {1, &gameplay, nullptr, nullptr};
    EXPECT_EQ(item.uiSprite(), &gameplay);
    EXPECT_EQ(item.shopSprite(), &gameplay);
    type.evolutionData[0] = {1, nullptr, &ui, nullptr};
    EXPECT_EQ(item.gameplaySprite(), &ui);
    EXPECT_EQ(item.shopSprite(), &ui);

    // Level 4 is past the second entry's level 3, so the late sprites replace the first stage's.
    type.currentLevel = 4;
    EXPECT_EQ(item.uiSprite(), &late);

    // An item with no type set still gives its default sprite.
    BagItemData untyped;
    untyped.defaultSprite = &fallback;
    EXPECT_EQ(untyped.shopSprite(), &fallback);
}

class BagItemTypeDataStatsTest : public ::testing::Test {
protected:
    BagItemTypeDataStatsTest() {
        type.name = "Spear";
        type.maxLevel = 10;
        // The type points at the fixture's own stats, so tests can read results from the members
        // directly.
        type.stats = {&damage, &range, &cooldown};
        // Tables drive range (index 1) and then damage (index 0).
        type.upgradeableStatsIndices = {1, 0};
        // Table i drives stats[upgradeableStatsIndices[i]]: the first table feeds range, the
        // second damage. No table feeds cooldown, which must stay as it is.
        type.statLevelUpDatas = {{{{1, 3.0f}, {2, 3.5f}, {3, 4.0f}}},
                                 {{{1, 10.0f}, {2, 12.0f}, {3, 15.0f}}}};
        damage.OnUpdate.Add([this](Stat* s) { updates.push_back(s); });
        range.OnUpdate.Add([this](Stat* s) { updates.push_back(s); });
    }

    Stat damage, range, cooldown;
    BagItemTypeData type;
    std::vector<Stat*> updates;
};

TEST_F(BagItemTypeDataStatsTest, RefreshAndUpgradeSetEachTableOnItsStat) {
    // Values are listed in table order, not in the order of the stat list: range first, then
    // damage.
    EXPECT_EQ(type.GetCurrentLevelStats(), (std::vector<float>{3.0f, 10.0f}));
    EXPECT_EQ(type.GetNextLevelStats(), (std::vector<float>{3.5f, 12.0f}));

    type.RefreshStats();
    EXPECT_EQ(range.currentValue, 3.0f);
    EXPECT_EQ(damage.currentValue, 10.0f);
    // Refreshing sets the values without raising OnUpdate.
    EXPECT_TRUE(updates.empty());

    type.Upgrade();
    EXPECT_EQ(type.currentLevel, 2);
    EXPECT_EQ(range.currentValue, 3.5f);
    EXPECT_EQ(damage.currentValue, 12.0f);
    // One notification per changed stat, in table order.
    EXPECT_EQ(updates, (std::vector<Stat*>{&range, &damage}));
    EXPECT_EQ(cooldown.currentValue, 0.0f);
}

TEST_F(BagItemTypeDataStatsTest, PastTheEndOfATableTheLastRowHoldsWithAWarning) {
    CapturingLogSink log;
    type.currentLevel = 3;
    // At the table's last level the next level's stats are the current ones.
    EXPECT_EQ(type.GetNextLevelStats(), type.GetCurrentLevelStats());
    EXPECT_EQ(type.GetNextLevelStats(), (std::vector<float>{4.0f, 15.0f}));
    // Looking one level ahead at the end of the table is not an error and logs nothing.
    EXPECT_TRUE(log.Lines().empty());

    // The item's maximum is 10, so the level still rises to 4 although the tables end at 3. Each
    // table then keeps its last value and gives its own warning.
    type.Upgrade();
    EXPECT_EQ(type.currentLevel, 4);
    EXPECT_EQ(range.currentValue, 4.0f);
    EXPECT_EQ(damage.currentValue, 15.0f);
    EXPECT_EQ(
        log.Lines(LogLevel::Warning),
        (std::vector<std::string>{
            "Stat table 0 of Spear has no row for level 4; its last row (level 3) is used.",
            "Stat table 1 of Spear has no row for level 4; its last row (level 3) is used."}));

    log.Clear();
    // Zeroed so that the next check proves RefreshStats wrote 4 again, rather than finding it left
    // over from the upgrade.
    range.currentValue = 0.0f;
    type.currentLevel = 7;
    type.RefreshStats();
    EXPECT_EQ(range.currentValue, 4.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(BagItemTypeDataStatsTest, AtTheMaximumLevelTheNextStatsAreTheCurrentOnes) {
    // Tables that run on past the item's maximum level 10.
    for (int level = 4; level <= 11; ++level) {
        type.statLevelUpDatas[0].levelValues.push_back({level, static_cast<float>(level)});
        type.statLevelUpDatas[1].levelValues.push_back({level, 10.0f * static_cast<float>(level)});
    }
    type.currentLevel = 9;
    EXPECT_EQ(type.GetNextLevelStats(), (std::vector<float>{10.0f, 100.0f}));
    type.currentLevel = 10;
    // The tables hold a row for level 11 (11 and 110), so this result shows that maxLevel sets the
    // limit, not the table's length.
    EXPECT_EQ(type.GetNextLevelStats(), (std::vector<float>{10.0f, 100.0f}));
    type.Upgrade();
    EXPECT_EQ(range.currentValue, 10.0f);
    EXPECT_EQ(damage.currentValue, 100.0f);
}

// A gap is treated differently from the end of a table. Level 2 is missing between rows 1 and 3
// and reads 0, not the 3 of the row before; level 0, below the first row, reads 0 as well.
TEST_F(BagItemTypeDataStatsTest, ALevelATableSkipsReadsZero) {
    type.statLevelUpDatas[0].levelValues = {{1, 3.0f}, {3, 4.0f}};
    type.currentLevel = 2;
    EXPECT_EQ(type.GetCurrentLevelStats(), (std::vector<float>{0.0f, 12.0f}));
    type.currentLevel = 0;
    EXPECT_EQ(type.GetCurrentLevelStats(), (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(BagItemTypeDataStatsTest, IndexesWithoutAStatOrATableLeaveTheOtherStatsWorking) {
    CapturingLogSink log;
    // The three indexes cover three cases: 7 has a table but no stat, 0 has both and 2 has a stat
    // but no table. Damage now takes the second table, whose first value is also 10.
    type.upgradeableStatsIndices = {7, 0, 2};
    type.RefreshStats();
    // Refreshing skips an index beyond the stats quietly; the missing third table is told.
    EXPECT_EQ(damage.currentValue, 10.0f);
    EXPECT_EQ(cooldown.currentValue, 0.0f);
    EXPECT_EQ(
        log.Lines(LogLevel::Error),
        (std::vector<std::string>{"RefreshStats of Spear: stat index 2 has no level table."}));

    log.Clear();
    // A value other than 0 shows that Upgrade leaves a stat without a table untouched instead of
    // resetting it.
    cooldown.currentValue = 1.5f;
    type.Upgrade();
    EXPECT_EQ(damage.currentValue, 12.0f);
    EXPECT_EQ(cooldown.currentValue, 1.5f);
    // The bad indexes are logged and passed over; the level still rises.
    EXPECT_EQ(type.currentLevel, 2);
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{"Upgrade of Spear: stat index 7 is not among its 3 stats.",
                                        "Upgrade of Spear: stat index 2 has no level table."}));
}

// A listener that reads isLocked during the call must already see false. The single entry also
// shows that it is told once.
TEST(BagItemTypeDataTest, UnlockClearsTheLockBeforeTelling) {
    BagItemTypeData type;
    type.isLocked = true;
    std::vector<bool> lockedWhenTold;
    type.OnUnlocked.Add([&](BagItemTypeData* t) {
        EXPECT_EQ(t, &type);
        lockedWhenTold.push_back(t->isLocked);
    });
    type.Unlock();
    EXPECT_EQ(lockedWhenTold, (std::vector<bool>{false}));
}

class BagItemTypeDataCostTest : public ::testing::Test {
protected:
    BagItemTypeDataCostTest() {
        upgrade.levels = {1, 3};
        // The halves are chosen to tell rounding rules apart: 12.5 -> 12, 13.5 -> 14 and 2.5 -> 2.
        // Rounding halves up would give 13 and 3, and cutting off would give 13 for 13.5.
        upgrade.levelCosts = {{1, 0.0f}, {2, 12.5f}, {3, 40.0f}};
        shards.levels = {1, 3};
        shards.levelCosts = {{1, 0.0f}, {2, 13.5f}, {3, 2.5f}};
        type.upgradeCostData = &upgrade;
        type.shardCostData = &shards;
        type.upgradeResource = &coins;
        type.shardResource = &spearShards;
    }

    CostData upgrade, shards;
    ResourceData coins, spearShards;
    BagItemTypeData type;
};

TEST_F(BagItemTypeDataCostTest, NextLevelResourcesRoundHalvesToEven) {
    // The plain cost keeps its fraction; only the resource amounts are whole numbers. The upgrade
    // resource comes first in the list, the shards second.
    EXPECT_EQ(type.GetCostOfNextLevel(), 12.5f);
    const std::vector<ResourceAmountData> needed = type.GetRequiredResourcesForNextLevel();
    ASSERT_EQ(needed.size(), 2u);
    EXPECT_EQ(needed[0].resourceData, &coins);
    EXPECT_EQ(needed[0].amount, 12);
    EXPECT_EQ(needed[1].resourceData, &spearShards);
    EXPECT_EQ(needed[1].amount, 14);

    type.currentLevel = 2;
    EXPECT_EQ(type.GetRequiredResourcesForNextLevel()[1].amount, 2);
}

TEST_F(BagItemTypeDataCostTest, AtTheTablesLastLevelTheNextLevelCostsNothing) {
    CapturingLogSink log;
    type.currentLevel = 3;
    EXPECT_EQ(type.GetCostOfNextLevel(), 0.0f);
    EXPECT_EQ(type.GetCostOfNextLevel(&shards), 0.0f);
    // Both entries are still listed, with amount 0, so callers can go on reading them by index.
    const std::vector<ResourceAmountData> needed = type.GetRequiredResourcesForNextLevel();
    EXPECT_EQ(needed[0].amount, 0);
    EXPECT_EQ(needed[1].amount, 0);

    // A null table also costs 0 but logs an error, unlike the end of a table.
    EXPECT_EQ(type.GetCostOfNextLevel(nullptr), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no cost table"));
}

}  // namespace
