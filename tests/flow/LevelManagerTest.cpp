#include "flow/LevelManager.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.hpp"
#include "framework/records/InventoryData.hpp"
#include "framework/records/LevelVisualData.hpp"
#include "framework/saving/ConvertibleResourcesSaver.hpp"
#include "framework/saving/PlayerEntity.hpp"
#include "framework/saving/PlayerEntitySaver.hpp"
#include "tests/flow/LevelRunFixture.hpp"

namespace {

using levelrun::LevelRunFixture;

std::vector<std::string> InfoLines(const engine::CapturingLogSink& log,
                                   const std::vector<std::string>& prefixes) {
    std::vector<std::string> found;
    for (const std::string& line : log.Lines(engine::LogLevel::Info))
        for (const std::string& prefix : prefixes)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

class LevelManagerTest : public LevelRunFixture {
protected:
    void SetUp() override {
        first = &assets.Level("W0L0", 2);
        second = &assets.Level("W0L1", 4);
        assets.World("W0", {first, second});
        first->defaultRewards = {{gold, 10}, {gems, 4}, {nullptr, 7}};
        second->defaultRewards = {{gold, 25}, {gems, 8}};
        first->levelEconomy->hiddenResourcesToAdd = {{hidden, 3}};
        second->levelEconomy->hiddenResourcesToAdd = {{hidden, 3}};
    }
    // Plays one board phase and its (empty) wave through to the wave's end.
    void PlayWave() {
        Fight();
        Run(2.0f);
    }

    LevelSetting* first = nullptr;
    LevelSetting* second = nullptr;
};

TEST_F(LevelManagerTest, TheLevelStartsInOrderWithTheProgressionInItsSignal) {
    engine::Sprite sky;
    LevelVisualData visual;
    sky.name = "Sky";
    visual.name = "Look";
    assets.worlds.front().levelBackgroundSky = &sky;
    assets.worlds.front().levelVisualData = &visual;
    InventoryData run;
    run.bagItemDatas.resize(2);
    buildBattle = [&](engine::Scene& scene) {
        level->inventoryData = &run;
        level->levelBackgroundSky =
            &scene.CreateObject("Sky").AddComponent<engine::SpriteRenderer>();
        level->levelBackgroundGroundLeft =
            &scene.CreateObject("Left").AddComponent<engine::SpriteRenderer>();
    };
    StartBattle();

    EXPECT_EQ(notes, (std::vector<std::string>{"level started", "open inventory",
                                               "game level started 1"}));
    EXPECT_EQ(InfoLines(log, {"Level setting is ", "Level progression is "}),
              (std::vector<std::string>{"Level setting is W0L0", "Level progression is 1"}));
    EXPECT_EQ(spawner->levelWaveData, first->levelWaveData);
    EXPECT_TRUE(run.bagItemDatas.empty());
    EXPECT_EQ(level->levelBackgroundSky->sprite, &sky);
    // The world has no ground sprite: that layer stays as it was.
    EXPECT_EQ(level->levelBackgroundGroundLeft->sprite, nullptr);
    EXPECT_EQ(level->levelVisualData, &visual);
    // The reward without a resource is dropped.
    ASSERT_EQ(level->GetRewards().size(), 2u);
    EXPECT_EQ(level->GetRewards()[0].resourceData, gold);
    EXPECT_EQ(level->GetRewards()[1].amount, 4);
    ASSERT_EQ(wallet->Resources().size(), 1u);
    EXPECT_EQ(Amount(silver), 0.0f);
    EXPECT_EQ(level->TotalWaves(), 2);
    EXPECT_EQ(level->WaveNumber(), 1);
}

TEST_F(LevelManagerTest, EachWaveStartsOneAndAHalfSecondsAfterTheFightEvenWhilePaused) {
    StartBattle();
    notes.clear();
    timeManager->PauseGame();
    Fight();
    Run(1.25f);
    EXPECT_TRUE(notes.empty());
    Run(0.25f);
    EXPECT_EQ(notes, (std::vector<std::string>{"wave spawned"}));
    EXPECT_TRUE(level->IsWaveActive());
    Run(0.25f);
    EXPECT_EQ(notes, (std::vector<std::string>{"wave spawned", "wave completed 1"}));
    EXPECT_FALSE(level->IsWaveActive());
    // The board reopens on scaled time: nothing while the game stands still.
    Run(5.0f);
    EXPECT_EQ(notes.size(), 2u);
    timeManager->PlayGame();
    Run(1.75f);
    EXPECT_EQ(notes.size(), 2u);
    Run(0.25f);
    EXPECT_EQ(notes.back(), "open inventory");
    EXPECT_EQ(level->WaveNumber(), 2);
}

TEST_F(LevelManagerTest, APointReachedReportsTheLevelCountAndTheTotal) {
    StartBattle();
    notes.clear();
    spawner->OnProgressorPointReached.Raise(0, 1, 4);
    EXPECT_EQ(notes, (std::vector<std::string>{"skill point 4/6"}));
}

TEST_F(LevelManagerTest, TheLastWaveWinsWithTheFullRewardsAndTheHiddenOnesFirst) {
    StartBattle();
    PlayWave();
    Run(2.0f);
    notes.clear();
    log.Clear();
    PlayWave();
    EXPECT_EQ(notes, (std::vector<std::string>{"wave spawned", "wave completed 2 last",
                                               "level completed", "game level completed 1"}));
    EXPECT_EQ(InfoLines(log, {"gain reward: ", "complete level"}),
              (std::vector<std::string>{"complete level", "gain reward: Keys by3",
                                        "gain reward: Gold by10", "gain reward: Gems by4"}));
    EXPECT_EQ(Amount(gold), 10.0f);
    EXPECT_EQ(Amount(gems), 4.0f);
    EXPECT_EQ(Amount(hidden), 3.0f);
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("Progression", 0), 2);
    EXPECT_EQ(loader->CurrentLevelSetting(), second);
    // No further board phase after the last wave.
    Run(3.0f);
    EXPECT_EQ(notes.back(), "game level completed 1");
}

TEST_F(LevelManagerTest, ASecondCompletionGrantsAndAdvancesNothingMore) {
    StartBattle();
    level->CompleteLevel();
    level->CompleteLevel();
    level->ForceLoadNext();
    EXPECT_EQ(Amount(gold), 10.0f);
    EXPECT_EQ(Amount(hidden), 3.0f);
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("Progression", 0), 2);
    EXPECT_EQ(notes.back(), "end combat");
}

TEST_F(LevelManagerTest, ALossInTheFirstOfFourWavesGrantsAQuarterOfTheListedRarities) {
    engine::SaveStore::Default().SaveInt("Level", 1);
    engine::SaveStore::Default().SaveInt("Progression", 2);
    StartBattle();
    ASSERT_EQ(loader->CurrentLevelSetting(), second);
    notes.clear();
    Fight();
    Run(1.5f);
    ASSERT_EQ(notes, (std::vector<std::string>{"wave spawned"}));
    base->ForceKill();
    base->ForceKill();
    level->FailLevel();
    // The wave that ends after the fall reports nothing.
    Run(3.0f);
    EXPECT_EQ(notes, (std::vector<std::string>{"wave spawned", "player died", "level failed",
                                               "game level failed 2"}));
    EXPECT_EQ(Amount(gold), 6.0f);
    EXPECT_EQ(Amount(gems), 0.0f);
    EXPECT_EQ(Amount(hidden), 3.0f);
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("AttemptFailed", 0), 1);
    EXPECT_EQ(second->failedAttempts, 1);
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("Progression", 0), 2);
}

TEST_F(LevelManagerTest, PartialRewardsFloorTheShareAndKeepZeroLines) {
    StartBattle();
    const std::vector<ResourceAmountData> partial = level->GetRewardsPartial(0.05f);
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(partial[0].resourceData, gold);
    EXPECT_EQ(partial[0].amount, 0);
    EXPECT_EQ(level->GetRewardsPartial(0.75f)[0].amount, 7);
}

TEST_F(LevelManagerTest, ARevivedWaveIsNeverReportedAndTheBoardStillReopens) {
    StartBattle();
    notes.clear();
    Fight();
    Run(1.5f);
    level->Revive();
    Run(0.25f);
    EXPECT_EQ(notes, (std::vector<std::string>{"wave spawned", "revive started"}));
    Run(1.75f);
    EXPECT_EQ(notes.back(), "open inventory");
    EXPECT_FALSE(level->IsCompleted());
    EXPECT_EQ(level->WaveNumber(), 1);
    EXPECT_EQ(Amount(gold), 0.0f);
}

TEST_F(LevelManagerTest, PressingFightAfterTheLastWaveSpawnsNothing) {
    StartBattle();
    PlayWave();
    Run(2.0f);
    PlayWave();
    notes.clear();
    PlayWave();
    EXPECT_TRUE(notes.empty());
}

TEST_F(LevelManagerTest, EndingTheCombatLoadsTheMenu) {
    engine::SaveStore::Default().SaveInt("Progression", 3);
    StartBattle();
    level->EndCombat();
    Run(3.0f);
    EXPECT_EQ(app->scenes().activeScene()->name(), "MenuOnly");
}

TEST_F(LevelManagerTest, HitStrengthIsPlacedInHalfToOneAndAHalfOfTheAverage) {
    StartBattle();
    EXPECT_EQ(level->AverageDmg(), 20.0f);
    for (auto [hit, strength] : std::vector<std::pair<float, float>>{
             {5.0f, 0.0f}, {10.0f, 0.0f}, {20.0f, 0.5f}, {30.0f, 1.0f}, {45.0f, 1.0f}})
        EXPECT_EQ(level->GetDamageStrength(hit), strength) << hit;
}

// The battle's savers over a save file, as in the game: a kill at any moment finds a save of one
// moment, and what the end screen shows as kept is in the file.
class LevelResultSaveTest : public LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        folder =
            std::filesystem::temp_directory_path() / ("level_result_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine::SaveStore::OpenDefault(folder);
        buildBattle = [this](engine::Scene&) {
            wallet->sceneObject().AddComponent<PlayerEntitySaver>().key = "PlayerResources";
            wallet->sceneObject().AddComponent<ConvertibleResourcesSaver>().key = "Converter";
        };
    }
    void TearDown() override {
        app.reset();
        engine::SaveStore::ResetDefault();
        std::filesystem::remove_all(folder);
    }
    int Writes() const { return engine::SaveStore::Default().FileWrites(); }
    // Steps frame by frame until the note is taken; the file writes of that frame.
    int WritesOfTheFrameOf(const std::string& note) {
        for (int frame = 0; frame < 40; ++frame) {
            const int before = Writes();
            app->Step(levelrun::kStep);
            if (std::find(notes.begin(), notes.end(), note) != notes.end())
                return Writes() - before;
        }
        ADD_FAILURE() << "no \"" << note << "\"";
        return -1;
    }
    // The wallet as a run started now would read it.
    std::map<int, float> WalletOnDisk() const {
        std::map<int, float> amounts;
        engine::SaveStore disk(folder / "save.json");
        if (const auto record = disk.LoadRecord<PlayerEntity>("PlayerResources"))
            for (const auto& entity : record->resources)
                amounts[entity.resourceId] = entity.resourceValue;
        return amounts;
    }
    int IntOnDisk(std::string_view key) const {
        return engine::SaveStore(folder / "save.json").LoadInt(key, -1);
    }

    std::filesystem::path folder;
};

TEST_F(LevelResultSaveTest, AWinsRewardsChestsAndProgressReachTheFileInOneWrite) {
    StartBattle();
    PlayWave();
    Run(2.0f);
    Fight();
    EXPECT_EQ(WritesOfTheFrameOf("level completed"), 1);
    EXPECT_EQ(IntOnDisk("Progression"), 2);
    EXPECT_EQ(IntOnDisk("Level"), 1);
    EXPECT_EQ(IntOnDisk("AttemptFailed"), 0);
    EXPECT_EQ(WalletOnDisk(), (std::map<int, float>{{silver->resourceId, 0.0f},
                                                    {gold->resourceId, 10.0f},
                                                    {gems->resourceId, 4.0f},
                                                    {hidden->resourceId, 3.0f}}));
    const auto progress = engine::SaveStore(folder / "save.json")
                              .LoadRecord<std::vector<LevelProgressData>>("LevelProgress");
    ASSERT_TRUE(progress && !progress->empty());
    EXPECT_TRUE(progress->front().isFullCompleted);
    EXPECT_EQ(progress->front().chestStates,
              (std::vector<ClaimState>{ClaimState::Claimable, ClaimState::Claimable,
                                       ClaimState::Claimable}));
    // Nothing was left waiting for the savers' next second.
    const int writes = Writes();
    Run(3.0f);
    EXPECT_EQ(Writes(), writes);
}

TEST_F(LevelResultSaveTest, ALossesRewardsAndCountedAttemptReachTheFileInOneWrite) {
    StartBattle();
    Fight();
    Run(1.5f);
    const int before = Writes();
    base->ForceKill();
    base->ForceKill();
    EXPECT_EQ(Writes() - before, 1);
    EXPECT_EQ(IntOnDisk("AttemptFailed"), 1);
    EXPECT_EQ(IntOnDisk("Progression"), 1);
    // Half of the common gold for one wave of two; the rare gems are not granted on a loss.
    EXPECT_EQ(WalletOnDisk(), (std::map<int, float>{{silver->resourceId, 0.0f},
                                                    {gold->resourceId, 5.0f},
                                                    {hidden->resourceId, 3.0f}}));
}

// Fixed outcomes of a random reward: the preview at the start uses none, a quit none, a win
// what it grants, a loss only the units it grants.
class ForcedOutcomeTest : public LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        token = &assets.Resource("Chest");
        first->defaultRewards = {{token, 8}};
        buildBattle = [this](engine::Scene&) {
            ConvertibleResourceData entry;
            entry.resource = token;
            entry.forcedResources = {{gold, 5}, {gems, 5}};
            converter->randomResources = {entry};
        };
    }
    std::pair<int, int> Position() const {
        const auto entities = converter->GetEntities();
        return {entities[0].forcedResourceIndex, entities[0].forcedResourceAmount};
    }
    ResourceData* token = nullptr;
};

TEST_F(ForcedOutcomeTest, OnlyWhatIsGrantedUsesUpTheFixedOutcomes) {
    StartBattle();
    ASSERT_EQ(level->GetRewards().size(), 2u);
    EXPECT_EQ(level->GetRewards()[0].amount, 5);
    EXPECT_EQ(level->GetRewards()[1].resourceData, gems);
    EXPECT_EQ(level->GetRewards()[1].amount, 3);
    EXPECT_EQ(Position(), (std::pair<int, int>{0, 0}));

    // A loss in wave 1 of 2 grants floor(5 / 2) of the common gold and none of the gems.
    level->FailLevel();
    EXPECT_EQ(Amount(gold), 2.0f);
    EXPECT_EQ(Position(), (std::pair<int, int>{0, 3}));
}

TEST_F(ForcedOutcomeTest, AWinUsesUpExactlyTheGrantedOutcomes) {
    StartBattle();
    level->CompleteLevel();
    EXPECT_EQ(Amount(gold), 5.0f);
    EXPECT_EQ(Amount(gems), 3.0f);
    EXPECT_EQ(Position(), (std::pair<int, int>{1, 2}));
}

}  // namespace
