#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/saving/PlayerEntity.hpp"
#include "framework/views/TooltipResources.hpp"
#include "meta/play/InfoPanelClaimableCardItemView.hpp"
#include "tests/meta/play/PlayTestSupport.hpp"

namespace {

using play_test::kStep;

constexpr ClaimState N = ClaimState::NotClaimable;
constexpr ClaimState C = ClaimState::Claimable;
constexpr ClaimState X = ClaimState::Claimed;

class PlayViewTest : public play_test::PlayFixture {
protected:
    RewardChest& Chest(const std::string& label, int number) {
        for (const engine::Ref<RewardChest>& chest : play->RewardChests())
            if (chest->chestLabel->text == label && chest->ChestNumber() == number) return *chest;
        ADD_FAILURE() << "no chest " << label << ":" << number;
        return *play->RewardChests().front();
    }
    LevelSetting& Level(int world, int level) { return *worlds[world]->levelSettingList[level]; }
    std::vector<ClaimState> SavedStates(std::size_t level) {
        auto saved = engine::SaveStore::Default().LoadRecord<std::vector<LevelProgressData>>(
            play_test::kProgressKey);
        if (!saved || saved->size() <= level) return {};
        return (*saved)[level].chestStates;
    }
};

// A claim grants the converted rewards one by one, shows them, marks the chest, saves, and the
// save's signal rebuilds the row with the chest shown as claimed.
TEST_F(PlayViewTest, ClaimingChestTwoGrantsShowsMarksSavesAndRebuildsTheRow) {
    Boot({3});
    SaveProgress({{C, C, N}, {}, {}});
    LoadPlayTab();
    rewards->OnProgressChanged.Add([&] {
        journal.push_back(
            "save: chest 2 " +
            std::to_string(static_cast<int>(Level(0, 0).levelProgressData.chestStates[1])) +
            ", popup " + std::to_string(gain->Rewards().size()));
    });
    int rebuilt = 0;
    SceneBus().Subscribe<MainMenuInstaller::ChestRewarded>([&] {
        ++rebuilt;
        journal.push_back("rebuilt");
    });
    EXPECT_EQ(Row(), (std::vector<std::string>{":1:1", ":2:1", ":3:0"}));
    const engine::Ref<RewardChest> before = &Chest("", 2);

    ASSERT_TRUE(Chest("", 2).claimableButton->Click());
    EXPECT_EQ(journal, (std::vector<std::string>{"Coin 20", "Gem 2", "save: chest 2 2, popup 2",
                                                 "rebuilt"}));
    EXPECT_EQ(wallet->GetResourceAmount(&res.coin), 20.0f);
    EXPECT_EQ(wallet->GetResourceAmount(&res.gem), 2.0f);
    ASSERT_EQ(gain->Rewards().size(), 2u);
    EXPECT_EQ(gain->Rewards()[0].resourceData, &res.coin);
    EXPECT_EQ(gain->Rewards()[0].amount, 20);
    EXPECT_EQ(Level(0, 0).levelProgressData.chestStates, (std::vector<ClaimState>{C, X, N}));
    EXPECT_EQ(SavedStates(0), (std::vector<ClaimState>{C, X, N}));
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(Row(), (std::vector<std::string>{":1:1", ":2:2", ":3:0"}));
    // The old widget refreshed itself before it went with the rebuild.
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->chestStates[2]->active());
    Run(kStep);
    EXPECT_FALSE(before);
    EXPECT_EQ(play->RewardChests().size(), 3u);

    // Pressed again (a stale button), the claimed chest pays nothing.
    journal.clear();
    Chest("", 2).OnClaimButtonClicked();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(wallet->GetResourceAmount(&res.coin), 20.0f);
}

// Chests open at a won level's last wave, when the next level is already current: the play tab
// puts every claimable chest of another level ahead of the current level's, under its level's
// name, and a claimed one leaves the row.
TEST_F(PlayViewTest, AWonLevelsChestIsClaimedFromThePlayTabAndLeavesTheRow) {
    Boot({2, 2}, 0, 1, 2);
    SaveProgress({{C, X, C}, {N, N, N}, {N, N, N}, {C, N, N}});
    LoadPlayTab();
    EXPECT_EQ(Row(), (std::vector<std::string>{"W0L0:1:1", "W0L0:3:1", "W1L1:1:1", ":1:0", ":2:0",
                                               ":3:0"}));
    Chest("W0L0", 3).claimableButton->Click();
    EXPECT_EQ(wallet->GetResourceAmount(&res.coin), 30.0f);
    EXPECT_EQ(Level(0, 0).levelProgressData.chestStates, (std::vector<ClaimState>{C, X, X}));
    EXPECT_EQ(SavedStates(0), (std::vector<ClaimState>{C, X, X}));
    EXPECT_EQ(Row(), (std::vector<std::string>{"W0L0:1:1", "W1L1:1:1", ":1:0", ":2:0", ":3:0"}));
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// A locked or claimed chest shows what it holds, unconverted, and pays nothing; a chest shows
// exactly the visual of its state and none for a state without one.
TEST_F(PlayViewTest, ChestsShowOneStateAndALockedChestOnlyShowsItsContents) {
    Boot({1});
    SaveProgress({{N, X, C}});
    LoadPlayTab();
    Chest("", 1).notClaimableButton->Click();
    const auto& shown = tooltips.resources->ResourceButtons();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->amountText->text, "10");
    EXPECT_EQ(shown[1]->amountText->text, "1");
    // The locked chest's claim button, reached anyway, grants nothing.
    Chest("", 1).OnClaimButtonClicked();
    Chest("", 2).claimedButton->Click();
    EXPECT_EQ(tooltips.resources->ResourceButtons()[0]->amountText->text, "20");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(wallet->GetResourceAmount(&res.coin), 0.0f);

    struct Case {
        std::size_t visuals;
        ClaimState state;
        int shown;  // -1: none
    };
    for (const Case& c : {Case{3, N, 0}, Case{3, C, 1}, Case{3, X, 2}, Case{2, X, -1}}) {
        RewardChest& chest = Chest("", 3);
        chest.chestStates.resize(c.visuals);
        Level(0, 0).levelProgressData.chestStates[2] = c.state;
        chest.InitRewardChest(3, &Level(0, 0), "");
        int active = -1, count = 0;
        for (std::size_t i = 0; i < chest.chestStates.size(); ++i)
            if (chest.chestStates[i]->active()) {
                active = static_cast<int>(i);
                ++count;
            }
        EXPECT_EQ(active, c.shown) << static_cast<int>(c.state) << " of " << c.visuals;
        EXPECT_LE(count, 1);
    }
}

// A record shorter than the level's chests is never read past: the chest it lacks is locked
// and cannot be claimed.
TEST_F(PlayViewTest, AChestTheRecordLacksShowsLockedAndCannotBeClaimed) {
    Boot({1});
    SaveProgress({{C, C, C}});
    LoadPlayTab();
    Level(0, 0).levelProgressData.chestStates = {C};
    play->GenerateRewardChest();
    EXPECT_EQ(Row(), (std::vector<std::string>{":1:1", ":2:0", ":3:0"}));
    Chest("", 3).OnClaimButtonClicked();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Level(0, 0).levelProgressData.chestStates, (std::vector<ClaimState>{C}));
    EXPECT_EQ(Problems(),
              (std::vector<std::string>{
                  "RewardChest: level 'W0L0' has no saved state for chest 2; it shows as not "
                  "claimable.",
                  "RewardChest: level 'W0L0' has no saved state for chest 3; it shows as not "
                  "claimable.",
                  "RewardChest: chest 3 is not claimable; nothing is granted."}));
}

// A claim made while the wallet's saver is inside its one-second window still reaches the file
// whole: the rewards and the claimed state in one write.
TEST_F(PlayViewTest, AStoreReadBackRightAfterAClaimHoldsTheRewardsAndTheState) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("chests-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(folder);
    engine::SaveStore::OpenDefault(folder);
    Boot({1});
    SaveProgress({{C, C, N}});
    LoadPlayTab();
    Run(1.5f);
    wallet->GainResource(&res.coin, 5.0f);  // the wallet's window opens
    const auto fileState = [&] {
        engine::SaveStore file(folder / "save.json");
        const PlayerEntity coins = file.LoadRecord<PlayerEntity>(play_test::kWalletKey, {});
        const auto progress =
            file.LoadRecord<std::vector<LevelProgressData>>(play_test::kProgressKey, {});
        float gems = -1.0f;
        for (const auto& entry : coins.resources)
            if (entry.resourceId == res.gem.resourceId) gems = entry.resourceValue;
        return std::to_string(static_cast<int>(gems)) + " " +
               std::to_string(progress.empty() || progress[0].chestStates.size() < 2
                                  ? -1
                                  : static_cast<int>(progress[0].chestStates[1]));
    };
    EXPECT_EQ(fileState(), "-1 1");
    const int writes = engine::SaveStore::Default().FileWrites();

    Chest("", 2).claimableButton->Click();
    EXPECT_EQ(engine::SaveStore::Default().FileWrites(), writes + 1);
    EXPECT_EQ(fileState(), "2 2");
    Run(2.0f);
    EXPECT_EQ(fileState(), "2 2");
    engine::SaveStore::ResetDefault();
    std::filesystem::remove_all(folder);
}

// The battle starts only when every deck position below the slot count holds an item.
TEST_F(PlayViewTest, PlayStartsTheBattleOnlyWithAFullDeck) {
    struct Case {
        const char* name;
        int deckSize;
        int emptyAt;  // -1: none
        bool check;
        bool loads;
    };
    const std::vector<Case> cases{{"short deck", 5, -1, true, false},
                                  {"empty below the slots", 6, 4, true, false},
                                  {"full deck", 6, -1, true, true},
                                  {"check off", 6, 4, false, true}};
    Boot({2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadPlayTab([&] { play->checkSlotCondition = c.check; });
        database.activeItems.resize(static_cast<std::size_t>(c.deckSize));
        for (std::size_t i = 0; i < database.activeItems.size(); ++i)
            database.activeItems[i] = &items[i];
        if (c.emptyAt >= 0) database.activeItems[static_cast<std::size_t>(c.emptyAt)] = nullptr;
        ASSERT_EQ(slots->MaxSlots(), 6);
        play->playButton->Click();
        Run(2.0f);
        EXPECT_EQ(app.scenes().activeScene()->name() == "Game", c.loads);
        EXPECT_EQ(confirmation->view->IsHidden(), c.loads);
        if (!c.loads) {
            EXPECT_EQ(confirmation->titleText->text, "Empty Slots");
            EXPECT_EQ(confirmation->messageText->text,
                      "Please fill the slots of your bag with weapons");
            EXPECT_TRUE(confirmation->negativeButton->sceneObject().active());
            confirmation->Hide();
        }
        Run(1.0f);
    }
}

// The title follows the progression, the pictures the world and its first enemy; a world
// chosen in the menus is numbered by its place; a level without enemies shows none.
TEST_F(PlayViewTest, TheTitleAndPicturesFollowTheCurrentLevel) {
    Boot({3, 2}, 0, 2, 3);
    worlds[1]->worldName = "Frost";
    worlds[1]->levelSettingList[0]->enemyUnits = {&bat};
    LoadPlayTab();
    EXPECT_EQ(play->levelName->text, "3. W0");
    EXPECT_EQ(play->levelSmallImage->sprite, &worldIcon);
    EXPECT_EQ(play->mainEnemyImage->sprite, &slimeIcon);

    loader->OnWorldChanged.Raise(worlds[1]);
    EXPECT_EQ(play->levelName->text, "2. Frost");
    EXPECT_EQ(play->mainEnemyImage->sprite, &batIcon);

    Level(0, 2).enemyUnits.clear();
    play->InitWorld();
    EXPECT_EQ(play->levelName->text, "3. W0");
    EXPECT_FALSE(play->mainEnemyImage->sceneObject().active());
}

// The chapter map shows with the play tab and hides when another tab is chosen; the
// information popup lists the level's enemies and the world's rewards once per pair.
TEST_F(PlayViewTest, TheMapFollowsTheTabAndThePopupListsEnemiesAndRewardsOnce) {
    Boot({1});
    worlds[0]->defaultRewards = {
        {&res.coin, 5}, {&res.gem, 1}, {&res.coin, 5}, {&res.coin, 7}, {&res.gem, 1}};
    LoadPlayTab();
    UIView& mapView = *map->view;
    play->OnTabSelection(0);
    EXPECT_TRUE(mapView.IsHidden());
    play->OnTabSelection(1);
    EXPECT_FALSE(mapView.IsHidden());
    play->OnTabSelection(0);
    EXPECT_TRUE(mapView.IsHidden());
    play->levelHolder->Click();
    EXPECT_FALSE(mapView.IsHidden());

    play->infoButton->Click();
    EXPECT_FALSE(info->view->IsHidden());
    ASSERT_EQ(info->EnemyCards().size(), 2u);
    EXPECT_EQ(info->EnemyCards()[1]->icon->sprite, &batIcon);
    std::vector<std::string> cards;
    for (const auto& card : info->RewardCards())
        cards.push_back(card->resourceImage->sprite->name + " " + card->amountText->text);
    EXPECT_EQ(cards, (std::vector<std::string>{"Coin 5", "Gem 1", "Coin 7"}));
    // Shown again, the cards are made anew, not added to.
    info->Show();
    Run(kStep);
    EXPECT_EQ(info->RewardCards().size(), 3u);
    EXPECT_EQ(info->parentOfClaimableCard->childCount(), 3);
    info->closeButton->Click();
    EXPECT_TRUE(info->view->IsHidden());
}

}  // namespace

namespace {

// A reward card shows one reward; an entry without a resource leaves it as it was.
TEST(InfoPanelClaimableCardItemViewTest, ACardShowsOneRewardAndIgnoresAnEmptyEntry) {
    engine::Application app;
    engine::SceneObject& object = app.scenes().persistentScene().CreateObject("Card");
    auto& card = object.AddComponent<InfoPanelClaimableCardItemView>();
    card.icon = object.CreateChild("Icon").AddComponent<engine::Image>();
    card.amountText = object.CreateChild("Amount").AddComponent<engine::TextLabel>();
    widget_test::ResourceSet res;
    card.SetItemData({&res.gem, 25});
    EXPECT_EQ(card.ResourceName(), "Gem");
    EXPECT_EQ(card.Icon()->sprite, &res.gemSprite);
    EXPECT_EQ(card.Amount(), 25.0f);
    EXPECT_EQ(card.amountText->text, "25");
    card.SetItemData({nullptr, 3});
    EXPECT_EQ(card.ResourceName(), "Gem");
    EXPECT_EQ(card.amountText->text, "25");
}

}  // namespace
