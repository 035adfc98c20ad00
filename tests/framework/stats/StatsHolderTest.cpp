/*
 * Tests the holder that resets a group of stats, turns their updates into save requests and
 * converts them to and from a saved list. The fixture owns three stats and loads a scene whose
 * holder points at them, so a test starts with the values 1, 2 and 3 and no saves counted. Saved
 * entries are matched to the stats by position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/stats/StatsHolder.hpp"

namespace {

using engine::CapturingLogSink;
using engine::LogLevel;

class StatsHolderTest : public ::testing::Test {
protected:
    StatsHolderTest() {
        // Defaults are 1, 2 and 3 while the current values start at 100, 101 and 102, so a missing
        // reset would be seen.
        for (int i = 0; i < 3; ++i) {
            stats[i].name = "Stat" + std::to_string(i);
            stats[i].defaultValue = static_cast<float>(i + 1);
            stats[i].currentValue = 100.0f + static_cast<float>(i);  // left over from a run
        }
        app.scenes().Register("Battle", [this](engine::Scene& scene) {
            holder = &scene.CreateObject("Holder").AddComponent<StatsHolder>();
            // The list is filled in the scene callback because the reset made during the load goes
            // through it.
            holder->stats = {&stats[0], &stats[1], &stats[2]};
            holder->OnSave.Add([this] { ++saves; });
        });
        app.scenes().LoadSceneAsync("Battle");
        app.Step(0.1f);
    }

    // Declared before app and so destroyed after it, which keeps the stats alive for as long as
    // the holder in the scene points at them.
    Stat stats[3];
    engine::Application app;
    StatsHolder* holder = nullptr;
    int saves = 0;
};

TEST_F(StatsHolderTest, CreationResetsEveryStatToItsDefault) {
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(stats[0].currentValue, 1.0f);
    EXPECT_EQ(stats[1].currentValue, 2.0f);
    EXPECT_EQ(stats[2].currentValue, 3.0f);
    EXPECT_EQ(saves, 0);
}

TEST_F(StatsHolderTest, AValueSetForKeepingAsksForASaveWhileEnabled) {
    stats[1].SetValue(7.0f, true);
    EXPECT_EQ(saves, 1);
    // Upgrade raises OnUpdate as well, so it counts as a request; SetValue without keeping and
    // IncreaseByOne do not.
    stats[2].Upgrade();
    EXPECT_EQ(saves, 2);
    stats[0].SetValue(9.0f, false);
    stats[0].IncreaseByOne();
    EXPECT_EQ(saves, 2);

    holder->SetEnabled(false);
    stats[1].SetValue(8.0f, true);
    EXPECT_EQ(saves, 2);
    holder->SetEnabled(true);
    stats[1].SetValue(8.0f, true);
    EXPECT_EQ(saves, 3);
}

TEST_F(StatsHolderTest, EntitiesCarryTheCurrentOrTheDefaultValuesInStatOrder) {
    stats[0].currentValue = 4.5f;
    stats[2].currentValue = -1.0f;
    std::vector<float> current;
    for (const StatEntity& e : holder->GetEntity()) current.push_back(e.currentValue);
    EXPECT_EQ(current, (std::vector<float>{4.5f, 2.0f, -1.0f}));
    std::vector<float> defaults;
    for (const StatEntity& e : holder->GetEntityDefault()) defaults.push_back(e.currentValue);
    EXPECT_EQ(defaults, (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST_F(StatsHolderTest, AShorterSavedListRestoresTheFirstStatsAndLogs) {
    CapturingLogSink log;
    holder->SetEntity({StatEntity(10.0f), StatEntity(20.0f)});
    EXPECT_EQ(stats[0].currentValue, 10.0f);
    EXPECT_EQ(stats[1].currentValue, 20.0f);
    EXPECT_EQ(stats[2].currentValue, 3.0f);
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{
                  "Amount of stats is more than the saved amount of stats. Did you add a stat "
                  "after saving the game progress?"}));

    log.Clear();
    // The reverse case, four entries for three stats, is accepted without an error and the surplus
    // 4.5 is ignored.
    holder->SetEntity({StatEntity(1.5f), StatEntity(2.5f), StatEntity(3.5f), StatEntity(4.5f)});
    EXPECT_EQ(stats[2].currentValue, 3.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Restoring is not a change to keep: no save request.
    EXPECT_EQ(saves, 0);
}

TEST_F(StatsHolderTest, TheSavedListKeepsItsFieldNameThroughTheStore) {
    engine::SaveStore store;
    // 0.25 is exact in binary, so it can be compared both as text and as a float after the round
    // trip.
    stats[1].currentValue = 0.25f;
    ASSERT_TRUE(store.SaveRecord("stats", holder->GetEntity()));
    EXPECT_NE(store.DocumentText().find("\"currentValue\": 0.25"), std::string::npos)
        << store.DocumentText();
    const auto loaded = store.LoadRecord<std::vector<StatEntity>>("stats");
    ASSERT_TRUE(loaded.has_value());
    // Overwritten so that the final 0.25 can come only from the loaded record.
    stats[1].currentValue = 0.0f;
    holder->SetEntity(*loaded);
    EXPECT_EQ(stats[1].currentValue, 0.25f);
}

}  // namespace
