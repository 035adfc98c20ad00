/*
 * Checks how an upgrade row prices, sells and displays the next level of a stat. The fixture
 * connects a stat, a cost table, a currency provider and a row of UI parts; the row stays inactive
 * until Open has put coins in the wallet. From there a click goes through the row to the provider,
 * which looks up the cost by the stat's current level and takes the coins from the wallet, and the
 * row then redraws itself. Changes to the wallet reach the row as well, so its button follows the
 * funds without a click. A last test reads the same table through the sample economy component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/records/CostData.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/stats/Stat.hpp"
#include "kit/economy/CurrencyProviderData.hpp"
#include "kit/economy/ResourceCurrencyProvider.hpp"
#include "kit/economy/SampleUseEconomy.hpp"
#include "kit/economy/StatHolderView.hpp"
#include "tests/kit/DemoSceneSupport.hpp"

namespace {

using demo_test::DemoFixture;
using engine::LogLevel;

// A speed stat at level 3 of 10, priced in coins by a table with rows 1..9 (row L costs
// 10 x L, row 3 costs 50), and one upgrade row showing it.
class UpgradePricingTest : public DemoFixture {
protected:
    UpgradePricingTest() {
        coins.name = "Coins";
        coins.resourceId = 1;
        coins.unitPreviewSprite = &coinSprite;
        providerData.id = 4;
        speed.name = "Speed";
        speed.statPreview = &speedSprite;
        // The level follows from the value: level 1 is the default of 1, and each further level
        // adds 0.5. A value of 2 is therefore (2 - 1) / 0.5 + 1 = level 3.
        speed.defaultValue = 1.0f;
        speed.increaseByEachLevel = 0.5f;
        speed.currentValue = 2.0f;  // level 3
        speed.maxLevel = 10;
        // The first and last level that have a price. A row holds the price of leaving its level,
        // so the top level of 10 needs none.
        table.levels = {1, 9};
        for (int level = 1; level < 10; ++level)
            table.levelCosts.emplace_back(level, level == 3 ? 50.0f : 10.0f * level);
        LoadDemo([this](engine::Scene& s) {
            wallet->possibleResources = {&coins};
            engine::SceneObject& shop = s.CreateObject("Shop");
            provider = &shop.AddComponent<ResourceCurrencyProvider>();
            provider->costData = &table;
            provider->resourceCurrency = &coins;
            provider->currencyProviderData = &providerData;

            engine::SceneObject& row = s.CreateObject("Row");
            // Kept off beyond the load: Open activates it after the coins are in the wallet, so
            // the row's first drawing already sees the funds.
            row.SetActive(false);
            view = &row.AddComponent<StatHolderView>();
            view->stat = &speed;
            view->currencyProvider = provider;
            engine::SceneObject& max = row.CreateChild("Max");
            // Starts hidden, so finding it active later proves that the row switched it on.
            max.SetActive(false);
            view->maxView = &max;
            view->statImage = &row.CreateChild("Icon").AddComponent<engine::Image>();
            view->statNameText = &row.CreateChild("Name").AddComponent<engine::TextLabel>();
            view->statLevelText = &row.CreateChild("Level").AddComponent<engine::TextLabel>();
            view->upgradeCurrencyImage = &row.CreateChild("Cost").AddComponent<engine::Image>();
            view->upgradeText = &row.CreateChild("Price").AddComponent<engine::TextLabel>();
            engine::SceneObject& button = row.CreateChild("Buy");
            // The view is given sprites for the inactive and the maxed state but none for the
            // active one. The sprite found on the button's image is what a buyable row goes back
            // to.
            button.AddComponent<engine::Image>().sprite = &activeSprite;
            view->upgradeButton = &button.AddComponent<engine::Button>();
            view->inactiveButtonSprite = &inactiveSprite;
            view->maxedButtonSprite = &maxedSprite;
        });
    }
    // Gives the coins first and activates the row second; the step then lets its components start
    // before the test looks at them.
    void Open(float coinsHeld) {
        wallet->GainResource(&coins, coinsHeld);
        view->sceneObject().SetActive(true);
        Steps(1);  // started
    }
    engine::Button& button() { return *view->upgradeButton; }
    const engine::Sprite* buttonSprite() { return button().GetComponent<engine::Image>()->sprite; }
    float held() { return wallet->GetResourceAmount(&coins); }

    // The sprites carry no content. Tests compare their addresses, so each must stay a distinct
    // object that outlives the scene's pointers to it.
    engine::Sprite coinSprite, speedSprite, activeSprite, inactiveSprite, maxedSprite;
    ResourceData coins;
    CurrencyProviderData providerData;
    Stat speed;
    CostData table;
    ResourceCurrencyProvider* provider = nullptr;
    StatHolderView* view = nullptr;
};

TEST_F(UpgradePricingTest, ARowChargesItsLevelsRowAndReplacesItsOneListener) {
    Open(50.0f);
    EXPECT_EQ(view->statNameText->text, "Speed");
    EXPECT_EQ(view->statLevelText->text, "3");
    EXPECT_EQ(view->statImage->sprite, &speedSprite);
    EXPECT_EQ(view->upgradeCurrencyImage->sprite, &coinSprite);
    EXPECT_EQ(view->upgradeText->text, "50");
    EXPECT_TRUE(button().interactable);
    EXPECT_EQ(buttonSprite(), &activeSprite);
    EXPECT_EQ(provider->GetCurrencyProvider(), &providerData);

    // One click buys one level, even though the listener is replaced during it.
    EXPECT_TRUE(button().Click());
    // The 50 coins pay for row 3 exactly. Row 4 costs 10 x 4 = 40, which an empty wallet can't
    // cover, so the button turns inactive within the same click.
    EXPECT_FLOAT_EQ(held(), 0.0f);
    EXPECT_EQ(speed.GetLevel(), 4);
    EXPECT_EQ(view->statLevelText->text, "4");
    EXPECT_EQ(view->upgradeText->text, "40");
    EXPECT_FALSE(button().interactable);
    EXPECT_EQ(buttonSprite(), &inactiveSprite);

    // Funds arriving make the row buyable at once; a second click buys exactly one more level.
    wallet->GainResource(&coins, 100.0f);
    EXPECT_TRUE(button().interactable);
    EXPECT_EQ(buttonSprite(), &activeSprite);
    // The 100 coins would also cover two purchases, 40 for row 4 and 50 for row 5. A listener left
    // over from the first click would therefore show as level 6 and 10 coins instead of level 5
    // and 60.
    EXPECT_TRUE(button().Click());
    EXPECT_EQ(speed.GetLevel(), 5);
    EXPECT_FLOAT_EQ(held(), 60.0f);
}

TEST_F(UpgradePricingTest, SpendingElsewhereDisablesTheRowAndCodeCannotOverspend) {
    Open(60.0f);
    EXPECT_TRUE(button().interactable);
    // Leaves 40 coins against a price of 50. The row reacts to the wallet's change itself; no
    // frame is stepped in between.
    wallet->ReduceResourceBy(&coins, 20.0f);
    EXPECT_FALSE(button().interactable);
    EXPECT_EQ(buttonSprite(), &inactiveSprite);
    // The code path of a click keeps the button's rule.
    view->UpdateButton();
    EXPECT_EQ(speed.GetLevel(), 3);
    EXPECT_FLOAT_EQ(held(), 40.0f);
}

TEST_F(UpgradePricingTest, AtTheMaximumTheRowShowsMaxedAndAddsNoListener) {
    // Gives 1 + 4 = 5, one level below the maximum. Row 9 is the last one in the table, so this
    // purchase still has a price.
    speed.currentValue = 1.0f + 0.5f * 8;  // level 9
    Open(1000.0f);
    EXPECT_TRUE(button().Click());
    EXPECT_EQ(speed.GetLevel(), 10);
    EXPECT_TRUE(view->maxView->active());
    EXPECT_EQ(buttonSprite(), &maxedSprite);
    EXPECT_FALSE(button().enabled());
    EXPECT_FALSE(button().interactable);
    const float after = held();
    // Undoes the lock by hand. The click is then accepted by the button, and unchanged coins and
    // level prove that the listener itself is gone, not merely blocked.
    button().SetEnabled(true);
    button().interactable = true;
    EXPECT_TRUE(button().Click());  // nothing listens any more
    EXPECT_FLOAT_EQ(held(), after);
    EXPECT_EQ(speed.GetLevel(), 10);
    // The table has no row 10, and asking for a missing level is reported as an error, so a row at
    // its maximum must not look up a price.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(UpgradePricingTest, ALevelWithoutAPriceIsNeitherShownNorBought) {
    Open(1000.0f);
    EXPECT_EQ(provider->GetCostString(12), "");
    EXPECT_FALSE(provider->CanBuy(12));
    bool completed = false;
    // Buying an unpriced level leaves the wallet alone and doesn't call the completion callback,
    // although 1000 coins are held. Callers can't count on the callback to learn of a refusal.
    provider->Buy(12, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(held(), 1000.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The specified level is not found on CostData"));
    // A price may be a fraction.
    table.levelCosts[0].cost = 12.5f;
    EXPECT_EQ(provider->GetCostString(1), "12.5");
}

TEST_F(UpgradePricingTest, SampleEconomyLogsTheCostOrOneWarning) {
    // The second case keeps the row of level 3 but ends the range at 2, which shows that a row
    // outside the range counts as undefined. In the third, level 12 has neither a row nor a place
    // in the range.
    struct Case {
        int level;
        int last;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {3, 9, {"The cost of the level 3 is 50"}},
        {3, 2, {"The cost of the specified level is not defined"}},
        {12, 9, {"The cost of the specified level is not defined"}},
    };
    for (const Case& c : cases) {
        table.levels.last = c.last;
        // Samples from earlier cases remain in the scene. Because the lines must match exactly, a
        // sample that logged again on a later frame would fail the next case.
        log.Clear();
        engine::SceneObject& object = scene().CreateObject("Sample");
        object.SetActive(false);
        auto& sample = object.AddComponent<SampleUseEconomy>();
        sample.costData = &table;
        sample.costOfLevel = c.level;
        object.SetActive(true);
        Steps(1);
        // The message about an undefined cost is expected at Info level too, not at Warning.
        EXPECT_EQ(log.Lines(LogLevel::Info), c.lines) << c.level << " of " << c.last;
    }
}

}  // namespace
