/*
 * Checks how the inventory earns and spends silver coins, and how its screen, fight button, detail
 * popup and ad blocker react. Most tests load a board, put items on the grid by hand, then press
 * buttons or fire signals on the bus, running simulated time where a payout or a fade is delayed.
 * The fixture records the coin amounts published after loading, so a test can check the order of
 * changes as well as the final balance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units/UnitData.hpp"
#include "combat/SelfAttackerTarget.hpp"
#include "framework/stats/StatPanel.hpp"
#include "tests/board/InventoryTestSupport.hpp"

namespace {

using namespace inventory_test;

// How the refresh button looks.
std::string Look(const InventoryView& view) {
    // A missing part counts as hidden, and so does one whose parent is switched off.
    auto shown = [](const engine::Component* part) {
        return part && part->sceneObject().activeInHierarchy();
    };
    // The looks are tried in turn, and "mixed" is returned when none fits, so a button that was
    // only partly updated fails the comparison in the test.
    if (shown(view.freeRefreshText.Get()) && !shown(view.refreshText.Get())) return "free";
    if (view.ShowingRvRefresh() && shown(view.rvImage.Get()) &&
        view.silverCoinsText->color == engine::Color::red())
        return "rewarded";
    if (!view.ShowingRvRefresh() && !shown(view.rvImage.Get()) &&
        view.silverCoinsText->color == engine::Color::white())
        return "paid";
    return "mixed";
}

class InventoryCoinsTest : public InventoryFixture {
protected:
    // The deck offers the level 1 archer alone, while the database gets levels 1 to 4. The purse
    // carries the coin element, which LoadBoard sets as the currency, so it pays out at the end of
    // a wave.
    void SetUp() override {
        one = assets.Shape(1, 1);
        coin = assets.Element("Coin");
        archer = &assets.Type("Archer", 4, one);
        purse = &assets.Type("Purse", 3, one, {coin});
        assets.deck.activeItems = {assets.Item(*archer, 1)};
        for (int level = 1; level <= 4; ++level) bagItems.push_back(assets.Item(*archer, level));
    }
    void LoadBoard(std::function<void(InventoryManager&)> more = {}) {
        Load([this, more](InventoryManager& m) {
            m.bagItemDatabase = bagItems;
            m.currencyType = coin;
            if (more) more(m);
        });
        // Amounts published during loading are dropped and the subscription starts afterwards, so
        // the list begins with the test's own first change.
        coinsHeard.clear();
        coinConnection = Bus().Subscribe<InventorySignals::SilverCoinCountUpdated>(
            [this](const InventorySignals::SilverCoinCountUpdated& s) {
                coinsHeard.push_back(s.CoinAmount);
            });
    }
    // An item of that data placed on the grid at (x, 0), as the board restore places it.
    DraggableItem& PlaceOnGrid(const BagItemData* data, int x) {
        // The order matters: the shape must be built before it is put into cells, and the signal
        // comes last so that listeners find the item in place. The list holds a single cell, so
        // the item's type must have a one-square shape.
        engine::SceneObject* object = engine::Spawn(*data->draggableItemPrefab);
        auto* item = object->GetComponent<DraggableItem>();
        item->Shape()->CreateShape(data->itemType->shapeData, 0);
        GridCellList cells{Cell(x, 0)};
        item->PlaceShapeInCells(item->Shape(), &cells, Cell(x, 0)->transform().position());
        Bus().Fire(InventorySignals::InventoryUpdated{item});
        return *item;
    }

    const ShapeData* one = nullptr;
    const ElementData* coin = nullptr;
    BagItemTypeData* archer = nullptr;
    BagItemTypeData* purse = nullptr;
    std::vector<const BagItemData*> bagItems;
    std::vector<int> coinsHeard;
    engine::Connection coinConnection;
};

TEST_F(InventoryCoinsTest, StartingCoinsArriveATenthOfASecondAfterStart) {
    Load([](InventoryManager&) {});
    // Load ran 4 frames of 0.05 s; a fresh scene shows the account before and after.
    EXPECT_EQ(inventory->AvailableSilverCoins(), 30);
    EXPECT_EQ(Look(*view), "free");

    // Destroys the old application before the new one is built. Assigning the new one directly
    // would construct it while the old one still lived.
    app.reset();
    app = std::make_unique<engine::Application>();
    app->SetFrameStep(kStep);
    // Empties the recorded board, so the second scene does not start from what the first one left.
    assets.record.bagItemDatas.clear();
    app->scenes().Register("Again", [this](engine::Scene& scene) {
        engine::SceneContext::Create(
            scene, [this](engine::SceneContext& context) { context.installers = {&sackwen}; });
        Build(scene, {});
    });
    app->scenes().LoadSceneAsync("Again");
    // One frame is 0.05 s, half the delay, so the account is still empty. The extra second at the
    // end shows that the 30 coins are paid once and not repeatedly.
    app->Step(kStep);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 0);
    Run(0.1f);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 30);
    Run(1.0f);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 30);
}

TEST_F(InventoryCoinsTest, RefreshesGoFreeThenPaidThenRewarded) {
    LoadBoard();
    EXPECT_EQ(Look(*view), "free");
    // The free refresh leaves the 30 coins alone, then each paid one takes 15: 30, 15, 0. With
    // nothing left the price cannot be met, and the button changes to the rewarded look.
    view->refreshButton->Click();
    EXPECT_EQ(inventory->freeRefreshCount, 0);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 30);
    EXPECT_EQ(Look(*view), "paid");
    view->refreshButton->Click();
    EXPECT_EQ(inventory->AvailableSilverCoins(), 15);
    EXPECT_EQ(Look(*view), "paid");
    view->refreshButton->Click();
    EXPECT_EQ(inventory->AvailableSilverCoins(), 0);
    EXPECT_EQ(Look(*view), "rewarded");
    // The first 30 comes from the free refresh, which publishes the amount although it has not
    // changed.
    EXPECT_EQ(coinsHeard, (std::vector<int>{30, 15, 0}));
    EXPECT_EQ(inventory->DockItems().size(), 3u);

    // Pressed in the rewarded look: the coin offer opens, the dock stays as it is.
    const auto before = inventory->DockItems();
    view->refreshButton->Click();
    EXPECT_EQ(rvConfirmation->titleText->text, "Insufficient Silver Coins");
    EXPECT_EQ(rvConfirmation->messageText->text, "Watch Ads to get 30 Silver Coins?");
    EXPECT_EQ(rvConfirmation->iconImage->sprite, &coinSprite);
    EXPECT_EQ(inventory->DockItems(), before);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // The reward pays the coins and lets time run again, but it is not a refresh itself: the dock
    // keeps the same items and the next refresh has to be paid for.
    rvButton->OnRewarded.Raise("SilverCoins");
    EXPECT_EQ(inventory->AvailableSilverCoins(), 30);
    EXPECT_EQ(Look(*view), "paid");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(inventory->DockItems(), before);
    EXPECT_TRUE(Problems().empty());
}

TEST_F(InventoryCoinsTest, BuyingNeedsTheFullPriceAndSellingPaysTheResaleValue) {
    LoadBoard();
    BagDraggableItem& costly = *PlaceOnGrid(assets.Item(*archer, 2), 0).BagDraggableItem();
    inventory->SetAvailableSilverCoins(15);
    EXPECT_FALSE(inventory->CanBuyItem(&costly));
    EXPECT_FALSE(inventory->OnItemBuy(&costly));  // costs 20
    EXPECT_EQ(inventory->AvailableSilverCoins(), 15);
    // 15 + 5 is exactly the price of 20, and that is enough.
    inventory->AddSilverCoins(5);
    EXPECT_TRUE(inventory->CanBuyItem(&costly));
    EXPECT_TRUE(inventory->OnItemBuy(&costly));
    EXPECT_EQ(inventory->AvailableSilverCoins(), 0);
    inventory->OnItemSell(&costly);  // resold for 10
    EXPECT_EQ(inventory->AvailableSilverCoins(), 10);
    // The refused purchase has no entry: it takes no coins and publishes nothing.
    EXPECT_EQ(coinsHeard, (std::vector<int>{15, 20, 0, 10}));
}

TEST_F(InventoryCoinsTest, WaveEndPaysCurrencyItemsAtOnceAndTheNextWavesEarningLater) {
    // The two currency items pay 5 together: fractions of 3.7 and 2.2 are dropped, as rounding
    // would give 6. The change per merge is 0, so the item's level does not affect the sum.
    Stat& gold = assets.stats.emplace_back();
    gold.currentValue = 3.7f;
    gold.changePctByEachMerge = 0.0f;
    Stat& silver = assets.stats.emplace_back();
    silver.currentValue = 2.2f;
    silver.changePctByEachMerge = 0.0f;
    BagItemTypeData& bank = assets.Type("Bank", 1, one, {coin});
    bank.stats = {&silver};
    purse->stats = {&gold};
    assets.economy.waveEconomies.resize(2);
    // A payout of 100 would show that the wrong entry had been read; the progress index of 1
    // selects the 7.
    assets.economy.waveEconomies[0].silverCoinsEarning = 100;
    assets.economy.waveEconomies[1].silverCoinsEarning = 7;
    LoadBoard();
    PlaceOnGrid(assets.Item(*purse, 1), 0);
    PlaceOnGrid(assets.Item(bank, 1), 1);
    PlaceOnGrid(assets.Item(*archer, 1), 2);
    ASSERT_EQ(assets.record.bagItemDatas.size(), 3u);
    // Removes the starting coins, so that the balance equals what the waves pay.
    inventory->SetAvailableSilverCoins(0);
    int animations = 0;
    engine::Connection heard =
        Bus().Subscribe<InventorySignals::StartCoinAnimation>([&] { ++animations; });

    // The wave ended by its last death: the spawner's index already names the next wave.
    Bus().Fire(CombatSignals::InGameProgressFound{1});
    Bus().Fire(CombatSignals::WaveCompleted{1, nullptr, false, &assets.level, 50.0f});
    EXPECT_EQ(inventory->AvailableSilverCoins(), 5);
    Run(0.1f);
    EXPECT_EQ(animations, 1);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
    // At 0.75 s after the wave's end the earning is still outstanding; by 0.85 s it has arrived,
    // and 5 + 7 makes 12.
    Run(0.65f);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 5);
    Run(0.1f);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 12);

    // Past the economy's list there is no earning.
    Bus().Fire(CombatSignals::InGameProgressFound{2});
    // Index 2 lies beyond the two entries, so the currency items pay their 5 again and nothing
    // follows: 12 + 5 = 17.
    Bus().Fire(CombatSignals::WaveCompleted{2, nullptr, true, &assets.level, 50.0f});
    Run(1.0f);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 17);
    // The handler holds a reference to a local counter, so it must be off the bus before the test
    // body ends.
    Bus().Unsubscribe(heard);
}

TEST_F(InventoryCoinsTest, FightStartsOnlyWithAPoweredUnitWhileTheWarningIsOn) {
    UnitData unitData;
    BagItemTypeData& spawner = assets.Type("Spawner", 1, one, {}, [](engine::SceneObject& root) {
        root.AddComponent<UnitSpawnerUnitBase>();
    });
    BagItemTypeData& reflector = assets.Type("Reflector", 1, one);
    // Item() hands out a pointer to const, hence the cast. The data is set before the spawner is
    // placed, so the placed item already refers to it.
    const_cast<BagItemData*>(assets.Item(spawner, 1))->spawnableUnitData = &unitData;
    LoadBoard();
    int fights = 0;
    engine::Connection heard =
        Bus().Subscribe<CombatSignals::InventoryModificationCompleted>([&] { ++fights; });

    // A reflector and a currency item do not count as active. The spawner added next does not
    // count either until it has some power.
    PlaceOnGrid(assets.Item(reflector, 1), 0);
    PlaceOnGrid(assets.Item(*purse, 1), 1);
    EXPECT_FALSE(inventory->HasActiveItems());
    DraggableItem& unit = PlaceOnGrid(assets.Item(spawner, 1), 2);
    EXPECT_FALSE(inventory->LevelStartable());
    view->fightButton->Click();
    EXPECT_EQ(fights, 0);
    engine::Image& hint = *view->disclaimerImager;
    EXPECT_TRUE(hint.sceneObject().active());
    EXPECT_EQ(hint.color.a, 1.0f);
    Run(1.5f);
    EXPECT_EQ(hint.color.a, 1.0f);
    // The hint stays opaque for 1.5 s and then fades over 1 s. Half a second into the fade the
    // ease-out has covered 1 - 0.5 * 0.5 = 0.75 of the way, which leaves an alpha of 0.25.
    Run(0.5f);
    // Half way through the fade, on the default ease-out.
    EXPECT_NEAR(hint.color.a, 0.25f, 0.01f);
    view->fightButton->Click();  // pressed again: the sequence starts over
    EXPECT_EQ(hint.color.a, 1.0f);
    // Hold and fade take 2.5 s together, counted from the second press, so 2.6 s sees the hint
    // switched off.
    Run(2.6f);
    EXPECT_FALSE(hint.sceneObject().active());

    unit.GetComponent<UnitSpawnerUnitBase>()->currentFillRate = 0.5f;
    EXPECT_TRUE(inventory->HasActiveItems());
    view->fightButton->Click();
    EXPECT_EQ(fights, 1);

    // Takes the power away again, so that the answer depends on the switch alone: with the warning
    // off, the board counts as active even at a fill rate of 0.
    unit.GetComponent<UnitSpawnerUnitBase>()->currentFillRate = 0.0f;
    inventory->showWarningOnNoUnitPowered = false;
    EXPECT_TRUE(inventory->HasActiveItems());
    Bus().Unsubscribe(heard);
}

TEST_F(InventoryCoinsTest, BoardPhasesOpenAndLockTheGridDockAndScreen) {
    LoadBoard([this](InventoryManager& m) { m.unitSellCell = sellCell; });
    EXPECT_FALSE(inventory->CanModifyGrid());
    // Set to a different value first, so that the 0.25 is seen to come from opening the board.
    sellGroup->alpha = 1.0f;
    Bus().Fire(CombatSignals::OpenInventory{});
    EXPECT_TRUE(inventory->CanModifyGrid());
    EXPECT_TRUE(dock->sceneObject().active());
    EXPECT_EQ(sellGroup->alpha, 0.25f);
    EXPECT_EQ(inventory->DockItems().size(), 3u);
    EXPECT_FALSE(view->view->IsHidden());

    Bus().Fire(CombatSignals::InventoryModificationCompleted{});
    EXPECT_FALSE(inventory->CanModifyGrid());
    EXPECT_FALSE(dock->sceneObject().active());
    // The grid lock and the dock change at once, whereas the screen is given a second to hide.
    Run(1.0f);
    EXPECT_TRUE(view->view->IsHidden());
}

TEST_F(InventoryCoinsTest, ItemDetailsShowCraftLevelTargetAndTheFirstStats) {
    LoadBoard();
    engine::SceneObject& popup = scene()->CreateObject("Details");
    // Kept inactive until its fields are filled in, so that the view does not become active with
    // parts missing.
    popup.SetActive(false);
    auto& details = popup.AddComponent<InventoryItemView>();
    details.itemNameText = &viewtest::AddLabel(popup, "Name");
    details.itemLevelText = &viewtest::AddLabel(popup, "Level");
    details.itemPreview = &popup.CreateChild("Preview").AddComponent<engine::Image>();
    details.statsHolder = &popup.CreateChild("Stats").transform();
    details.maxTextColor = engine::Color::cyan();
    const engine::ObjectTemplate row{"Row", [](engine::SceneObject& root) {
                                         auto& panel = root.AddComponent<StatPanel>();
                                         panel.labelText = &viewtest::AddLabel(root, "Label");
                                         panel.valueText = &viewtest::AddLabel(root, "Value");
                                     }};
    details.statPanelPrefab = &row;
    popup.SetActive(true);
    SelfAttackerTarget target;
    target.targetText = "Own base";
    archer->targetType = &target;
    // Five stats are more than the popup shows: the target takes the first row and three stats
    // follow. Level 4 is three merges above level 1, so each value is 10 * 1.5 * 1.5 * 1.5 =
    // 33.75, shown as 33.8.
    for (int i = 0; i < 5; ++i) {
        Stat& stat = assets.stats.emplace_back();
        stat.shortLabel = "S" + std::to_string(i);
        stat.currentValue = 10.0f;
        stat.changePctByEachMerge = 0.5f;
        archer->stats.push_back(&stat);
    }

    Bus().Fire(InventorySignals::BagItemDetailRequested{assets.Item(*archer, 4)});
    EXPECT_EQ(details.itemLevelText->text, "Craft Lv.MAXIMUM");
    EXPECT_EQ(details.itemLevelText->color, engine::Color::cyan());
    EXPECT_EQ(details.itemNameText->text, "Archer");
    std::vector<std::string> rows;
    for (const auto& panel : details.StatPanels())
        rows.push_back(panel->labelText->text + "=" + panel->valueText->text);
    EXPECT_EQ(rows, (std::vector<std::string>{"Target=Own base", "S0=33.8", "S1=33.8", "S2=33.8"}));

    // Shown again without closing the popup: below the highest level the number returns, and the
    // colour must go back to white.
    details.Show(assets.Item(*archer, 2));
    EXPECT_EQ(details.itemLevelText->text, "Craft Lv.2");
    EXPECT_EQ(details.itemLevelText->color, engine::Color::white());
    app->Step(kStep);
    // The second item's rows replace the first's; had they been added, there would be 8.
    EXPECT_EQ(details.statsHolder->childCount(), 4);
}

TEST_F(InventoryCoinsTest, AdBlockerIsLiftedEarlyInTheGameOrByAReward) {
    struct Case {
        int progression;
        bool blockedAtStart;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        // Stored before the holder starts, because its first state depends on the saved
        // progression: 1 lifts the blocker, 2 leaves it up.
        engine::SaveStore::Default().SaveInt("Progression", c.progression);
        // Loads the board in the first round; the second finds the inventory set and adds its item
        // to the same scene.
        if (!inventory) LoadBoard();
        engine::SceneObject& item = scene()->CreateObject("GridItem");
        item.SetActive(false);
        auto& holder = item.AddComponent<GridRVHolder>();
        holder.blockerPanel = &item.CreateChild("Blocker");
        holder.rvButton = &item.CreateChild("Ad").AddComponent<RvButton>();
        item.SetActive(true);
        app->Step(kStep);
        EXPECT_EQ(holder.blockerPanel->active(), c.blockedAtStart) << c.progression;
        holder.rvButton->OnRewarded.Raise("Grid");
        EXPECT_FALSE(holder.blockerPanel->active());
    }
}

TEST_F(InventoryCoinsTest, TheInstallerBindsTheInventoryAndDeclaresItsSignals) {
    // The texts are compared in order, so adding, removing or moving a binding or signal in the
    // installer means changing this list as well. No scene is loaded, as a bare installer can
    // describe its bindings.
    EXPECT_EQ(SackwenInventoryInstaller().Bindings().Describe(),
              (std::vector<std::string>{
                  "InventoryManager: hierarchy",
                  "DraggableItem: sibling",
                  "InventoryView: hierarchy",
                  "signal InventorySignals::InventoryUpdated, optional",
                  "signal InventorySignals::ItemUnplaced, optional",
                  "signal InventorySignals::RefreshInventory, optional",
                  "signal InventorySignals::SilverCoinCountUpdated, optional",
                  "signal InventorySignals::BagItemDetailRequested, optional",
                  "signal InventorySignals::DragStarted, optional",
                  "signal InventorySignals::DragEnded, optional",
                  "signal InventorySignals::MergeStartedOnDock, optional",
                  "signal InventorySignals::MergeCompletedOnDock, optional",
                  "signal InventorySignals::MergeCompletedInGrid, optional",
                  "signal InventorySignals::FirstTimeLevelStarted, optional",
                  "signal InventorySignals::ItemMerged, optional",
                  "signal InventorySignals::ItemPlaced, optional",
                  "signal InventorySignals::ItemSpawnedInDock, optional",
                  "signal InventorySignals::StartCoinAnimation, optional",
              }));
}

}  // namespace
