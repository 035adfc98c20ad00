/*
 * Pins the default values a level author starts from: a fresh Wave holds three lane lasers with
 * matching indexes and shared damage multipliers, and a fresh LevelWaveData holds no waves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/lanes/LevelWaveData.hpp"

namespace {

TEST(WaveTest, ANewWaveAndProgressorCarryTheAuthoringDefaults) {
    const Wave wave;
    EXPECT_EQ(wave.wavePower, 10.0f);
    // ASSERT rather than EXPECT: the loop below indexes three elements, so a shorter vector must
    // stop the test here.
    ASSERT_EQ(wave.ActiveLaneLasers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(wave.ActiveLaneLasers[i].laserIndex, i);
        EXPECT_EQ(wave.ActiveLaneLasers[i].damageMultiplier,
                  (std::vector<float>{0.2f, 0.35f, 0.5f}));
    }
    EXPECT_EQ(wave.activeLaneLaserIndexes, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(wave.randomLanePick);
    EXPECT_EQ(wave.randomLaneCount, 1);
    EXPECT_FALSE(wave.hasForcedUnits);
    EXPECT_TRUE(wave.unitWeights.empty() && wave.forcedUnits.empty() && wave.laneWeights.empty());

    const LevelWaveData data;
    EXPECT_EQ(data.waveProgressor.progressionPoints, 15);
    EXPECT_TRUE(data.waveProgressor.waveBasedPoints.empty());
    EXPECT_TRUE(data.waves.empty());
}

}  // namespace
