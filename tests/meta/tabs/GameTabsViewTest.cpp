/*
 * Checks when the notification dots of the item and talent tabs light up and go out. Each test
 * saves a wallet, loads a menu with both tabs, a talent tree and the view that links them, and
 * reads the dots straight from the tabs' panels. Wallet changes must show at once, and a second
 * refresh follows an upgrade about a second later. The wallet has to be saved before the tabs are
 * loaded, because the dots are already judged at start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/tabs/GameTabsView.hpp"
#include "meta/tabs/TabButton.hpp"
#include "meta/talents/TalentData.hpp"
#include "meta/talents/TalentTree.hpp"
#include "tests/meta/CollectionTestSupport.hpp"
#include "tests/meta/tabs/TabTestSupport.hpp"
#include "tests/meta/talents/TalentTestSupport.hpp"

namespace {

// The collection and a one-row talent tree whose talents cost 10 coins, with their two tabs.
class GameTabsViewTest : public collection_test::CollectionFixture {
protected:
    // The flag is passed on inverted, as the tab takes whether it is unlocked by default. A locked
    // talent tab waits for progression 5.
    void LoadTabs(bool talentTabLocked) {
        hp.name = "BaseHealth";
        hp.defaultValue = 100.0f;
        LoadCollection(true, {}, [&, talentTabLocked](engine::SceneObject& canvas) {
            shop = &tab_test::MakeTab(canvas, "Items", &picture, true, 2,
                                      TargetPositionName::WeaponBag);
            talents = &tab_test::MakeTab(canvas, "Talents", &picture, !talentTabLocked, 5);
            engine::RectTransform& view = widget_test::MakeRect(canvas, "TalentView", {600, 1000});
            tree = &view.sceneObject().AddComponent<TalentTree>();
            tree->talentRowHolderTemplate = &talent_test::kRow;
            TalentRowData row;
            for (int i = 0; i < 3; ++i) {
                TalentData talent;
                talent.stat = &hp;
                talent.changeBy = 10.0f;
                talent.requiredResource = &res.coin;
                talent.requiredAmount = 10.0f;
                row.talents.push_back(talent);
            }
            tree->talentRows = {row};
            badges = &canvas.AddComponent<GameTabsView>();
            badges->shopTabButton = *shop;
            badges->talentTabButton = *talents;
        });
    }
    bool ShopDot() const { return shop->notificationPanel->active(); }
    bool TalentDot() const { return talents->notificationPanel->active(); }

    engine::Sprite picture{"Tab"};
    Stat hp;
    TabButton* shop = nullptr;
    TabButton* talents = nullptr;
    TalentTree* tree = nullptr;
    GameTabsView* badges = nullptr;
};

// 10 coins are exactly one talent's price, so an amount equal to the price must be enough.
TEST_F(GameTabsViewTest, TheDotsShowAtStartWhatTheWalletCanPayFor) {
    Boot();
    SaveWallet(10.0f, 4.0f);
    LoadTabs(false);
    EXPECT_TRUE(ShopDot());
    EXPECT_TRUE(TalentDot());
}

TEST_F(GameTabsViewTest, ALockedTabShowsNoDotWhateverTheWalletHolds) {
    Boot();
    // The wallet could pay for talents many times over, so only the lock can keep that dot off;
    // the run of 1.5 s shows that no later refresh lights it.
    SaveWallet(100.0f, 100.0f);
    LoadTabs(true);
    Run(1.5f);
    EXPECT_TRUE(ShopDot());
    EXPECT_FALSE(TalentDot());
}

TEST_F(GameTabsViewTest, AnUpgradeThatSpendsTheLastPriceClearsTheDotAtOnceAndASecondLater) {
    Boot();
    // 3 coins are too few for a talent at 10, but together with the 4 shards they pay for one item
    // upgrade.
    SaveWallet(3.0f, 4.0f);
    LoadTabs(false);
    EXPECT_TRUE(ShopDot());
    EXPECT_FALSE(TalentDot());
    // Lets anything delayed from the start run out, so that the refresh seen below belongs to the
    // upgrade.
    Run(1.5f);
    ASSERT_TRUE(manager->UpgradeItem(A()));
    EXPECT_FALSE(ShopDot());
    // Something else lights it in between; the second refresh puts it right again.
    Run(0.5f);
    shop->ShowNotification(true);
    // 0.5 + 0.4375 puts this check at 0.9375 s after the upgrade and the next at 1.0625 s, so the
    // second refresh must fall between them.
    Run(0.4375f);
    EXPECT_TRUE(ShopDot());
    Run(0.125f);
    EXPECT_FALSE(ShopDot());

    wallet->GainResource(&res.coin, 10.0f);
    EXPECT_TRUE(TalentDot());
    EXPECT_FALSE(ShopDot());  // shards are still short
}

}  // namespace
