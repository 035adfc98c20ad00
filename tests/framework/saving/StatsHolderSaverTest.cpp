/*
 * Puts a StatsHolder and its StatsHolderSaver on one scene object and checks what the saver writes
 * under its key and what it restores. The fixture owns three stats with defaults 1, 2 and 3, which
 * outlive a scene change, so calling LoadTalents twice shows whether the values come back from the
 * store. Stored reads the record on its own, without going through the saver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "framework/saving/StatsHolderSaver.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/stats/StatsHolder.hpp"
#include "tests/framework/WalletSceneFixture.hpp"

namespace {

class StatsHolderSaverTest : public wallet_test::WalletSceneFixture {
protected:
    StatsHolderSaverTest() {
        for (int i = 0; i < 3; ++i) {
            stats[i].name = "Stat" + std::to_string(i);
            stats[i].defaultValue = static_cast<float>(i + 1);
        }
    }
    // The scene goes before the assets its components point at.
    ~StatsHolderSaverTest() override { CloseApplication(); }

    void LoadTalents(const std::string& scene) {
        RegisterAndLoad(scene, {}, [this](engine::Scene& s) {
            engine::SceneObject& object = s.CreateObject("Talents");
            holder = &object.AddComponent<StatsHolder>();
            // The position in this list is what ties a stat to its saved value.
            holder->stats = {&stats[0], &stats[1], &stats[2]};
            saver = &object.AddComponent<StatsHolderSaver>();
            saver->key = "talents";
        });
    }

    // A missing record gives an empty list, so the comparison fails plainly instead of reading
    // through an empty result.
    std::vector<float> Stored() {
        std::vector<float> values;
        if (auto record = store().LoadRecord<std::vector<StatEntity>>("talents"))
            for (const StatEntity& entity : *record) values.push_back(entity.currentValue);
        return values;
    }

    Stat stats[3];
    engine::Ref<StatsHolder> holder;
    engine::Ref<StatsHolderSaver> saver;
};

TEST_F(StatsHolderSaverTest, DefaultsFirstThenTheKeptValuesComeBackByPosition) {
    LoadTalents("Menu");
    EXPECT_EQ(Stored(), (std::vector<float>{1.0f, 2.0f, 3.0f}));

    stats[2].SetValue(9.0f, true);  // inside the first second: queued
    stats[0].SetValue(4.0f, true);
    stats[1].SetValue(5.0f, false);  // not for keeping, but the write reads the current values
    app->Advance(0.75f);
    EXPECT_EQ(Stored(), (std::vector<float>{4.0f, 5.0f, 9.0f}));

    LoadTalents("Battle");  // the holder resets the stats when created; the saver restores them
    EXPECT_EQ(stats[0].currentValue, 4.0f);
    EXPECT_EQ(stats[1].currentValue, 5.0f);
    EXPECT_EQ(stats[2].currentValue, 9.0f);
}

TEST_F(StatsHolderSaverTest, AShorterSavedListRestoresWhatItHolds) {
    // Two entries for three stats: positions 0 and 1 become 6 and 7, while position 2 keeps its
    // default of 3 and the mismatch is logged as an error.
    store().SaveRecord("talents", std::vector<StatEntity>{StatEntity(6.0f), StatEntity(7.0f)});
    LoadTalents("Menu");
    EXPECT_EQ(stats[0].currentValue, 6.0f);
    EXPECT_EQ(stats[1].currentValue, 7.0f);
    EXPECT_EQ(stats[2].currentValue, 3.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Amount of stats is more than the saved"));
}

TEST_F(StatsHolderSaverTest, AValueSetJustBeforeTheApplicationClosesIsKept) {
    LoadTalents("Menu");
    stats[1].SetValue(8.0f, true);
    // No time is advanced after SetValue, so the value has to reach the store through the closing
    // itself.
    CloseApplication();
    EXPECT_EQ(Stored(), (std::vector<float>{1.0f, 8.0f, 3.0f}));
}

}  // namespace
