/*
 * Checks that the level count is derived from the names of the registered scenes, and that both
 * validating and showing the sync message refresh it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.hpp"
#include "framework/scenes/GeneralSettings.hpp"

namespace {

TEST(GeneralSettingsTest, ValidateCountsTheLargestNumberedSceneOfTheBuildList) {
    engine::Application app;
    LevelSettings settings;
    settings.totalLevels = 99;
    app.scenes().Register("MenuOnly", [](engine::Scene&) {});
    EXPECT_TRUE(settings.Validate());
    EXPECT_EQ(settings.totalLevels, -1);

    for (const char* scene : {"Game", "3", "Levels/12.scene", "12b", "7.level", "-20"})
        app.scenes().Register(scene, [](engine::Scene&) {});
    EXPECT_TRUE(settings.Validate());
    EXPECT_EQ(settings.totalLevels, 12);

    settings.totalLevels = 0;
    EXPECT_FALSE(settings.ShowNotSyncMessage());
    EXPECT_EQ(settings.totalLevels, 12);
}

TEST(GeneralSettingsTest, OnlyNegativeNumberedScenesStillCount) {
    engine::Application app;
    app.scenes().Register("-4", [](engine::Scene&) {});
    app.scenes().Register("-9", [](engine::Scene&) {});
    LevelSettings settings;
    settings.Validate();
    // The -1 seen when no scene is numbered is not a lower limit: of -4 and -9 the larger wins.
    EXPECT_EQ(settings.totalLevels, -4);
}

}  // namespace
