/*
 * Drives the player's level bar from saved amounts to a confirmed level-up and checks the wallet,
 * the widgets, the log and the save file. A test boots the project with the celebration dialog,
 * may save starting amounts, and then loads the menu scene holding the bar; that order matters
 * because the scene starts from what was saved. Experience enters through AddXp, frames let the
 * button and the indicator follow, and the popup's button completes the purchase. Scene, wallet
 * and dialog are shared through the fixture's members.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/records/CostData.hpp"
#include "framework/saving/PlayerEntity.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/views/CelebrationView.hpp"
#include "meta/progress/PlayerXp.hpp"
#include "tests/framework/ViewTestSupport.hpp"
#include "tests/meta/CollectionTestSupport.hpp"

namespace {

using Strings = std::vector<std::string>;

// The collection's menu with the player's level bar: experience costs 10 x the level reached
// (level 2 costs 20, level 10 costs 100), and the global celebration on the project.
class PlayerXpTest : public collection_test::CollectionFixture {
protected:
    // Level 1 has no row because a new player already has it. Rows lie in level order, so level L
    // is at index L - 2, which a later test relies on when it erases one.
    PlayerXpTest() {
        experience.name = "Xp";
        experience.resourceId = 11;
        requirements.name = "XpTable";
        for (int level = 2; level <= PlayerXp::kMaxLevel; ++level)
            requirements.levelCosts.emplace_back(level, 10.0f * static_cast<float>(level));
    }

    // As the menu fixture boots, with the time manager and the celebration dialog.
    void BootWithCelebration() {
        // The progress is saved before the project boots, so that the loader created below starts
        // with it in place.
        engine::SaveStore::Default().SaveInt(GameLoader::ProgressionKey, 1);
        engine::SaveStore::Default().SaveInt(GameLoader::LevelKey, 0);
        worlds = assets.MakeWorlds({5});
        BootProject([&](engine::SceneObject& project) {
            tooltips.Build(project);
            loader = &project.AddComponent<GameLoader>();
            loader->worldSettings = worlds;
            engine::SceneObject& holder = project.CreateChild("Transition");
            auto& transition = holder.AddComponent<TransitionView>();
            engine::SceneObject& cover = holder.CreateChild("Cover");
            transition.transitionParent = cover;
            transition.transitionMask =
                cover.CreateChild("Mask").AddComponent<engine::RectTransform>();
            project.CreateChild("Time").AddComponent<TimeManager>();
            engine::SceneObject& canvas = project.CreateChild("DialogCanvas");
            canvas.AddComponent<engine::RectTransform>();
            widget_test::MakeCanvas(canvas);
            UIView& dialog = viewtest::AddPanel(canvas, "Celebration");
            // The popup starts hidden, so a test that finds it visible knows that the level-up tap
            // opened it.
            dialog.hideAtStart = true;
            celebrationDialog = &dialog;
            celebration = &dialog.sceneObject().AddComponent<CelebrationView>();
            celebration->view = &dialog;
            celebration->positiveButton = claim = &viewtest::AddButton(dialog.sceneObject(), "Ok");
            celebration->titleText = title = &viewtest::AddLabel(dialog.sceneObject(), "Title");
            celebration->messageText = message =
                &viewtest::AddLabel(dialog.sceneObject(), "Message");
        });
        // A fixed frame step makes the pulse and the waits below the same on every run.
        app.SetFrameStep(widget_test::kStep);
    }

    // Writes the whole wallet record, so resources other than these two are not in it. Call it
    // after BootWithCelebration and before LoadBar; the scene's wallet would not start from
    // amounts saved later.
    void SaveAmounts(float level, float xpAmount) {
        engine::SaveStore::Default().SaveRecord(
            collection_test::kWalletKey,
            PlayerEntity({{xp.resourceId, level}, {experience.resourceId, xpAmount}}));
    }

    // Needs BootWithCelebration first. Builds the bar inside the collection's menu and keeps
    // pointers to its parts, so that tests can read the widgets directly.
    void LoadBar() {
        // Experience has to be added to the wallet's possible resources, next to those the
        // collection fixture sets up.
        LoadCollection(
            true, [&] { wallet->possibleResources.push_back(&experience); },
            [&](engine::SceneObject& canvas) {
                engine::SceneObject& bar = canvas.CreateChild("XpBar");
                bar.AddComponent<engine::RectTransform>();
                playerXp = &bar.AddComponent<PlayerXp>();
                playerXp->currentXp = &experience;
                playerXp->currentLevel = &xp;
                playerXp->xpRequirements = &requirements;
                slider = &widget_test::MakeRect(bar, "Slider", {200, 20})
                              .sceneObject()
                              .AddComponent<engine::Slider>();
                playerXp->currentXpSlider = *slider;
                label = &widget_test::MakeLabel(bar, "Level");
                playerXp->xpLevelText = *label;
                engine::SceneObject& button =
                    widget_test::MakeRect(bar, "LevelUp", {80, 40}).sceneObject();
                levelUpButton = widget_test::MakeFeedbackButton(button).Button();
                playerXp->levelUpButton = button.GetComponent<ButtonFeedback>();
                indicator = &widget_test::MakeImage(bar, "Indicator", {20, 20});
                playerXp->levelUpIndicator = *indicator;
            });
    }

    // The inherited `xp` resource holds the level here, while the points are in `experience`;
    // swapping the two would compare the wrong amounts.
    float Level() const { return wallet->GetResourceAmount(&xp); }
    float Xp() const { return wallet->GetResourceAmount(&experience); }
    bool ButtonOn() const { return levelUpButton->interactable; }
    bool IndicatorShown() const { return indicator->sceneObject().active(); }

    // Taps the level-up button and the celebration's button.
    void LevelUpThroughThePopup() {
        // Click returns false on a disabled button, so callers first run frames after changing the
        // amounts. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(levelUpButton->Click());
        ASSERT_FALSE(celebrationDialog->IsHidden());
        ASSERT_TRUE(claim->Click());
    }

    ResourceData experience;
    CostData requirements;
    // The scene objects own what these point to. They are null until BootWithCelebration and
    // LoadBar fill them, and must not be used after the scenes are unloaded.
    PlayerXp* playerXp = nullptr;
    engine::Slider* slider = nullptr;
    engine::TextLabel* label = nullptr;
    engine::Button* levelUpButton = nullptr;
    engine::Image* indicator = nullptr;
    UIView* celebrationDialog = nullptr;
    CelebrationView* celebration = nullptr;
    engine::Button* claim = nullptr;
    engine::TextLabel* title = nullptr;
    engine::TextLabel* message = nullptr;
};

// Follows a player without a saved wallet through one complete level-up, checking that the tap
// only opens the popup and that the popup's button does the spending.
TEST_F(PlayerXpTest, ANewPlayerIsLevelOneAndLevelsUpThroughTheCelebration) {
    BootWithCelebration();
    LoadBar();
    EXPECT_EQ(Level(), 1.0f);
    EXPECT_EQ(label->text, "1");
    EXPECT_EQ(slider->maxValue, 20.0f);
    EXPECT_FALSE(ButtonOn());
    EXPECT_FALSE(IndicatorShown());
    EXPECT_FALSE(levelUpButton->Click());

    // 25 is more than the 20 that level 2 costs, which shows both the bar's cap and the remainder
    // carried over later.
    playerXp->AddXp(25);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Added 25 XP. Current XP: 25"));
    EXPECT_EQ(slider->value(), 20.0f);  // held at the next level's cost
    // The pulse swings to 1.2 and 10 degrees and back, twice a second.
    float largest = 0.0f;
    float tilt = 0.0f;
    // Starts above any scale the pulse reaches, so the first late frame replaces it; `largest` and
    // `tilt` start at 0 for the opposite reason.
    float smallestAfterPeak = 2.0f;
    for (int frame = 0; frame < 16; ++frame) {
        Run(widget_test::kStep);
        const engine::Transform& t = indicator->transform();
        largest = std::max(largest, t.localScale().x);
        tilt = std::max(tilt, t.localEulerAngles().z);
        // Only late frames count, because the scale is also near 1 before the first swing and
        // would prove nothing about the way back.
        if (frame > 10) smallestAfterPeak = std::min(smallestAfterPeak, t.localScale().x);
    }
    EXPECT_NEAR(largest, 1.2f, 1e-4f);
    EXPECT_NEAR(tilt, 10.0f, 1e-3f);
    EXPECT_LT(smallestAfterPeak, 1.05f);
    EXPECT_TRUE(ButtonOn());
    EXPECT_TRUE(IndicatorShown());
    EXPECT_TRUE(playerXp->IsPulsing());

    ASSERT_TRUE(levelUpButton->Click());
    EXPECT_EQ(title->text, "Level Up");
    EXPECT_EQ(message->text, "You have leveled up!\nNew Towers unlocked!");
    EXPECT_EQ(Level(), 1.0f);  // nothing before the popup's button
    ASSERT_TRUE(claim->Click());
    EXPECT_TRUE(celebrationDialog->IsHidden());
    // 25 - 20 leaves 5 points, and the bar's maximum moves on to level 3's cost of 30.
    EXPECT_EQ(Level(), 2.0f);
    EXPECT_EQ(Xp(), 5.0f);
    EXPECT_EQ(label->text, "2");
    EXPECT_EQ(slider->maxValue, 30.0f);
    EXPECT_EQ(slider->value(), 5.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "2"));

    // One more frame lets the bar notice that 5 points do not pay for 30. The pulse must then
    // leave the indicator at its plain scale and rotation, not at whatever it had reached
    // mid-swing.
    Run(widget_test::kStep);
    EXPECT_FALSE(ButtonOn());
    EXPECT_FALSE(IndicatorShown());
    EXPECT_FALSE(playerXp->IsPulsing());
    EXPECT_EQ(indicator->transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(indicator->transform().localRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(Problems(), Strings{});
}

// Covers both edges of the price, one point short and exactly enough, and then the top level,
// where no amount of experience buys more.
TEST_F(PlayerXpTest, ALevelUpSpendsExactlyTheNextCostAndStopsAtLevelTen) {
    BootWithCelebration();
    SaveAmounts(8.0f, 89.0f);
    LoadBar();
    // Level 9 costs 90.
    EXPECT_FALSE(playerXp->CanLevelUp());
    // CanLevelUp answers from the wallet at once, while the button is given a frame to follow.
    playerXp->AddXp(1);
    EXPECT_TRUE(playerXp->CanLevelUp());
    Run(widget_test::kStep);
    // Now at level 8 with 90: up to 9 with nothing left, then 9 to 10 for exactly 100.
    LevelUpThroughThePopup();
    EXPECT_EQ(Level(), 9.0f);
    EXPECT_EQ(Xp(), 0.0f);
    // Level 10 costs 100, so 7 of these 107 points must remain.
    playerXp->AddXp(107);
    Run(widget_test::kStep);
    EXPECT_TRUE(ButtonOn());
    LevelUpThroughThePopup();
    EXPECT_EQ(Level(), 10.0f);
    EXPECT_EQ(Xp(), 7.0f);
    EXPECT_EQ(slider->maxValue, 100.0f);  // the last level's cost stays shown

    playerXp->AddXp(5000);
    Run(1.0f);
    EXPECT_FALSE(playerXp->CanLevelUp());
    EXPECT_FALSE(ButtonOn());
    EXPECT_FALSE(IndicatorShown());
    EXPECT_EQ(Problems(), Strings{});
    // Called directly, past the disabled button: the level stays at 10, the 7 + 5000 points are
    // kept and one problem is logged.
    playerXp->LevelUp();
    EXPECT_EQ(Level(), 10.0f);
    EXPECT_EQ(Xp(), 5007.0f);
    EXPECT_EQ(Problems(), Strings{"PlayerXp on 'XpBar': no level-up is possible now."});
}

// Level amounts are floats, so a half is possible. Rounding halves up would read 2.5 as 3 and ask
// for level 4's 40 points, which the saved 30 could not pay.
TEST_F(PlayerXpTest, TheLevelReadsItsAmountRoundedHalfToEven) {
    BootWithCelebration();
    SaveAmounts(2.5f, 30.0f);
    LoadBar();
    EXPECT_EQ(playerXp->CurrentLevel(), 2);
    EXPECT_EQ(label->text, "2");
    // The next level is 3 (cost 30); the amount gains 1 and 3.5 reads as 4.
    ASSERT_TRUE(playerXp->CanLevelUp());
    // Levels up without the popup, since only the arithmetic matters here. One purchase takes the
    // displayed level from 2 to 4, because 2.5 and 3.5 round to different sides.
    playerXp->LevelUp();
    EXPECT_EQ(Xp(), 0.0f);
    EXPECT_EQ(playerXp->CurrentLevel(), 4);
    EXPECT_EQ(label->text, "4");
}

TEST_F(PlayerXpTest, AMissingExperienceRowIsLoggedOnceNotEveryFrame) {
    BootWithCelebration();
    // Index 3 is level 5, as the rows start at level 2. The player is at level 4 with ample
    // points, so only the missing row can hold the button back.
    requirements.levelCosts.erase(requirements.levelCosts.begin() + 3);  // level 5
    SaveAmounts(4.0f, 500.0f);
    LoadBar();
    // Runs many frames; the exact comparison with a single message below fails if the lookup logs
    // again on each of them.
    Run(1.0f);
    EXPECT_FALSE(ButtonOn());
    EXPECT_EQ(Problems(), Strings{"PlayerXp on 'XpBar': XpTable has no experience cost for "
                                  "level 5."});
}

// Reads a record back from the file itself, as a restart after a kill would.
template <class T>
T FromFile(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // A separate store built from the bytes on disk sees only what was really written, not changes
    // that the default store still holds in memory.
    engine::SaveStore store(*engine::SaveStore::ParseDocument(bytes.str()));
    // A key that is not in the file gives a default-made record rather than an error.
    return store.LoadRecord<T>(key).value_or(T{});
}

TEST_F(PlayerXpTest, ALevelUpReachesTheFileWholeWithTheItemsItUnlocks) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("player-xp-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears what an earlier run may have left, so the store opens on an empty folder. This has to
    // come before the boot, whose first saves already go to the default store.
    std::filesystem::remove_all(folder);
    engine::SaveStore::OpenDefault(folder);
    const std::filesystem::path file = engine::SaveStore::Default().File();
    BootWithCelebration();
    // B opens at level 2, the level bought below, and 20 points are exactly its price. One tap
    // therefore changes level, points and collection together.
    B().lockedByDefault = true;
    B().unlockAtLevel = 2;
    SaveAmounts(1.0f, 20.0f);
    LoadBar();
    // Past the savers' window, so that without one group the first change would be written at
    // once and the next ones a second later.
    Run(2.0f);
    LevelUpThroughThePopup();

    // No frame runs between the popup's tap and this read, so all the changes must already be on
    // disk.
    const PlayerEntity inFile = FromFile<PlayerEntity>(file, collection_test::kWalletKey);
    // -1 is no valid amount here, so an entry absent from the file cannot pass for the expected 0
    // points.
    float levelInFile = -1.0f;
    float xpInFile = -1.0f;
    for (const auto& entry : inFile.resources) {
        if (entry.resourceId == xp.resourceId) levelInFile = entry.resourceValue;
        if (entry.resourceId == experience.resourceId) xpInFile = entry.resourceValue;
    }
    EXPECT_EQ(levelInFile, 2.0f);
    EXPECT_EQ(xpInFile, 0.0f);
    EXPECT_EQ(FromFile<std::vector<BagItemEntity>>(file, collection_test::kCollectionKey)[1],
              (BagItemEntity{"B", 1, false, false}));
    // The scenes unload while this store is still the default, so anything they save on the way
    // out stays in this folder. The folder is deleted last, once the default store has been reset.
    app.scenes().UnloadAll();
    engine::SaveStore::ResetDefault();
    std::filesystem::remove_all(folder);
}

}  // namespace
