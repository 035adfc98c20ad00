/*
 * Runs the whole host twice on one save folder and reads its printed account to see which menu
 * lessons were taken. Play runs a number of levels and returns the text, and MenuLessons reduces
 * that text to pairs of level and lesson. The first run plays four levels on an empty folder and
 * must give the expected list. The saved JSON is then checked for the lesson flags and
 * checkpoints. The second run only makes sense after the first, since it continues from that save
 * and must show no menu lesson.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Host.hpp"
#include "engine/save/SaveStore.hpp"

#include "tests/app/HostTestSupport.hpp"

namespace {

namespace fs = std::filesystem;

// Seed 1 is fixed so that the battles, and so the expected lines, repeat from run to run. A
// nonzero result or an "[error]" in the error stream fails the test here, but the text is still
// returned for the caller's checks.
std::string Play(const fs::path& folder, int levels) {
    Options options;
    options.levels = levels;
    options.seed = 1;
    options.saveDir = folder;
    HostSettings settings;
    // Fifteen minutes for each level, 900 seconds.
    settings.levelBudgetSeconds = 15.0f * 60.0f;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunHost(options, out, err, settings), 0) << out.str();
    EXPECT_EQ(err.str().find("[error]"), std::string::npos) << err.str();
    // The default store is shared by the whole process, so it is reset before another Play opens
    // the folder.
    engine::SaveStore::ResetDefault();
    return out.str();
}

// The menu lessons of each menu visit, by the level the player goes on to.
std::vector<std::pair<int, std::string>> MenuLessons(const std::string& text) {
    std::vector<std::pair<int, std::string>> lessons;
    // Stays 1 until the first progress line, so a menu lesson shown before any win would be listed
    // under level 1.
    int next = 1;
    for (const std::string& line : Lines(text)) {
        if (line.rfind("  progress saved: next level ", 0) == 0)
            next = std::stoi(line.substr(std::string("  progress saved: next level ").size()));
        if (line.rfind("  tutorial: ", 0) != 0) continue;
        // The prefix is 12 characters long, so the name runs from there to the next colon: "
        // tutorial: hand lessons: upgrade it" gives "hand lessons". With no further colon the
        // count is huge and substr takes the rest of the line.
        const std::string lesson = line.substr(12, line.find(':', 12) - 12);
        // The battle's own lessons have their test.
        if (lesson == "drop a unit" || lesson == "mirrors" || lesson == "more units" ||
            lesson == "merging" || lesson == "lanes")
            continue;
        // An unfinished lesson fails here and is still listed, so the comparison of the whole list
        // shows it too.
        EXPECT_NE(line.find(" \u2014 done"), std::string::npos) << line;
        lessons.emplace_back(next, line.substr(12));
    }
    return lessons;
}

// A new player's four levels: the upgrade lessons on the menu after the first win, the unlock and
// deck lessons after the second; each is done through the input layer and kept, so a further run
// shows none of them.
TEST(MenuTutorialRunTest, AFreshSaveTakesTheMenuLessonsOnceAndKeepsThem) {
    // The process id keeps test processes running at the same time out of each other's saves.
    const fs::path folder =
        fs::temp_directory_path() / ("sparkward-menu-lessons-" + std::to_string(::getpid()));
    // Leftovers from an earlier process with the same id would make the player no longer new.
    fs::remove_all(folder);
    const std::string first = Play(folder, 4);
    EXPECT_NE(first.find("Played 4 levels: 4 won"), std::string::npos) << first;

    // The number is the level to be played next, so 2 marks the menu after the first win and 3 the
    // menu after the second. Order and count matter: a repeated, missing or early lesson makes the
    // lists differ.
    const std::vector<std::pair<int, std::string>> expected{
        {2, "upgrade: Gold makes your items stronger for good. Let's upgrade one. \u2014 done"},
        {2, "hand lessons: open the collection \u2014 done"},
        {2, "hand lessons: pick the first item \u2014 done"},
        {2, "hand lessons: upgrade it \u2014 done"},
        {2,
         "player level: Battles bring experience. Enough of it buys a new player level. "
         "\u2014 done"},
        {2, "player level: tap Play \u2014 done"},
        {2, "player level: tap LevelUpButton \u2014 done"},
        {3, "unlock: Locked items can be bought early. Let's unlock the Zap Coil. \u2014 done"},
        {3, "unlock: tap Collection \u2014 done"},
        {3, "unlock: tap Zap Coil's card \u2014 done"},
        {3, "unlock: tap UnlockItemButton \u2014 done"},
        {3, "unlock: tap ItemDetailClose \u2014 done"},
        {3, "hand lessons: open the deck editor \u2014 done"},
        {3, "hand lessons: swap an item of the deck \u2014 done"}};
    EXPECT_EQ(MenuLessons(first), expected) << first;
    // What the lessons bought: the first card's upgrade, the unlock, and the swap in the deck.
    EXPECT_NE(
        first.find("tutorial: hand lessons: upgrade it \u2014 done\n  menu: upgraded Barracks to "
                   "level 2\n"),
        std::string::npos)
        << first;
    // Barracks at 2 comes from the upgrade on the previous menu, and Zap Coil is in the list only
    // because it was both unlocked and swapped into the deck before this level.
    EXPECT_NE(first.find("Level 3 started with Mirror 1, Barracks 2, Brute Pit 1, Archery Range 1, "
                         "Zap Coil 1, Mint 1\n"),
              std::string::npos)
        << first;

    std::ifstream file(folder / "save.json");
    // With exceptions turned off, a missing or broken file gives a discarded value, which the next
    // line turns into a plain test failure.
    const nlohmann::json save = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(save.is_discarded());
    for (const char* key : {"UpgradeFtue", "UunlockFtue", "PlayerXpKey"})
        EXPECT_EQ(save.value(key, nlohmann::json{}).value("value", 0), 1) << key;
    EXPECT_EQ(save["EnemyIntroFtue"]["value"], 0);
    EXPECT_EQ(save["EnemyIntroFtueTrigger"]["value"], 0);
    const nlohmann::json& goals = save["MenuLessons"]["value"]["checkpoints"];
    // Must stop the test on a mismatch, as the loop below indexes the five names by the size of
    // this list.
    ASSERT_EQ(goals.size(), 5u) << save["MenuLessons"];
    const char* names[] = {"open the collection", "pick the first item", "upgrade it",
                           "open the deck editor", "swap an item of the deck"};
    for (std::size_t i = 0; i < goals.size(); ++i) {
        EXPECT_EQ(goals[i]["name"], names[i]);
        EXPECT_EQ(goals[i]["presented"], true) << names[i];
        EXPECT_EQ(goals[i]["completed"], true) << names[i];
    }

    // Four wins were saved, so one more level on the same folder has to be level 5; starting at
    // level 1 would mean that the save was not read.
    const std::string again = Play(folder, 1);
    EXPECT_TRUE(MenuLessons(again).empty()) << again;
    EXPECT_NE(again.find("Level 5 started"), std::string::npos) << again;
    fs::remove_all(folder);
}

}  // namespace
