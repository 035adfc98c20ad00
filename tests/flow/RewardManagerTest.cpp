/*
 * Checks how finished waves and forced chests change a level's progress record, and how the list
 * of records is saved and restored. The fixture builds one world of two levels; most tests start
 * the battle, fire a wave signal on the scene bus or force chests, then read the level's own
 * record straight away. Whatever a start should find in the save store has to be written before
 * StartBattle. Records are matched to levels by their place in the world, so the order given in
 * SetUp decides which saved entry belongs to which level.
 */
#include "flow/RewardManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/flow/LevelRunFixture.hpp"

namespace {

using levelrun::LevelRunFixture;
// Single letters keep a row of chest states readable as a table; the first entry of a row is chest
// 1.
constexpr ClaimState N = ClaimState::NotClaimable;
constexpr ClaimState C = ClaimState::Claimable;
constexpr ClaimState X = ClaimState::Claimed;

class RewardManagerTest : public LevelRunFixture {
protected:
    void SetUp() override {
        // This level ends up with three waves and three chests, the next one with a single wave
        // and a single chest. Listed in this order, they take entries 0 and 1 of the saved list.
        three = &assets.Level("W0L0", 3);
        one = &assets.Level("W0L1", 1, 1);
        assets.World("W0", {three, one});
    }
    // Plays the part of the battle: it needs a started battle, and the tests read the record right
    // after it because the signal is handled within Fire.
    void Complete(LevelSetting& played, int waveNumber, bool last, float health) {
        CombatSignals::WaveCompleted signal;
        signal.WaveNumber = waveNumber;
        // Wave numbers count from 1 and the list from 0, so wave 3 is waves[2]. A number of 0
        // would wrap to a huge index.
        signal.Wave = &played.levelWaveData->waves[static_cast<std::size_t>(waveNumber - 1)];
        signal.IsLastWave = last;
        signal.LevelSetting = &played;
        signal.PlayerCurrentHealth = health;
        SceneBus().Fire(signal);
    }
    LevelSetting* three = nullptr;
    LevelSetting* one = nullptr;
};

TEST_F(RewardManagerTest, AWaveBeforeTheLastRecordsProgressAndLeavesTheChests) {
    StartBattle();
    Complete(*three, 1, false, 100.0f);
    const LevelProgressData& record = three->levelProgressData;
    EXPECT_EQ(record.completedWaveNumber, 1);
    EXPECT_FALSE(record.isFullCompleted);
    EXPECT_EQ(record.totalWaveCount, 3);
    EXPECT_EQ(record.healthWhenCompleted, 100.0f);
    EXPECT_EQ(record.chestStates, (std::vector<ClaimState>{N, N, N}));
}

TEST_F(RewardManagerTest, TheLastWaveOpensTheChestsItReaches) {
    struct Case {
        std::vector<ClaimState> before;
        bool fullBefore;
        float health;
        std::vector<ClaimState> after;
    };
    // The base's maximum is 200: the thresholds are shares of it.
    baseHealth = 200.0f;
    // As shares of 200: 197 is 0.985 and misses chest 3, 98 is 0.49 and still opens chest 2, 97 is
    // 0.485 and does not. Chest 1 opens in all four of the first rows.
    const std::vector<Case> cases = {
        {{N, N, N}, false, 200.0f, {C, C, C}},
        {{N, N, N}, false, 197.0f, {C, C, N}},
        {{N, N, N}, false, 98.0f, {C, C, N}},
        {{N, N, N}, false, 97.0f, {C, N, N}},
        // A claimed chest stays claimed on a replay.
        {{X, X, N}, false, 200.0f, {X, X, C}},
        // A level already fully completed does not reopen chest 1.
        {{N, N, N}, true, 200.0f, {N, C, C}},
    };
    StartBattle();
    for (const Case& c : cases) {
        // The rows share one record. Without resetting the flag, the completion of the row before
        // would leave it true and chest 1 would stay shut.
        three->levelProgressData.chestStates = c.before;
        three->levelProgressData.isFullCompleted = c.fullBefore;
        Complete(*three, 3, true, c.health);
        EXPECT_EQ(three->levelProgressData.chestStates, c.after) << c.health;
        EXPECT_TRUE(three->levelProgressData.isFullCompleted);
    }
}

TEST_F(RewardManagerTest, ALevelWithOneChestNeverWritesPastIt) {
    // Saved before the start, these make the second level the current one; the assertion below
    // confirms it before its record is judged.
    engine::SaveStore::Default().SaveInt("Level", 1);
    engine::SaveStore::Default().SaveInt("Progression", 2);
    StartBattle();
    ASSERT_EQ(loader->CurrentLevelSetting(), one);
    Complete(*one, 1, true, 100.0f);
    EXPECT_EQ(one->levelProgressData.chestStates, (std::vector<ClaimState>{C}));
    // Asks for three chests on a level that has one: the list must neither grow nor change.
    rewards->ForceRewardChest(3);
    EXPECT_EQ(one->levelProgressData.chestStates, (std::vector<ClaimState>{C}));
}

TEST_F(RewardManagerTest, TheFirstStartSavesDefaultsAndALaterOneRestoresByPosition) {
    StartBattle();
    Run(0.25f);
    auto saved =
        engine::SaveStore::Default().LoadRecord<std::vector<LevelProgressData>>("LevelProgress");
    // Both checks stop the test on failure, since the lines below dereference the result and index
    // its second entry.
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->size(), 2u);
    EXPECT_EQ((*saved)[0].chestStates, (std::vector<ClaimState>{N, N, N}));
    EXPECT_EQ((*saved)[1].totalWaveCount, 1);

    (*saved)[1].chestStates = {X};
    (*saved)[1].completedWaveNumber = 1;
    engine::SaveStore::Default().SaveRecord("LevelProgress", *saved);
    // Wiping the level's record in memory means that the values seen after the second start can
    // only come from the saved list.
    one->levelProgressData = {};
    StartBattle();
    EXPECT_EQ(one->levelProgressData.chestStates, (std::vector<ClaimState>{X}));
    EXPECT_EQ(one->levelProgressData.completedWaveNumber, 1);
}

TEST_F(RewardManagerTest, ASavedListOfAnotherLengthIsRestoredAsFarAsItGoes) {
    LevelProgressData kept;
    kept.completedWaveNumber = 2;
    // Too short in two ways: one record for two levels, and two states for a level of three
    // chests. The missing third state is filled up as not claimable.
    kept.chestStates = {C, N};
    engine::SaveStore::Default().SaveRecord("LevelProgress", std::vector<LevelProgressData>{kept});
    // A level the list does not reach comes with no states at all until it is given its own.
    one->levelProgressData = {};
    StartBattle();
    EXPECT_EQ(three->levelProgressData.completedWaveNumber, 2);
    EXPECT_EQ(three->levelProgressData.chestStates, (std::vector<ClaimState>{C, N, N}));
    // The level beyond the list starts from its default record.
    EXPECT_EQ(one->levelProgressData.chestStates, (std::vector<ClaimState>{N}));
    EXPECT_EQ(one->levelProgressData.totalWaveCount, 1);
    EXPECT_EQ(Problems(),
              (std::vector<std::string>{
                  "RewardManager on 'Services': 1 saved level records for 2 levels; they are "
                  "restored by position as far as both go, and the levels beyond start afresh.",
                  "RewardManager on 'Services': level 'W0L0' has 3 chests but 2 saved states."}));
}

TEST_F(RewardManagerTest, ForcedChestsTellTheMenuButNotTheBattle) {
    int told = 0;
    StartBattle();
    rewards->ForceRewardChest(3);
    EXPECT_EQ(three->levelProgressData.chestStates, (std::vector<ClaimState>{C, C, C}));
    engine::SaveStore::Default().SaveInt("Progression", 2);
    Load("MenuOnly");
    // Listens only after the menu has loaded, so the forced chests of the battle cannot add to the
    // count. Three chests forced by one call give one signal.
    SceneBusOf<MainMenuInstaller::ChestRewarded>([&] { ++told; });
    menuRewards->ForceRewardChest(3);
    EXPECT_EQ(told, 1);
}

TEST(LevelProgressDataTest, ClearedAndClaimableReadTheChestStates) {
    LevelProgressData record;
    // With no states at all nothing stands against being cleared. One chest that is not claimable
    // is enough to undo it, as {X, N} shows, and a claimed chest is no claimable reward.
    EXPECT_TRUE(record.IsCleared());
    EXPECT_FALSE(record.HasClaimableReward());
    record.chestStates = {C, C, C};
    EXPECT_TRUE(record.IsCleared());
    EXPECT_TRUE(record.HasClaimableReward());
    record.chestStates = {X, N};
    EXPECT_FALSE(record.IsCleared());
    EXPECT_FALSE(record.HasClaimableReward());
}

}  // namespace
