#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/lanes/LevelWaveData.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitData.hpp"
#include "board/CellType.hpp"
#include "board/LevelLayout.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/resources/ResourceData.hpp"
#include "tests/content/ContentTestSupport.hpp"

namespace {

using WorldContentTest = content_test::ContentFixture;

float TotalPower(const LevelSetting& level) {
    float total = 0.0f;
    for (const Wave& wave : level.levelWaveData->waves) total += wave.wavePower;
    return total;
}

bool OnGridOrEdge(engine::Vector2 p, const LevelLayout& layout) {
    return p.x >= -1.0f && p.x <= static_cast<float>(layout.gridWidth) && p.y >= -1.0f &&
           p.y <= static_cast<float>(layout.gridHeight);
}

// The lane levels, in play order.
std::vector<const LevelSetting*> LaneLevels(const GameContent& content) {
    std::vector<const LevelSetting*> lanes;
    for (const LevelSetting* level : content.levels)
        if (!content.IsArenaLevel(level)) lanes.push_back(level);
    return lanes;
}

TEST_F(WorldContentTest, TheWorldPlaysItsLevelsInOrderInTheBattleScene) {
    ASSERT_NE(content->world, nullptr);
    EXPECT_EQ(content->world->name, "Emberfields");
    EXPECT_EQ(content->world->sceneName, "Game");
    ASSERT_EQ(content->levels.size(), 7u);
    EXPECT_EQ(content->world->levelSettingList, content->levels);
    for (std::size_t i = 0; i < content->levels.size(); ++i)
        EXPECT_EQ(content->levels[i]->name, "Level " + std::to_string(i + 1));
    // The second level is the arena; the others are fought down the lanes.
    EXPECT_EQ(content->arenaLevels, std::vector<const LevelSetting*>{content->levels[1]});
    EXPECT_FALSE(content->IsArenaLevel(nullptr));
}

// Everything the level run reads, wave by wave: a wave without an economy entry pays nothing
// and offers the fallback deck; a missing chest entry has no reward.
TEST_F(WorldContentTest, EveryLevelIsCompleteForEveryWaveAndAttempt) {
    ASSERT_NE(content->gridLayout, nullptr);
    for (const LevelSetting* level : content->levels) {
        SCOPED_TRACE(level->name);
        ASSERT_NE(content->LayoutFor(level), nullptr);
        const LevelLayout& layout = *content->LayoutFor(level);
        ASSERT_NE(level->levelWaveData, nullptr);
        const std::vector<Wave>& waves = level->levelWaveData->waves;
        ASSERT_GE(waves.size(), 3u);
        for (std::size_t i = 0; i < waves.size(); ++i) {
            EXPECT_EQ(waves[i].waveNumber, static_cast<int>(i) + 1);
            EXPECT_FALSE(waves[i].unitWeights.empty());
            // Lane enemies in lane levels, arena enemies in the arena.
            const std::vector<UnitData*>& kinds =
                content->IsArenaLevel(level) ? content->arenaEnemies : content->enemyUnits;
            for (const UnitWeight& weight : waves[i].unitWeights) {
                ASSERT_NE(weight.unitData, nullptr);
                EXPECT_NE(std::find(kinds.begin(), kinds.end(), weight.unitData), kinds.end())
                    << weight.unitData->name;
            }
            // Forced: a boss, or a lane kind (at an evolution) in a lane level.
            for (const ForcedUnit& forced : waves[i].forcedUnits) {
                const auto& bosses = content->bosses;
                const bool boss =
                    std::find(bosses.begin(), bosses.end(), forced.unitData) != bosses.end();
                const bool laneKind =
                    !content->IsArenaLevel(level) &&
                    std::find(kinds.begin(), kinds.end(), forced.unitData) != kinds.end();
                EXPECT_TRUE(boss || laneKind) << forced.unitData->name;
            }
        }
        EXPECT_GT(level->levelWaveData->waveProgressor.progressionPoints, 0);

        ASSERT_NE(level->levelEconomy, nullptr);
        ASSERT_FALSE(level->levelAttemptEconomies.empty());
        std::vector<const LevelEconomy*> economies{level->levelEconomy};
        economies.insert(economies.end(), level->levelAttemptEconomies.begin(),
                         level->levelAttemptEconomies.end());
        for (const LevelEconomy* economy : economies) {
            SCOPED_TRACE(economy->name);
            ASSERT_EQ(economy->waveEconomies.size(), waves.size());
            for (const WaveEconomy& wave : economy->waveEconomies) {
                EXPECT_GT(wave.silverCoinsEarning, 0);
                EXPECT_EQ(wave.itemsToShow.size(), 3u);
                for (const BagItemData* item : wave.itemsToShow) EXPECT_NE(item, nullptr);
            }
        }

        EXPECT_FALSE(level->defaultRewards.empty());
        ASSERT_EQ(level->chestRewards.size(), 3u);
        for (const ResourceAmountDatabase& chest : level->chestRewards) {
            EXPECT_FALSE(chest.resourceAmountList.empty());
            for (const ResourceAmountData& reward : chest.resourceAmountList) {
                EXPECT_NE(reward.resourceData, nullptr);
                EXPECT_GT(reward.amount, 0);
            }
        }

        const std::vector<SourceSettings> sources = level->SourceSettings();
        ASSERT_FALSE(sources.empty());
        for (const SourceSettings& source : sources)
            EXPECT_TRUE(OnGridOrEdge(source.sourcePosition, layout))
                << source.sourcePosition.x << "," << source.sourcePosition.y;
        for (const PredefinedUnitItem& placed : level->PredefinedUnitItemsToPlace()) {
            ASSERT_NE(placed.itemToPlace, nullptr);
            const int x = static_cast<int>(placed.placementPosition.x);
            const int y = static_cast<int>(placed.placementPosition.y);
            EXPECT_EQ(layout.CellAt(x, y), CellType::EmptyCell) << x << "," << y;
        }
    }
}

TEST_F(WorldContentTest, LaterLaneLevelsAreHarderAndEndOnTheBoss) {
    const std::vector<const LevelSetting*> levels = LaneLevels(*content);
    for (std::size_t i = 1; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i]->name);
        EXPECT_GT(TotalPower(*levels[i]), TotalPower(*levels[i - 1]));
        EXPECT_GE(levels[i]->enemyHealthMultiplier, levels[i - 1]->enemyHealthMultiplier);
        const std::vector<Wave>& waves = levels[i]->levelWaveData->waves;
        for (std::size_t w = 1; w < waves.size(); ++w)
            EXPECT_GT(waves[w].wavePower, waves[w - 1].wavePower);
    }
    // The first level has no boss; the last one ends on the Warlord.
    EXPECT_TRUE(levels.front()->bossUnits.empty());
    const Wave& finale = levels.back()->levelWaveData->waves.back();
    ASSERT_TRUE(finale.hasForcedUnits);
    ASSERT_EQ(finale.forcedUnits.size(), 1u);
    EXPECT_EQ(finale.forcedUnits[0].unitData, content->bosses.front());
}

// What the board can do comes into a normal run: locked cells with the keys that open them,
// pre-filled cells, a level's own first deal, splitting mirrors and purses among the offers.
TEST_F(WorldContentTest, TheLevelsBringTheBoardsFeaturesIntoPlay) {
    int locked = 0;
    int prefilled = 0;
    int customDeals = 0;
    bool purseOffered = false;
    bool splitterOffered = false;
    for (const LevelSetting* level : content->levels) {
        const LevelLayout* layout = content->LayoutFor(level);
        ASSERT_NE(layout, nullptr);
        for (int x = 0; x < layout->gridWidth; ++x)
            for (int y = 0; y < layout->gridHeight; ++y) {
                locked += layout->CellAt(x, y) == CellType::Locked ? 1 : 0;
                prefilled += layout->CellAt(x, y) == CellType::Prefilled ? 1 : 0;
            }
        customDeals += level->customItemsList.empty() ? 0 : 1;
        for (const WaveEconomy& wave : level->levelEconomy->waveEconomies)
            for (const BagItemData* item : wave.itemsToShow) {
                const std::string& type = item->itemType->name;
                purseOffered = purseOffered || type == content_names::Purse;
                splitterOffered =
                    splitterOffered || (type == content_names::Reflector && item->itemLevel == 2);
            }
    }
    EXPECT_GT(locked, 0);
    EXPECT_GT(prefilled, 0);
    EXPECT_GT(customDeals, 0);
    EXPECT_TRUE(purseOffered);
    EXPECT_TRUE(splitterOffered);
    // The keys open single locked cells; the purse is a currency item that pays by itself.
    ASSERT_FALSE(content->gridItems.empty());
    EXPECT_EQ(content->gridItems.front()->itemType->itemUse, content->gridUse);
    ASSERT_FALSE(content->currencyItems.empty());
    ASSERT_NE(content->currencyElement, nullptr);
    for (const BagItemData* purse : content->currencyItems) {
        const auto& elements = purse->itemType->elements;
        EXPECT_NE(std::find(elements.begin(), elements.end(), content->currencyElement),
                  elements.end());
    }
    // The first level keeps the world's open grid.
    EXPECT_EQ(content->LayoutFor(content->levels.front()), content->gridLayout);
}

// A failed attempt picks the next retry economy: each pays at least as much as the one before
// and softens the enemies further.
TEST_F(WorldContentTest, RetriesGetEasier) {
    for (const LevelSetting* level : content->levels) {
        SCOPED_TRACE(level->name);
        const LevelEconomy* previous = level->levelEconomy;
        float previousHealth = 1.0f;
        for (const LevelEconomy* retry : level->levelAttemptEconomies) {
            for (std::size_t w = 0; w < retry->waveEconomies.size(); ++w) {
                const WaveEconomy& wave = retry->waveEconomies[w];
                EXPECT_GE(wave.silverCoinsEarning, previous->waveEconomies[w].silverCoinsEarning);
                ASSERT_TRUE(wave.overrideEnemySettings);
                EXPECT_LT(wave.enemyHealthMultiplier, previousHealth);
                EXPECT_GT(wave.enemyHealthMultiplier, 0.0f);
            }
            previousHealth = retry->waveEconomies.front().enemyHealthMultiplier;
            previous = retry;
        }
    }
}

// A new player's first battle is taught: two rays shine in from the left edge (the lower one for
// the first unit, the upper one for the mirror), nothing stands on the board yet, the enemies
// keep to one lane, and every deal opens with the piece its lesson teaches.
TEST_F(WorldContentTest, TheFirstLevelDealsEachLessonsPieceFirst) {
    const LevelSetting& first = *content->levels.front();
    const std::vector<SourceSettings> sources = first.SourceSettings();
    ASSERT_EQ(sources.size(), 2u);
    for (const SourceSettings& source : sources) EXPECT_EQ(source.sourcePosition.x, -1.0f);
    EXPECT_EQ(sources[0].sourcePosition.y, 2.0f);
    EXPECT_EQ(sources[1].sourcePosition.y, 4.0f);
    EXPECT_TRUE(first.PredefinedUnitItemsToPlace().empty());
    const std::vector<Wave>& waves = first.levelWaveData->waves;
    ASSERT_EQ(waves.size(), 5u);
    for (const Wave& wave : waves) {
        EXPECT_FALSE(wave.randomLanePick);
        EXPECT_EQ(std::count_if(wave.laneWeights.begin(), wave.laneWeights.end(),
                                [](float weight) { return weight > 0.0f; }),
                  1);
    }
    const auto& deals = first.customItemsList;
    ASSERT_EQ(deals.size(), 3u * waves.size());
    std::vector<std::string> taught;
    for (std::size_t i = 0; i < deals.size(); i += 3) {
        ASSERT_NE(deals[i], nullptr);
        taught.push_back(deals[i]->name);
    }
    EXPECT_EQ(taught, (std::vector<std::string>{"Barracks 1", "Mirror 1", "Archery Range 1",
                                                "Barracks 1", "Archery Range 1"}));
    // No deal offers the first unit a twin to merge before the merge lesson.
    for (std::size_t i = 1; i < 9; ++i) EXPECT_NE(deals[i]->name, "Barracks 1") << i;
}

}  // namespace
