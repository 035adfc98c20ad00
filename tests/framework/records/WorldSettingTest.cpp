/*
 * Checks how a WorldSetting gathers the enemy units of its levels and how a looping world changes
 * its looks from pass to pass. The looping tests share a fixture with two dressings that have no
 * image in common, so the name or the images alone tell which one was applied.
 * UpdateDefaultLevelData writes the chosen dressing into the world itself, and the tests read the
 * result from the world's own fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units/UnitData.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"

namespace {

TEST(WorldSettingTest, EnemyUnitsAreTheDistinctUnitsOfAllLevelsInFirstSeenOrder) {
    UnitData a, b, c;
    LevelSetting first, second, third;
    first.enemyUnits = {&b, &a};
    second.enemyUnits = {&a, &c, &b};
    third.enemyUnits = {nullptr, &c};
    WorldSetting world;
    // A null level and a null unit are both skipped. The first level gives b and a, the second
    // adds only c, and the third adds nothing new.
    world.levelSettingList = {&first, nullptr, &second, &third};
    EXPECT_EQ(world.GetEnemyUnits(), (std::vector<const UnitData*>{&b, &a, &c}));
}

class LoopingWorldTest : public ::testing::Test {
protected:
    LoopingWorldTest() {
        for (int i = 0; i < 14; ++i) sprites[i].name = "sprite" + std::to_string(i);
        for (int d = 0; d < 2; ++d) {
            LoopingWorldSettings dressing;
            dressing.worldName = "Dressing " + std::to_string(d);
            // Each dressing owns a block of seven sprites, 0 to 6 and 7 to 13, and uses the first
            // six, so a field copied from the wrong dressing or the wrong slot is noticed.
            const engine::Sprite* s = &sprites[d * 7];
            dressing.levelSmallIcon = s + 0;
            dressing.levelBigBG = s + 1;
            dressing.levelBackgroundSky = s + 2;
            dressing.levelBackgroundGroundLeft = s + 3;
            dressing.levelBackgroundGroundMiddle = s + 4;
            dressing.levelBackgroundGroundRight = s + 5;
            world.loopingWorldSettings.push_back(dressing);
        }
        world.worldName = "Original";
        world.isLoopingWorld = true;
        world.levelSettingList = {&level};
    }

    engine::Sprite sprites[14];
    LevelSetting level;
    WorldSetting world;  // worldIndex 3
};

TEST_F(LoopingWorldTest, EachPassTakesTheNextDressingCountedFromTheWorldsIndex) {
    struct Case {
        int rollovers;
        int dressing;
    };
    // The dressing is (rollovers - 3) modulo 2: 3 gives 0, 4 gives 1, 8 gives 5 % 2 = 1. Before
    // the world's own index the difference is negative and is held at 0 instead of wrapping, so 2
    // gives dressing 0 and not 1. The lowest int would overflow in the subtraction.
    for (const Case& c : {Case{3, 0}, Case{4, 1}, Case{5, 0}, Case{8, 1}, Case{2, 0}, Case{0, 0},
                          Case{-7, 0}, Case{std::numeric_limits<int>::lowest(), 0}}) {
        world.UpdateDefaultLevelData(c.rollovers);
        EXPECT_EQ(world.worldName, "Dressing " + std::to_string(c.dressing)) << c.rollovers;
    }
}

TEST_F(LoopingWorldTest, TheDressingCopiesNameAndImagesAndKeepsTheLevels) {
    world.UpdateDefaultLevelData(4);
    const LoopingWorldSettings& d = world.loopingWorldSettings[1];
    EXPECT_EQ(world.worldName, d.worldName);
    EXPECT_EQ(world.levelSmallIcon, d.levelSmallIcon);
    EXPECT_EQ(world.levelBigBG, d.levelBigBG);
    EXPECT_EQ(world.levelBackgroundSky, d.levelBackgroundSky);
    EXPECT_EQ(world.levelBackgroundGroundLeft, d.levelBackgroundGroundLeft);
    EXPECT_EQ(world.levelBackgroundGroundMiddle, d.levelBackgroundGroundMiddle);
    EXPECT_EQ(world.levelBackgroundGroundRight, d.levelBackgroundGroundRight);
    EXPECT_EQ(world.levelSettingList, (std::vector<LevelSetting*>{&level}));
    // The fixture does not set the scene name, so this is the value the world was constructed
    // with, and a dressing must leave it alone.
    EXPECT_EQ(world.sceneName, "Game");
}

TEST_F(LoopingWorldTest, AWorldThatDoesNotLoopKeepsItsLooks) {
    world.isLoopingWorld = false;
    world.UpdateDefaultLevelData(4);
    EXPECT_EQ(world.worldName, "Original");
    world.isLoopingWorld = true;
    // A looping world with no dressings must return before the modulo, which would otherwise
    // divide by zero.
    world.loopingWorldSettings.clear();
    world.UpdateDefaultLevelData(4);
    EXPECT_EQ(world.worldName, "Original");
    EXPECT_EQ(world.levelSmallIcon, nullptr);
}

}  // namespace
