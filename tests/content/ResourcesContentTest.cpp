/*
 * Holds the content's resources, rarities, upgrade prices, experience table and starting stats to
 * exact values or to rules such as prices that rise with the level. Each test calls
 * GameContent::Make for itself and reads the records directly, with no scene loaded. The upgrade
 * test also changes an item's level, to see the price follow it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/GameContent.hpp"
#include "content/ResourcesContent.hpp"
#include "engine/core/Log.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/CostData.hpp"
#include "framework/records/ItemRarity.hpp"
#include "framework/records/LevelCost.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/stats/Stat.hpp"

namespace {

// Menu order and ids are separate: Silver stands fourth in the menu but has id 1. Moving a
// resource in the menu must take its id along, not renumber the list.
TEST(ResourcesContentTest, ResourcesKeepTheIdsSavesReferToInMenuOrder) {
    auto content = GameContent::Make();
    std::vector<std::string> order;
    std::vector<int> ids;
    for (const ResourceData* resource : content->resources) {
        order.push_back(resource->name);
        ids.push_back(resource->resourceId);
        EXPECT_NE(resource->rarity, nullptr) << resource->name;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Gold", "Gems", "Keys", "Silver", "Experience",
                                               "Player Level"}));
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 1, 5, 6}));
    EXPECT_EQ(content->silver->name, content_names::Silver);
    EXPECT_EQ(content->keys->name, content_names::Keys);
    std::vector<std::string> rarities;
    for (const ItemRarity* rarity : content->rarities) rarities.push_back(rarity->name);
    EXPECT_EQ(rarities, (std::vector<std::string>{"Common", "Rare", "Epic", "Legendary"}));
}

TEST(ResourcesContentTest, UpgradeTablesPriceEveryLevelAndRiseWithIt) {
    // Created before the content, so that the check for warnings at the end can cover the building
    // of the tables too.
    engine::CapturingLogSink log;
    auto content = GameContent::Make();
    for (std::string_view name :
         {resources_content::ItemUpgradeCost, resources_content::ItemShardCost}) {
        SCOPED_TRACE(std::string(name));
        const CostData* table = content->assets.Find<CostData>(name);
        ASSERT_NE(table, nullptr);
        EXPECT_FALSE(table->ValidationLevelCostsFail());
        EXPECT_FALSE(table->RequiresUpdateLevelCosts());
        // Gold rises with every level; gems join from level 6 on and then rise too.
        const bool gems = name == resources_content::ItemShardCost;
        // A missing price also reads as -1, so it fails either comparison: it is neither 0 nor
        // greater than `last`. For gems, level 5 leaves `last` at 0, so level 6 must cost more
        // than nothing.
        float last = -1.0f;
        for (int level = 1; level <= 20; ++level) {
            ASSERT_TRUE(table->HasCost(level)) << level;
            const float cost = table->GetCostOfLevel(level).value_or(-1.0f);
            if (gems && level < 6)
                EXPECT_EQ(cost, 0.0f) << level;
            else
                EXPECT_GT(cost, last) << level;
            last = cost;
        }
    }
    // An item type at level 1 asks 20 gold for level 2, less than the first level's win pays;
    // its seventh level asks gems as well.
    BagItemTypeData* barracks = content->assets.Find<BagItemTypeData>(content_names::Barracks);
    ASSERT_NE(barracks, nullptr);
    const auto next = barracks->GetRequiredResourcesForNextLevel();
    // Both resources are listed, gold first, even while the gem amount is 0.
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].resourceData, content->gold);
    EXPECT_EQ(next[0].amount, 20);
    EXPECT_EQ(next[1].resourceData, content->gems);
    EXPECT_EQ(next[1].amount, 0);
    // Set on the record itself, so the next calls price level 7: 70 gold and 3 gems.
    barracks->currentLevel = 6;
    EXPECT_EQ(barracks->GetRequiredResourcesForNextLevel()[0].amount, 7 * 10);
    EXPECT_EQ(barracks->GetRequiredResourcesForNextLevel()[1].amount, 3);
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning), std::vector<std::string>{});
}

// The first win's experience reaches level 2; every level up to 10 has its price.
TEST(ResourcesContentTest, ThePlayersLevelsEachCostMoreExperience) {
    auto content = GameContent::Make();
    ASSERT_NE(content->experienceTable, nullptr);
    std::vector<std::pair<int, float>> rows;
    for (const LevelCost& row : content->experienceTable->LevelCosts())
        rows.emplace_back(row.level, row.cost);
    // Comparing the whole list also catches a missing, extra or misplaced row. The rows start at
    // 2, so level 1 has no price of its own. The costs are whole numbers that a float holds
    // exactly.
    EXPECT_EQ(rows, (std::vector<std::pair<int, float>>{{2, 20},
                                                        {3, 40},
                                                        {4, 60},
                                                        {5, 90},
                                                        {6, 120},
                                                        {7, 160},
                                                        {8, 200},
                                                        {9, 250},
                                                        {10, 300}}));
    EXPECT_EQ(content->experience->resourceId, 5);
    EXPECT_EQ(content->playerLevel->resourceId, 6);
}

TEST(ResourcesContentTest, StatsStartAtTheirDefaults) {
    auto content = GameContent::Make();
    // Guards the [0] below; the same check on the damage stats keeps the last loop from passing
    // with nothing to look at.
    ASSERT_FALSE(content->playerStats.empty());
    ASSERT_FALSE(content->damageStats.empty());
    EXPECT_EQ(content->playerStats[0]->name, resources_content::BaseHealth);
    // Goes over the stats in the assets, not just the two lists above.
    for (const Stat& stat : content->assets.List<Stat>()) {
        EXPECT_EQ(stat.currentValue, stat.defaultValue) << stat.name;
        // Only zero is refused, so a stat that falls with each level passes as well.
        EXPECT_NE(stat.increaseByEachLevel, 0.0f) << stat.name;
    }
    for (const Stat* stat : content->damageStats) EXPECT_GT(stat->defaultValue, 0.0f);
}

}  // namespace
