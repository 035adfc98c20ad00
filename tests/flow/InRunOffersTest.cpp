#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "combat/PlayerCombat.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/ReviveOfferView.hpp"
#include "framework/views/RvButton.hpp"
#include "tests/flow/LevelRunFixture.hpp"

namespace {

using levelrun::LevelRunFixture;
using Notes = std::vector<std::string>;

// A battle of three empty waves whose scene carries the revive popup, and a base with its
// player's root that heals it on a revive.
class ReviveOfferTest : public LevelRunFixture {
protected:
    void SetUp() override {
        assets.World("W0", {&assets.Level("W0L0", 3)});
        buildBattle = [this](engine::Scene& scene) {
            base->sceneObject().AddComponent<PlayerCombat>();
            if (!withOffer) return;
            engine::SceneObject& canvas = viewtest::AddRootCanvas(scene);
            popup = &viewtest::AddPanel(canvas, "RevivePopup");
            engine::SceneObject& root = popup->sceneObject();
            offer = &root.AddComponent<ReviveOfferView>();
            offer->view = *popup;
            engine::Button& video = viewtest::AddButton(root, "Video");
            video.sceneObject().SetActive(false);
            rv = &video.sceneObject().AddComponent<RvButton>();
            offer->reviveButton = *rv;
            free = &viewtest::AddButton(root, "Free");
            free->sceneObject().SetActive(false);
            offer->freeReviveButton = *free;
            label = &viewtest::AddLabel(root, "Timer");
            offer->timerText = *label;
            offer->reviveHeart = root.CreateChild("Heart").AddComponent<engine::Image>();
        };
    }
    // The base falls once the first wave has been spawned.
    void FallInFirstWave() {
        Fight();
        Run(1.5f);
        notes.clear();
        base->ForceKill();
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(notes.begin(), notes.end(), line));
    }
    // The countdown's labels, each time it changes, over `seconds` of frames.
    std::vector<std::string> Labels(float seconds) {
        std::vector<std::string> seen;
        for (float t = 0.0f; t < seconds; t += levelrun::kStep) {
            app->Step(levelrun::kStep);
            if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
        }
        return seen;
    }
    int SavedFreeRevive() const {
        return engine::SaveStore::Default().HasKey("FreeRevive")
                   ? engine::SaveStore::Default().LoadInt("FreeRevive", -1)
                   : -1;
    }

    bool withOffer = true;
    UIView* popup = nullptr;
    ReviveOfferView* offer = nullptr;
    RvButton* rv = nullptr;
    engine::Button* free = nullptr;
    engine::TextLabel* label = nullptr;
};

TEST_F(ReviveOfferTest, TheFirstFallOffersTheFreeReviveSpentAtOnceAndTheNextOfferIsTheVideo) {
    StartBattle();
    ASSERT_TRUE(loader->FreeReviveAvailable());
    FallInFirstWave();
    EXPECT_EQ(notes, (Notes{"player died", "offer revive"}));
    EXPECT_TRUE(level->IsReviveOfferOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(free->sceneObject().active());
    EXPECT_FALSE(rv->sceneObject().active());
    // Spent when offered, before any answer.
    EXPECT_EQ(SavedFreeRevive(), 1);
    EXPECT_FALSE(loader->FreeReviveAvailable());

    // Left to run out: the level fails once, after "Time's up!".
    Run(10.5f);
    EXPECT_EQ(label->text, "Time's up!");
    EXPECT_EQ(Count("level failed"), 1);
    EXPECT_TRUE(level->IsFailed());
    EXPECT_FALSE(level->IsReviveOfferOpen());
    // The end screen's tweens run on the game's time, which runs again.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // The next battle's offer is the video's.
    StartBattle();
    FallInFirstWave();
    EXPECT_EQ(notes, (Notes{"player died", "offer revive"}));
    EXPECT_FALSE(free->sceneObject().active());
    EXPECT_TRUE(rv->sceneObject().active());
}

TEST_F(ReviveOfferTest, TheCountdownShowsEachWholeSecondFromTenToOneWhileTheGameIsStopped) {
    StartBattle();
    FallInFirstWave();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    app->Step(levelrun::kStep);
    EXPECT_EQ(label->text, "10");
    EXPECT_EQ(Labels(9.75f), (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2",
                                                       "1", "Time's up!"}));
    EXPECT_EQ(Count("level failed"), 1);
    Run(2.0f);
    EXPECT_EQ(Count("level failed"), 1);
}

TEST_F(ReviveOfferTest, APressOnTheVideoFreezesTheCountdownUntilTheVideoReportsBack) {
    StartBattle();
    loader->SetFreeReviveAvailable(false);
    FallInFirstWave();
    // Four seconds left; the label rounds.
    Run(6.0f);
    ASSERT_EQ(label->text, "5");
    rv->OnClicked.Raise();
    Run(20.0f);
    EXPECT_EQ(label->text, "5");
    EXPECT_EQ(Count("level failed"), 0);
    EXPECT_TRUE(level->IsReviveOfferOpen());

    rv->OnCancelled.Raise();
    EXPECT_EQ(Count("level failed"), 1);
    // A late report of the same video does nothing more.
    rv->OnRewarded.Raise("revive");
    rv->OnCancelled.Raise();
    EXPECT_EQ(Count("revive started"), 0);
    EXPECT_EQ(Count("level failed"), 1);
}

TEST_F(ReviveOfferTest, ARevivedBaseIsWholeAndTheBoardReopensWithoutTheWaveReported) {
    StartBattle();
    FallInFirstWave();
    // The spawner ends the wave while the offer is open: neither a win nor a report.
    spawner->ForceClearWave();
    EXPECT_EQ(notes, (Notes{"player died", "offer revive"}));

    free->Click();
    EXPECT_EQ(Count("revive started"), 1);
    EXPECT_EQ(base->CurrentBaseHealth(), base->TotalBaseHealth());
    EXPECT_GT(base->CurrentBaseHealth(), 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(level->IsReviveOfferOpen());
    Run(2.25f);
    EXPECT_EQ(notes.back(), "open inventory");
    EXPECT_EQ(Count("wave completed 1"), 0);
    EXPECT_EQ(Count("level failed"), 0);
    EXPECT_FALSE(level->IsCompleted());
    EXPECT_EQ(level->WaveNumber(), 1);

    // The second fall of the battle fails at once.
    notes.clear();
    base->ForceKill();
    EXPECT_EQ(notes, (Notes{"player died", "level failed", "game level failed 1"}));
}

TEST_F(ReviveOfferTest, WithoutTheOfferInTheSceneAFallFailsAtOnce) {
    withOffer = false;
    StartBattle();
    FallInFirstWave();
    EXPECT_EQ(notes, (Notes{"player died", "level failed", "game level failed 1"}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(SavedFreeRevive(), 0);
}

#ifdef GAME_DEBUG_KEYS

class DebugKeysTest : public LevelRunFixture {
protected:
    void SetUp() override {
        LevelSetting& first = assets.Level("W0L0", 3);
        first.defaultRewards = {{gold, 10}};
        assets.World("W0", {&first});
    }
    // Holds the keys down for one frame, then lets them go for another.
    void Press(std::initializer_list<engine::Key> keys) {
        for (engine::Key key : keys) engine::Input::PressKey(key);
        app->Step(levelrun::kStep);
        for (engine::Key key : keys) engine::Input::ReleaseKey(key);
        app->Step(levelrun::kStep);
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(notes.begin(), notes.end(), line));
    }
    std::vector<ClaimState> Chests() const {
        return loader->CurrentLevelSetting()->levelProgressData.chestStates;
    }
};

TEST_F(DebugKeysTest, KeysPressedOnOneFrameActInTheirOrder) {
    StartBattle();
    notes.clear();
    Press({engine::Key::R, engine::Key::A, engine::Key::F, engine::Key::W, engine::Key::C});
    // C (which advances the player), W (which grants, without advancing again), F; the failed
    // level ignores A's report; R opens the chests.
    EXPECT_EQ(notes,
              (Notes{"level completed", "game level completed 1", "end combat", "level completed",
                     "player died", "level failed", "game level failed 2"}));
    EXPECT_EQ(Chests(), (std::vector<ClaimState>(3, ClaimState::Claimable)));
}

TEST_F(DebugKeysTest, WTwiceGrantsOnceAndFTwiceFailsOnce) {
    StartBattle();
    notes.clear();
    Press({engine::Key::W});
    Press({engine::Key::W});
    EXPECT_EQ(Count("level completed"), 1);
    EXPECT_EQ(Amount(gold), 10.0f);
    Press({engine::Key::F});
    Press({engine::Key::F});
    EXPECT_EQ(Count("level failed"), 1);
}

TEST_F(DebugKeysTest, AWithNoWaveRunningReportsTheCurrentWave) {
    StartBattle();
    notes.clear();
    Press({engine::Key::A});
    EXPECT_EQ(notes, (Notes{"wave completed 1"}));
    // Reported, not advanced.
    EXPECT_EQ(level->WaveNumber(), 1);
}

TEST_F(DebugKeysTest, RewardChestsOpensThreeWhateverTheAmount) {
    StartBattle();
    level->RewardChests(1);
    EXPECT_EQ(Chests(), (std::vector<ClaimState>(3, ClaimState::Claimable)));
}

#endif

}  // namespace
