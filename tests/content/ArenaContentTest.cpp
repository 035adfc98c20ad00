#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/SkillData.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/records/LevelSetting.hpp"
#include "tests/content/ContentTestSupport.hpp"

namespace {

using ArenaContentTest = content_test::ContentFixture;

bool Lists(const std::vector<const BagItemData*>& list, const BagItemData* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The arena's board offers only pieces that need no lane, in every wave of every attempt; the
// weapons are no board pieces and stay out of the game's item database.
TEST_F(ArenaContentTest, TheArenaOffersOnlyPiecesThatNeedNoLane) {
    ASSERT_NE(content->arenaBoardDeck, nullptr);
    ASSERT_NE(content->arenaWeaponDeck, nullptr);
    const ItemDatabase& deck = *content->arenaBoardDeck;
    ASSERT_FALSE(deck.activeItems.empty());
    for (const BagItemData* item : deck.allItems) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->spawnableUnitData, nullptr) << item->name;
        EXPECT_EQ(item->spawnableTowerPrefab, nullptr) << item->name;
    }
    for (const LevelSetting* level : content->arenaLevels) {
        SCOPED_TRACE(level->name);
        std::vector<const LevelEconomy*> economies{level->levelEconomy};
        economies.insert(economies.end(), level->levelAttemptEconomies.begin(),
                         level->levelAttemptEconomies.end());
        for (const LevelEconomy* economy : economies)
            for (const WaveEconomy& wave : economy->waveEconomies)
                for (const BagItemData* offer : wave.itemsToShow)
                    EXPECT_TRUE(Lists(deck.allItems, offer)) << offer->name;
    }
    for (const BagItemData* weapon : content->arenaWeaponDeck->activeItems) {
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->itemLevel, 1);
        EXPECT_FALSE(Lists(content->itemDatabase->allItems, weapon)) << weapon->name;
        EXPECT_FALSE(Lists(content->allItemLevels, weapon)) << weapon->name;
        EXPECT_NE(weapon->itemType->targetType, nullptr) << weapon->name;
    }
}

// Every weapon has a card of its own in the pool, bound to its item type; no card names a type
// outside the arena's deck, so the lane levels deal only cards that need no weapon.
TEST_F(ArenaContentTest, EachWeaponHasItsCardAndOnlyWeaponsHaveCards) {
    std::vector<const BagItemTypeData*> bound;
    for (SkillData& skill : content->assets.List<SkillData>())
        if (skill.bagItemTypeData) bound.push_back(skill.bagItemTypeData);
    std::vector<const BagItemTypeData*> weapons;
    for (const BagItemData* weapon : content->arenaWeaponDeck->activeItems)
        weapons.push_back(weapon->itemType);
    for (const BagItemTypeData* weapon : weapons)
        EXPECT_NE(std::find(bound.begin(), bound.end(), weapon), bound.end()) << weapon->name;
    for (const BagItemTypeData* type : bound)
        EXPECT_NE(std::find(weapons.begin(), weapons.end(), type), weapons.end()) << type->name;
}

}  // namespace
