/*
 * Tests which items the inventory offers on its dock: tier lists, weighted draws, custom items,
 * wave economies, upgrade chances and the level-two guarantee. A test calls Deck() to make the
 * types, items and active deck, adjusts the level or wave economy, and then calls LoadDeck(),
 * which copies the item lists into the inventory while the scene is built. Rolls are started by a
 * signal, a reward or a direct call, and most results are read back as item names in dock order.
 * Where a roll may shuffle, names are sorted or counted before comparing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/board/InventoryTestSupport.hpp"

namespace {

using namespace inventory_test;

class InventoryOfferTest : public InventoryFixture {
protected:
    // Three deck types of one element each (levels 1-4) and a coin type (levels 1-3).
    void Deck() {
        const ShapeData* one = assets.Shape(1, 1);
        fire = assets.Element("Fire");
        water = assets.Element("Water");
        earth = assets.Element("Earth");
        coin = assets.Element("Coin");
        archer = &assets.Type("Archer", 4, one, {fire});
        mage = &assets.Type("Mage", 4, one, {water});
        golem = &assets.Type("Golem", 4, one, {earth});
        purse = &assets.Type("Purse", 3, one, {coin});
        for (BagItemTypeData* type : {archer, mage, golem})
            for (int level = 1; level <= 4; ++level) bagItems.push_back(assets.Item(*type, level));
        for (int level = 1; level <= 3; ++level)
            currencyItems.push_back(assets.Item(*purse, level));
        // The deck names each type by its level-1 item alone; higher levels reach the tier lists
        // through the type.
        assets.deck.activeItems = {assets.Item(*archer, 1), assets.Item(*mage, 1),
                                   assets.Item(*golem, 1)};
    }
    // Call after Deck(): the lists are copied when Load() builds the scene, so items added to them
    // later do not reach the inventory.
    void LoadDeck(std::function<void(InventoryManager&)> more = {}) {
        Load([this, more](InventoryManager& manager) {
            manager.bagItemDatabase = bagItems;
            manager.currencyItemsDatabase = currencyItems;
            manager.currencyType = coin;
            // Runs last, so a test can override what was just set, as the refresh test does when
            // it clears the currency items.
            if (more) more(manager);
        });
    }
    // A wave economy for the next wave-open roll.
    WaveEconomy& Economy() { return assets.economy.waveEconomies.emplace_back(); }

    // These point into `assets`, which owns the records, and stay null until Deck() has run.
    const ElementData* fire = nullptr;
    const ElementData* water = nullptr;
    const ElementData* earth = nullptr;
    const ElementData* coin = nullptr;
    BagItemTypeData* archer = nullptr;
    BagItemTypeData* mage = nullptr;
    BagItemTypeData* golem = nullptr;
    BagItemTypeData* purse = nullptr;
    std::vector<const BagItemData*> bagItems;
    std::vector<const BagItemData*> currencyItems;
};

TEST_F(InventoryOfferTest, TierListsComeFromTheUnlockedActiveDeckThenTheCurrencyItems) {
    Deck();
    // Either flag alone keeps a type out: Mage is locked and Golem inactive, both stand in the
    // deck, and no tier lists them.
    mage->isLocked = true;
    golem->isActive = false;
    // A deck entry that is none, and one type named twice, add nothing more.
    assets.deck.activeItems.push_back(nullptr);
    assets.deck.activeItems.push_back(assets.Item(*archer, 2));
    LoadDeck();
    EXPECT_EQ(Names(inventory->SelectableItemsLv1()),
              (std::vector<std::string>{"Archer 1", "Purse 1"}));
    EXPECT_EQ(Names(inventory->SelectableItemsLv2()),
              (std::vector<std::string>{"Archer 2", "Purse 2"}));
    EXPECT_EQ(Names(inventory->SelectableItemsLv3()),
              (std::vector<std::string>{"Archer 3", "Purse 3"}));
}

TEST_F(InventoryOfferTest, GridIntervalDrawsFollowTheWeights) {
    Deck();
    LoadDeck();
    struct Case {
        std::vector<int> weights;
        int expected;
    };
    // The result is the drawn index plus one: {0, 1} can only draw index 1 and gives 2, {0, 0, 0,
    // 5} gives 4. With no weights, or weights that sum to 0, the result is -1.
    for (const Case& c :
         std::vector<Case>{{{}, -1}, {{0, 0}, -1}, {{0, 1}, 2}, {{3}, 1}, {{0, 0, 0, 5}, 4}}) {
        inventory->gridAppearRefreshCount = c.weights;
        for (int i = 0; i < 20; ++i) ASSERT_EQ(inventory->GetRandomGridRefresh(), c.expected);
    }
    // The weights sum to 14, so 14000 draws give about 1000 per unit of weight: near 1000 for
    // interval 1, near 4000 for interval 3. The fixture's fixed seed makes the counts repeat, so
    // the margin of 150 does not fail now and then.
    inventory->gridAppearRefreshCount = {1, 2, 4, 4, 2, 1};
    std::map<int, int> counts;
    constexpr int kDraws = 14000;
    for (int i = 0; i < kDraws; ++i) ++counts[inventory->GetRandomGridRefresh()];
    // Checked before the loop, because counts[interval] would add a missing interval to the map
    // and hide its absence. A stray -1 would show here as a seventh key.
    EXPECT_EQ(counts.size(), 6u);
    const double expected[] = {1, 2, 4, 4, 2, 1};
    for (int interval = 1; interval <= 6; ++interval)
        EXPECT_NEAR(counts[interval], expected[interval - 1] * kDraws / 14.0, 150.0) << interval;
}

TEST_F(InventoryOfferTest, WeightedPicksSkipZeroWeightsAndRepeat) {
    Deck();
    LoadDeck();
    // Copies, so the new names and the zero weight do not touch the records in `assets`. The picks
    // point at these locals.
    BagItemData heavy = *assets.Item(*archer, 1);
    BagItemData none = *assets.Item(*mage, 1);
    heavy.name = "Heavy";
    none.name = "Weightless";
    none.probabilityWeight = 0.0f;
    // Five picks from one eligible candidate show that a picked item stays in the pool.
    const auto picks = inventory->GetItemsWeighted(5, {&none, &heavy, &none});
    EXPECT_EQ(Names(picks), (std::vector<std::string>(5, "Heavy")));
    EXPECT_TRUE(inventory->GetItemsWeighted(3, {&none}).empty());
    EXPECT_TRUE(inventory->GetItemsWeighted(3, {}).empty());
}

TEST_F(InventoryOfferTest, MergedUpItemIsTheNextLevelOfTheSameTypeOrNone) {
    Deck();
    LoadDeck();
    // Compares addresses: the merged item has to be the very record that was loaded, not an equal
    // copy.
    EXPECT_EQ(inventory->GetMergedUpItem(assets.Item(*archer, 1)), assets.Item(*archer, 2));
    EXPECT_EQ(inventory->GetMergedUpItem(assets.Item(*archer, 3)), assets.Item(*archer, 4));
    EXPECT_EQ(inventory->GetMergedUpItem(assets.Item(*archer, 4)), nullptr);
    EXPECT_EQ(inventory->GetMergedUpItem(assets.Item(*purse, 2)), assets.Item(*purse, 3));
    EXPECT_EQ(inventory->GetMergedUpItem(nullptr), nullptr);
}

TEST_F(InventoryOfferTest, CustomItemsAreServedInOrderAcrossRollsUntilUsedUp) {
    Deck();
    for (int i : {1, 2, 3}) assets.level.customItemsList.push_back(assets.Item(*archer, i));
    assets.level.customItemsList.push_back(assets.Item(*mage, 1));
    assets.level.customItemsList.push_back(assets.Item(*golem, 2));
    // The custom items take precedence over this element economy for as long as they last.
    Economy().unitPlacementBy = UnitPlacementBy::Element;
    LoadDeck();
    Bus().Fire(CombatSignals::OpenInventory{});
    EXPECT_EQ(DockNames(), (std::vector<std::string>{"Archer 1", "Archer 2", "Archer 3"}));
    EXPECT_EQ(dock->childCount(), 3);

    inventory->RefreshItems();  // the free refresh
    std::vector<std::string> names = DockNames();
    ASSERT_EQ(names.size(), 3u);
    // Custom items 4 and 5 fill two of the three places and the third is rolled. A count of
    // exactly 1 also requires the rolled item to be neither of them.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Mage 1"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Golem 2"), 1);
    EXPECT_EQ(inventory->CustomItemIndex(), 5);
    app->Step(kStep);
    // The old dock is gone at the end of the frame; only the new items are children.
    EXPECT_EQ(dock->childCount(), 3);
}

TEST_F(InventoryOfferTest, UnitEconomyShowsItsWholeFixedOffer) {
    Deck();
    WaveEconomy& wave = Economy();
    wave.unitPlacementBy = UnitPlacementBy::Unit;
    // Four entries with Golem 1 twice: a fixed offer is neither cut to three items nor stripped of
    // duplicates.
    wave.itemsToShow = {assets.Item(*golem, 1), assets.Item(*archer, 3), assets.Item(*mage, 2),
                        assets.Item(*golem, 1)};
    LoadDeck();
    Bus().Fire(CombatSignals::OpenInventory{});
    EXPECT_EQ(DockNames(), (std::vector<std::string>{"Golem 1", "Archer 3", "Mage 2", "Golem 1"}));
    EXPECT_EQ(inventory->waveEconomy.itemsToShow.size(), 4u);
}

TEST_F(InventoryOfferTest, ElementRollNeverRepeatsAnElementWithinTheRoll) {
    Deck();
    WaveEconomy& wave = Economy();
    wave.unitPlacementBy = UnitPlacementBy::Element;
    wave.elementsToPickFrom = {fire, water, earth};
    LoadDeck([](InventoryManager& m) {
        // A negative chance fails each draw, so both upgrades are off and each element can only
        // give its level-1 item.
        m.level2ProbabilityPerRefresh = -1.0f;
        m.level3ProbabilityPerRefresh = -1.0f;
    });
    // Three places and three elements leave one possible set, in any order; thirty rolls make a
    // chance pass unlikely.
    for (int roll = 0; roll < 30; ++roll) {
        inventory->GenerateItems(3, false, false);
        std::vector<std::string> names = DockNames();
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names, (std::vector<std::string>{"Archer 1", "Golem 1", "Mage 1"})) << roll;
    }
}

TEST_F(InventoryOfferTest, ElementRollTakesLevelTwoAndThreeUpgradesFromTheElementPools) {
    Deck();
    WaveEconomy& wave = Economy();
    wave.unitPlacementBy = UnitPlacementBy::Element;
    wave.elementsToPickFrom = {water};
    LoadDeck([](InventoryManager& m) {
        // A chance above 1 passes each draw, so both upgrades are certain.
        m.level2ProbabilityPerRefresh = 2.0f;
        m.level3ProbabilityPerRefresh = 2.0f;
    });
    inventory->GenerateItems(2, false, false);
    EXPECT_EQ(DockNames(), (std::vector<std::string>{"Mage 2", "Mage 3"}));
    // Each upgrade happens once per roll: the first place gets level 2, the second level 3, and
    // the rest stay at level 1. With water as the sole element, all four places have to share it.
    inventory->GenerateItems(4, false, false);
    EXPECT_EQ(DockNames(), (std::vector<std::string>{"Mage 2", "Mage 3", "Mage 1", "Mage 1"}));
}

TEST_F(InventoryOfferTest, RefreshRollUsesTheDeckTiersAndTheUpgradeChances) {
    Deck();
    // One type in the deck and no currency items leave one candidate per tier, so only the levels
    // can vary.
    assets.deck.activeItems = {assets.Item(*archer, 1)};
    LoadDeck([](InventoryManager& m) { m.currencyItemsDatabase.clear(); });
    // Set after loading, which works because the chances are read at each roll.
    inventory->level2ProbabilityPerRefresh = 2.0f;
    inventory->level3ProbabilityPerRefresh = -1.0f;
    inventory->GenerateItems(3, true, false);
    std::vector<std::string> names = DockNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Archer 1", "Archer 1", "Archer 2"}));
    inventory->level2ProbabilityPerRefresh = 2.0f;
    inventory->level3ProbabilityPerRefresh = 2.0f;
    // Two places with both upgrades certain leave no level-1 item.
    inventory->GenerateItems(2, true, false);
    names = DockNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Archer 2", "Archer 3"}));
}

TEST_F(InventoryOfferTest, LevelTwoGuaranteeUpgradesTheFirstLevelOneItemOrLeavesAGap) {
    Deck();
    // Two rolls of three: the first takes Archer 2, Mage 1 and Golem 1, the second the three items
    // without a level 1.
    assets.level.customItemsList = {assets.Item(*archer, 2), assets.Item(*mage, 1),
                                    assets.Item(*golem, 1),  assets.Item(*archer, 4),
                                    assets.Item(*golem, 3),  assets.Item(*mage, 3)};
    LoadDeck();
    inventory->GenerateItems(3, false, true);
    // Archer 2 does not satisfy the guarantee: Mage 1, the first level-1 item, is still raised,
    // and Golem 1 after it is left alone.
    EXPECT_EQ(DockNames(), (std::vector<std::string>{"Archer 2", "Mage 2", "Golem 1"}));
    // No level-1 item: nothing changes.
    inventory->GenerateItems(3, false, true);
    EXPECT_EQ(DockNames(), (std::vector<std::string>{"Archer 4", "Golem 3", "Mage 3"}));
}

TEST_F(InventoryOfferTest, GuaranteeRewardRefreshesWithoutCoinsOrTheFreeRefresh) {
    Deck();
    assets.level.customItemsList = {assets.Item(*mage, 1), assets.Item(*golem, 1),
                                    assets.Item(*archer, 1)};
    // Turns the chance upgrade off, so a level-2 item can only come from the guarantee.
    LoadDeck([](InventoryManager& m) { m.level2ProbabilityPerRefresh = -1.0f; });
    int refreshes = 0;
    engine::Connection heard =
        Bus().Subscribe<InventorySignals::RefreshInventory>([&] { ++refreshes; });
    guarantee->OnRewarded.Raise("Guarantee");
    std::vector<std::string> names = DockNames();
    std::sort(names.begin(), names.end());
    // The shuffle moves the upgraded item anywhere; exactly one of the three is level 2.
    const int levelTwo = static_cast<int>(std::count_if(
        names.begin(), names.end(), [](const std::string& n) { return n.back() == '2'; }));
    EXPECT_EQ(levelTwo, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 30);
    EXPECT_EQ(inventory->freeRefreshCount, 1);
    // The handler writes to a local counter, so it is removed before that counter goes out of
    // scope.
    Bus().Unsubscribe(heard);
}

}  // namespace
