/*
 * Plays the first two levels from an empty save through the host and then reads the printed log. A
 * small state machine over its lines keeps the lessons shown during battles, checks that each is
 * marked done and that none falls in level 2, and compares their order with a fixed list.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Host.hpp"
#include "engine/save/SaveStore.hpp"

#include "tests/app/HostTestSupport.hpp"

namespace {

namespace fs = std::filesystem;

// A new player's first battle: the autoplayer follows every lesson through the input layer and
// wins; the level after it shows none.
TEST(TutorialRunTest, AFreshSaveFollowsEveryLessonOfTheFirstLevelAndWinsIt) {
    const fs::path folder =
        fs::temp_directory_path() / ("sparkward-tutorial-" + std::to_string(::getpid()));
    // Progress left in this folder would mean that the save is not fresh.
    fs::remove_all(folder);
    Options options;
    options.levels = 2;
    options.seed = 2;
    options.saveDir = folder;
    HostSettings settings;
    settings.levelBudgetSeconds = 15.0f * 60.0f;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunHost(options, out, err, settings), 0) << out.str();
    EXPECT_EQ(err.str().find("[error]"), std::string::npos) << err.str();
    fs::remove_all(folder);
    engine::SaveStore::ResetDefault();

    std::vector<std::string> lessons;
    bool secondLevel = false;
    bool inBattle = false;
    for (const std::string& line : Lines(out.str())) {
        if (line.rfind("Level 2 started", 0) == 0) secondLevel = true;
        // A "Level 1 started" line opens a battle; another line beginning with "Level ", such as
        // "Level 1: won", closes it.
        if (line.rfind("Level ", 0) == 0) inBattle = line.find(" started") != std::string::npos;
        // The menu's lessons between the levels have their own test.
        if (!inBattle || line.rfind("  tutorial: ", 0) != 0) continue;
        EXPECT_FALSE(secondLevel) << line;
        EXPECT_NE(line.find(" \u2014 done"), std::string::npos) << line;
        // The prefix "  tutorial: " is 12 characters long with its own colon at index 10, so
        // searching from 12 finds the colon after the lesson's name. For "drop a unit" that is
        // index 23, and the first 24 characters are kept.
        lessons.push_back(line.substr(0, line.find(':', 12) + 1));
    }
    // A lesson appears once for each of its steps, so both the repeats and the order count.
    const std::vector<std::string> expected{
        "  tutorial: drop a unit:", "  tutorial: drop a unit:", "  tutorial: drop a unit:",
        "  tutorial: mirrors:",     "  tutorial: mirrors:",     "  tutorial: more units:",
        "  tutorial: more units:",  "  tutorial: merging:",     "  tutorial: merging:",
        "  tutorial: lanes:",       "  tutorial: lanes:"};
    EXPECT_EQ(lessons, expected) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("  tutorial: drop a unit: drag Barracks to cell (2, 4) \u2014 done"),
              std::string::npos);
    EXPECT_NE(text.find("  tutorial: drop a unit: tap FightButton \u2014 done"), std::string::npos);
    EXPECT_NE(text.find("  wave 5 (last): "), std::string::npos);
    EXPECT_NE(text.find("Level 1: won"), std::string::npos) << text;
}

}  // namespace
