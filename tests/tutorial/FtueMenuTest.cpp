/*
 * Tests which tutorials the menu starts, when it starts them and what it saves, given the stored
 * progression, the level's failed attempts and the tutorial flags. Start writes the save first and
 * then loads a scene with a loader, the menu and four sequences of one held step, because the menu
 * takes its decisions from the save. The tests advance past the menu's delays, complete steps by
 * hand and read the keys back. A missing key and a stored 0 mean different things here, so
 * optional values carry both the presets and the expectations.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/save/SaveStore.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "tests/tutorial/TutorialTestSupport.hpp"
#include "tutorial/FtueMenu.hpp"
#include "tutorial/FtueSequence.hpp"
#include "tutorial/FtueStep.hpp"

namespace {

using tutorial_test::kStep;

// Global so that it outlives the scenes: steps started before and after a scene change add up. The
// fixture's constructor sets it back to 0, or counts would carry over from one test to the next.
int g_startedSteps = 0;

class HeldStep : public FtueStep {
public:
    // Counts the start and then runs the base, which the step needs in order to report itself as
    // running.
    void StartStep() override {
        ++g_startedSteps;
        FtueStep::StartStep();
    }
};

// An empty value means that the key is not written at all, which differs from writing 0.
struct Flags {
    std::optional<int> upgrade, unlock, enemyIntro, trigger, playerXp;
};

// Builds flags with a single one set: With(&Flags::upgrade, 1) gives upgrade 1 and leaves the
// other four empty.
Flags With(std::optional<int> Flags::*flag, int value) {
    Flags flags;
    flags.*flag = value;
    return flags;
}

// The menu's launcher on a scene of its own: a loader on one world of one level and the four
// tutorials, each of one step that completes when the test says so.
class FtueMenuTest : public tutorial_test::TutorialFixture {
protected:
    FtueMenuTest() {
        g_startedSteps = 0;
        world.worldName = "Ember Reach";
        world.levelSettingList = {&level};
    }
    // The loader points to level and world, which are members of this class, so the scene has to
    // go before they do.
    ~FtueMenuTest() override { app.reset(); }

    // The keys must be in the store before Load, since the menu reads them as it starts. Set
    // newWorld beforehand as well; the builder hands it to the loader.
    void Start(int progression, int failedAttempts = 0, const Flags& flags = {}) {
        engine::SaveStore& store = engine::SaveStore::Default();
        store.SaveInt(std::string(GameLoader::ProgressionKey), progression);
        // Leaves the key out when there is no value, so that a test can tell whether the menu
        // created it.
        const auto preset = [&store](std::string_view key, std::optional<int> value) {
            if (value) store.SaveInt(std::string(key), *value);
        };
        preset(FtueMenu::UpgradeKey, flags.upgrade);
        preset(FtueMenu::UnlockKey, flags.unlock);
        preset(FtueMenu::EnemyIntroFtueKey, flags.enemyIntro);
        preset(FtueMenu::EnemyIntroFtueTriggerKey, flags.trigger);
        preset(FtueMenu::PlayerXpFtueKey, flags.playerXp);
        level.failedAttempts = failedAttempts;
        Load(
            [this](engine::Scene& scene) {
                loader = &scene.CreateObject("Loader").AddComponent<GameLoader>();
                loader->worldSettings = {&world};
                loader->forcedLevelSetting = &level;
                loader->SetJustUnlockedNewWorld(newWorld);
                menu = &scene.CreateObject("FtueMenu").AddComponent<FtueMenu>();
                menu->upgradeFtue = Sequence(scene, "Upgrade", upgrade);
                menu->unlockFtue = Sequence(scene, "Unlock", unlock);
                menu->enemyIntroFtue = Sequence(scene, "EnemyIntro", enemyIntro);
                menu->playerXpFtue = Sequence(scene, "PlayerXp", playerXp);
            },
            [](engine::Context& c) { c.Bind<GameLoader>().FromHierarchy(); });
    }

    // Writes the new step's address into the caller's pointer, so building the scene again leaves
    // the fixture looking at the newest steps and not at destroyed ones.
    FtueSequence* Sequence(engine::Scene& scene, const std::string& name, HeldStep*& step) {
        engine::SceneObject& object = scene.CreateObject(name);
        auto& sequence = object.AddComponent<FtueSequence>();
        step = &object.CreateChild(name + "Step").AddComponent<HeldStep>();
        // Without a delay the sequence ends within CompleteStep, and the saved flag can be read on
        // the next line.
        step->delayToComplete = 0.0f;
        sequence.ftueSteps = {step};
        return &sequence;
    }

    static std::optional<int> Stored(std::string_view key) {
        engine::SaveStore& store = engine::SaveStore::Default();
        // Asks for the key first, so that a missing one comes back empty and cannot be mistaken
        // for a stored number.
        if (!store.HasKey(key)) return std::nullopt;
        return store.LoadInt(key, -1);
    }

    LevelSetting level;
    WorldSetting world;
    bool newWorld = false;
    GameLoader* loader = nullptr;
    FtueMenu* menu = nullptr;
    HeldStep* upgrade = nullptr;
    HeldStep* unlock = nullptr;
    HeldStep* enemyIntro = nullptr;
    HeldStep* playerXp = nullptr;
};

// The last two fields are the keys expected after the start; an empty one demands that the menu
// has not created that key.
struct DecisionCase {
    const char* what;
    int progression;
    int failedAttempts;
    Flags flags;
    bool upgradeShown, unlockShown;
    std::optional<int> upgradeKey, unlockKey;
};

class FtueMenuDecisionTest : public FtueMenuTest,
                             public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(FtueMenuDecisionTest, StartsWhatTheProgressionAndFlagsAllowReadingOnlyTheKeysThatMatter) {
    const DecisionCase& test = GetParam();
    Start(test.progression, test.failedAttempts, test.flags);
    // Stops two frames before the 2 s delay to show that nothing starts early; the three frames
    // that follow end one frame past it.
    Advance(2.0f - 2 * kStep);
    EXPECT_EQ(g_startedSteps, 0);
    Advance(3 * kStep);
    EXPECT_EQ(upgrade->IsRunning(), test.upgradeShown);
    EXPECT_EQ(unlock->IsRunning(), test.unlockShown);
    // In "fresh at 2" the upgrade key is read and so created with 0, while the unlock key stays
    // missing. In "failed at 2" the failed attempt settles the matter first and neither key
    // appears.
    EXPECT_EQ(Stored(FtueMenu::UpgradeKey), test.upgradeKey);
    EXPECT_EQ(Stored(FtueMenu::UnlockKey), test.unlockKey);
    // Read on every start: created with 0 when missing.
    EXPECT_EQ(Stored(FtueMenu::EnemyIntroFtueKey), 0);
    EXPECT_EQ(Stored(FtueMenu::EnemyIntroFtueTriggerKey), 0);
    EXPECT_EQ(Stored(FtueMenu::PlayerXpFtueKey), 0);
    EXPECT_FALSE(enemyIntro->IsRunning());
    EXPECT_FALSE(playerXp->IsRunning());  // the player cannot level up
}

INSTANTIATE_TEST_SUITE_P(
    Table, FtueMenuDecisionTest,
    ::testing::Values(
        DecisionCase{"fresh at 2", 2, 0, {}, true, false, 0, std::nullopt},
        DecisionCase{"failed at 2", 2, 1, {}, false, false, std::nullopt, std::nullopt},
        DecisionCase{"seen at 2", 2, 0, With(&Flags::upgrade, 1), false, false, 1, std::nullopt},
        DecisionCase{"fresh at 3", 3, 0, {}, false, true, std::nullopt, 0},
        DecisionCase{"failed at 3", 3, 2, {}, false, false, std::nullopt, std::nullopt},
        DecisionCase{"seen at 3", 3, 0, With(&Flags::unlock, 1), false, false, std::nullopt, 1},
        DecisionCase{"at 4", 4, 0, {}, false, false, std::nullopt, std::nullopt},
        DecisionCase{"at 1", 1, 0, {}, false, false, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) {
        // Test names may hold only letters, digits and underscores, so "fresh at 2" becomes
        // "fresh_at_2". Two cases with the same text would clash.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(FtueMenuTest, ACompletedTutorialSavesOnlyItsOwnFlag) {
    Start(2);
    Advance(2.0f + kStep);
    ASSERT_TRUE(upgrade->IsRunning());
    // The other handlers ignore this sequence.
    menu->OnUnlockCompleted(menu->upgradeFtue.Get());
    menu->OnPlayerXpFtueCompleted(menu->upgradeFtue.Get());
    upgrade->CompleteStep();
    EXPECT_EQ(Stored(FtueMenu::UpgradeKey), 1);
    EXPECT_EQ(Stored(FtueMenu::UnlockKey), std::nullopt);
    // The 0 dates from the menu's start, which creates this key; the foreign sequence passed in
    // above must not have raised it to 1.
    EXPECT_EQ(Stored(FtueMenu::PlayerXpFtueKey), 0);
}

TEST_F(FtueMenuTest, AnUnfinishedTutorialIsOfferedAgainAtTheNextStart) {
    Start(2);
    Advance(2.0f + kStep);
    ASSERT_EQ(g_startedSteps, 1);
    // The tutorial is left running and not completed. Only completion stores 1, so the next start
    // still finds 0 and offers it again.
    app->scenes().LoadSceneAsync("Battle");
    Advance(2.0f + 2 * kStep);
    EXPECT_EQ(g_startedSteps, 2);
    EXPECT_TRUE(upgrade->IsRunning());
    EXPECT_EQ(Stored(FtueMenu::UpgradeKey), 0);
}

TEST_F(FtueMenuTest, LeavingTheMenuBeforeTheDelayStartsNothingOfTheUnloadedScene) {
    Start(2);
    Advance(1.0f);
    app->scenes().LoadSceneAsync("Battle");
    // 2.5 s after the first start but only about 1.5 s into the second scene, so a timer that
    // survived its scene would show up in the count here.
    Advance(1.5f);  // past the first scene's delay, before the second's
    EXPECT_EQ(g_startedSteps, 0);
    Advance(0.75f);
    EXPECT_EQ(g_startedSteps, 1);
}

TEST_F(FtueMenuTest, TheEnemyIntroductionAndTheUpgradeDueTogetherRunInTurnAndBothSave) {
    // The trigger flag makes the enemy introduction due at 1 s, while progression 2 without
    // failures makes the upgrade due at 2 s.
    Start(2, 0, With(&Flags::trigger, 1));
    Advance(1.0f + kStep);
    EXPECT_TRUE(enemyIntro->IsRunning());
    // Now past the upgrade's 2 s as well, with the introduction still open, so the two would
    // overlap if the menu did not queue them.
    Advance(1.0f);
    EXPECT_FALSE(upgrade->IsRunning());  // waits for the introduction
    enemyIntro->CompleteStep();
    // The upgrade begins on a frame after the introduction ends, not within CompleteStep.
    Advance(kStep);
    EXPECT_EQ(Stored(FtueMenu::EnemyIntroFtueKey), 1);
    EXPECT_TRUE(upgrade->IsRunning());
    upgrade->CompleteStep();
    EXPECT_EQ(Stored(FtueMenu::UpgradeKey), 1);

    // Neither comes back.
    app->scenes().LoadSceneAsync("Battle");
    // Longer than both delays; the count stays at 2 because both flags are now stored as 1.
    Advance(3.0f);
    EXPECT_EQ(g_startedSteps, 2);
}

TEST_F(FtueMenuTest, TheNewWorldFlagIsClearedAtOnceWithTheWorldsGreeting) {
    EXPECT_EQ(FtueMenu::CelebrationMessage("Ember Reach"),
              "You have travelled to Ember Reach! \nGood luck!");
    newWorld = true;
    Start(5);
    // No time is advanced after Start, so the flag must already be cleared without waiting for the
    // tutorials' delay.
    EXPECT_FALSE(loader->JustUnlockedNewWorld());
}

}  // namespace
