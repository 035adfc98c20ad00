/*
 * Drives GameLoader through starts, wins, losses and restarts, and compares the integers in the
 * save store with the selection the loader reports. A test builds worlds with given level counts,
 * may fill the store, and then calls Boot, which returns a loader that has already read the stored
 * values. The store outlives a boot, so a second Boot in the same test acts as the next start.
 * Unless a level is forced, World, Level and WorldProgressive must agree with Progression, and
 * Progression wins when they differ. Comparisons with the whole Stored map also show that no other
 * key was written.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "tests/framework/GameLoaderFixture.hpp"

namespace {

using loadertest::LoaderFixture;
using loadertest::Store;
using loadertest::Stored;
using Ints = std::map<std::string, int>;

class GameLoaderTest : public LoaderFixture {};

TEST_F(GameLoaderTest, FirstStartWritesTheDefaultsAndSetsTheFirstRunFlagOnly) {
    worlds = assets.MakeWorlds({2, 1});
    GameLoader& first = Boot();
    EXPECT_EQ(Stored(), (Ints{{"FirstTimeLoad", 1},
                              {"FreeRevive", 0},
                              {"Level", 0},
                              {"World", 0},
                              {"WorldProgressive", 0}}));
    EXPECT_TRUE(first.IsFirstTimeLoad());
    // FreeRevive is stored inverted: the 0 written above means that the revive is still available.
    EXPECT_TRUE(first.FreeReviveAvailable());
    EXPECT_FALSE(first.JustUnlockedNewWorld());
    EXPECT_FALSE(first.UnfinishedProgressFound());
    EXPECT_EQ(first.CurrentWorldSetting(), worlds[0]);
    EXPECT_EQ(first.CurrentLevelSetting(), worlds[0]->levelSettingList[0]);
    EXPECT_EQ(first.GameSceneName(), "Game");
    EXPECT_EQ(first.MenuSceneName(), "MenuOnly");

    // Read for the first time, the progression and the slots write their defaults too.
    EXPECT_EQ(first.CurrentProgression(), 1);
    EXPECT_EQ(first.GetHighestLevelIndex(), 0);
    EXPECT_EQ(first.MaxSlots(), 5);
    EXPECT_EQ(Stored().at("Progression"), 1);
    EXPECT_EQ(Stored().at("MaxSlots"), 5);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty());

    // FirstTimeLoad is now 1, so the next start is no longer a first one and must leave the whole
    // map as it is, Progression and MaxSlots included.
    const Ints before = Stored();
    GameLoader& second = Boot();
    EXPECT_FALSE(second.IsFirstTimeLoad());
    EXPECT_EQ(Stored(), before);
}

TEST_F(GameLoaderTest, LoadIntWritesTheFirstDefaultAndReplacesAValueOfAnotherType) {
    worlds = assets.MakeWorlds({1});
    GameLoader& game = Boot();
    // A missing key returns the default and stores it. That is why the next call, with a default
    // of 8, still gives 3.
    EXPECT_EQ(game.LoadInt("UpgradeFtue", 3), 3);
    EXPECT_EQ(game.LoadInt("UpgradeFtue", 8), 3);
    game.SaveInt("UpgradeFtue", 4);
    EXPECT_EQ(game.LoadInt("UpgradeFtue", 8), 4);

    // A string under an integer key counts as no value: the default 7 is returned and replaces the
    // string as an Int, so the later default of 9 has no effect.
    engine::SaveStore::Default().SaveString("PlayerXpKey", "lots");
    EXPECT_EQ(game.LoadInt("PlayerXpKey", 7), 7);
    EXPECT_EQ(engine::SaveStore::Default().TypeOf("PlayerXpKey"), engine::SaveType::Int);
    EXPECT_EQ(game.LoadInt("PlayerXpKey", 9), 7);
}

// Worlds of 2, 0, 1 and 2 levels: progression 1 and 2 are world 0, 3 is world 2 after one
// rollover, 4 and 5 world 3 after two, 6 and 7 world 3 again after three, and so on.
struct SelectionCase {
    const char* label;
    Ints stored;
    int world;
    int level;
    // FirstTimeLoad and FreeRevive are left out of these maps; the test loop adds them.
    Ints storedAfter;
    bool justUnlocked;
    // The complete list of warnings, in the order they are logged; an empty list means the boot
    // must be silent.
    std::vector<std::string> warnings;
};

// Both strings are whole phrases such as "world 0, level 1 and rollovers 0", since the loader
// reports the three values in one warning, not one each.
std::string PlaceRepaired(const std::string& saved, int progression, const std::string& used) {
    return "GameLoader: the saved " + saved + " do not match the progression " +
           std::to_string(progression) + "; " + used + " are used and saved.";
}

// A stored level equal to the world's level count means a finished world: World 0 with Level 2
// moves on, raises WorldProgressive by one and sets the just-unlocked flag. A place that
// contradicts the progression is worked out again from the progression instead, which logs a
// warning and leaves the flag unset.
TEST_F(GameLoaderTest, StoredIntegersSelectTheWorldAndLevel) {
    // Progression 5 as an example: 1 and 2 use up world 0, the empty world 1 is passed over, 3 is
    // world 2, and 4 starts world 3. So 5 is world 3, level 1, after two rollovers. Passing over
    // the empty world does not count as a rollover of its own.
    const std::vector<SelectionCase> cases = {
        {"a level within the world",
         {{"World", 0}, {"Level", 1}, {"WorldProgressive", 0}, {"Progression", 2}},
         0,
         1,
         {{"World", 0}, {"Level", 1}, {"WorldProgressive", 0}, {"Progression", 2}},
         false,
         {}},
        {"a later world",
         {{"World", 2}, {"Level", 0}, {"WorldProgressive", 1}, {"Progression", 3}},
         2,
         0,
         {{"World", 2}, {"Level", 0}, {"WorldProgressive", 1}, {"Progression", 3}},
         false,
         {}},
        {"a finished world rolls over to the next",
         {{"World", 2}, {"Level", 1}, {"WorldProgressive", 1}, {"Progression", 4}},
         3,
         0,
         {{"World", 3}, {"Level", 0}, {"WorldProgressive", 2}, {"Progression", 4}},
         true,
         {}},
        {"a finished world skips a following world without levels",
         {{"World", 0}, {"Level", 2}, {"WorldProgressive", 0}, {"Progression", 3}},
         2,
         0,
         {{"World", 2}, {"Level", 0}, {"WorldProgressive", 1}, {"Progression", 3}},
         true,
         {"GameLoader: world 1 has no levels; world 2 is used."}},
        {"the finished last world is played again",
         {{"World", 3}, {"Level", 2}, {"WorldProgressive", 3}, {"Progression", 8}},
         3,
         0,
         {{"World", 3}, {"Level", 0}, {"WorldProgressive", 4}, {"Progression", 8}},
         true,
         {}},
        {"a level ahead of the progression (killed between the two writes of a win)",
         {{"World", 0}, {"Level", 1}, {"WorldProgressive", 0}, {"Progression", 1}},
         0,
         0,
         {{"World", 0}, {"Level", 0}, {"WorldProgressive", 0}, {"Progression", 1}},
         false,
         {PlaceRepaired("world 0, level 1 and rollovers 0", 1,
                        "world 0, level 0 and rollovers 0")}},
        {"a progression ahead of the level",
         {{"World", 0}, {"Level", 0}, {"WorldProgressive", 0}, {"Progression", 5}},
         3,
         1,
         {{"World", 3}, {"Level", 1}, {"WorldProgressive", 2}, {"Progression", 5}},
         false,
         {PlaceRepaired("world 0, level 0 and rollovers 0", 5,
                        "world 3, level 1 and rollovers 2")}},
        {"a world index past the list",
         {{"World", 9}, {"Level", 1}, {"WorldProgressive", 0}, {"Progression", 2}},
         0,
         1,
         {{"World", 0}, {"Level", 1}, {"WorldProgressive", 0}, {"Progression", 2}},
         false,
         {PlaceRepaired("world 9, level 1 and rollovers 0", 2,
                        "world 0, level 1 and rollovers 0")}},
        {"a world without levels",
         {{"World", 1}, {"Level", 0}, {"WorldProgressive", 1}, {"Progression", 3}},
         2,
         0,
         {{"World", 2}, {"Level", 0}, {"WorldProgressive", 1}, {"Progression", 3}},
         false,
         {PlaceRepaired("world 1, level 0 and rollovers 1", 3,
                        "world 2, level 0 and rollovers 1")}},
        {"negative counters",
         {{"World", -2}, {"Level", -3}, {"WorldProgressive", -1}, {"Progression", -5}},
         0,
         0,
         {{"World", 0}, {"Level", 0}, {"WorldProgressive", 0}, {"Progression", 1}},
         false,
         {"GameLoader: the saved progression -5 is out of range; 1 is used and saved.",
          PlaceRepaired("world -2, level -3 and rollovers -1", 1,
                        "world 0, level 0 and rollovers 0")}},
        {"rollovers at int's largest",
         {{"World", 3}, {"Level", 1}, {"WorldProgressive", 2147483647}, {"Progression", 7}},
         3,
         1,
         {{"World", 3}, {"Level", 1}, {"WorldProgressive", 3}, {"Progression", 7}},
         false,
         {PlaceRepaired("world 3, level 1 and rollovers 2147483647", 7,
                        "world 3, level 1 and rollovers 3")}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs a store and assets of its own, as values saved by the case before would
        // otherwise decide this one.
        engine::SaveStore::ResetDefault();
        assets = {};
        worlds = assets.MakeWorlds({2, 0, 1, 2});
        Ints stored = c.stored;
        // With FirstTimeLoad at 1 the save belongs to a returning player. The boot then adds just
        // one key, FreeRevive, to those of the table.
        stored["FirstTimeLoad"] = 1;
        Store(stored);
        // The warnings are compared as a complete list, so those of the previous case have to go
        // first.
        log.Clear();
        GameLoader& game = Boot();
        EXPECT_EQ(WorldIndex(), c.world);
        EXPECT_EQ(LevelIndex(), c.level);
        // The table holds no negative world or level as an expected result, so the casts to an
        // unsigned index are sound.
        EXPECT_EQ(game.CurrentLevelSetting(),
                  worlds[static_cast<std::size_t>(c.world)]
                      ->levelSettingList[static_cast<std::size_t>(c.level)]);
        Ints after = c.storedAfter;
        after["FirstTimeLoad"] = 1;
        after["FreeRevive"] = 0;
        EXPECT_EQ(Stored(), after);
        EXPECT_EQ(game.JustUnlockedNewWorld(), c.justUnlocked);
        EXPECT_EQ(log.Lines(engine::LogLevel::Warning), c.warnings);
    }
}

// The progression is what the player is shown, so a save whose progression was set aside
// while its level was kept plays from the progression, not three levels ahead of it.
TEST_F(GameLoaderTest, ASetAsideProgressionAndNegativeAttemptsAreRepairedAndSaved) {
    // Six levels keep the saved level 3 within its world, so only the disagreement with the
    // progression can move it back to 0.
    worlds = assets.MakeWorlds({6});
    Store({{"World", 0},
           {"Level", 3},
           {"WorldProgressive", 0},
           {"AttemptFailed", -2},
           {"FirstTimeLoad", 1}});
    // The wrong type makes the progression fall back to its default of 1, and progression 1 means
    // world 0, level 0.
    engine::SaveStore::Default().SaveString("Progression", "four");
    GameLoader& game = Boot();
    EXPECT_EQ(LevelIndex(), 0);
    EXPECT_EQ(game.CurrentProgression(), 1);
    EXPECT_EQ(Stored(), (Ints{{"World", 0},
                              {"Level", 0},
                              {"WorldProgressive", 0},
                              {"Progression", 1},
                              {"AttemptFailed", 0},
                              {"FirstTimeLoad", 1},
                              {"FreeRevive", 0}}));
    const auto warnings = log.Lines(engine::LogLevel::Warning);
    // The checks below index the list, so a wrong count has to end the test here.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0],
              "GameLoader: the saved failed attempts -2 are out of range; 0 is used and saved.");
    // Only the beginning of the save store's own message is compared. It comes before the place
    // warning, because the place can be checked only once the progression is known.
    EXPECT_TRUE(warnings[1].starts_with("Save key \"Progression\": stored string \"four\""));
    EXPECT_EQ(warnings[2], PlaceRepaired("world 0, level 3 and rollovers 0", 1,
                                         "world 0, level 0 and rollovers 0"));
    log.Clear();
    // A silent second start shows that the replaced values were saved and not merely used for one
    // session.
    Boot();
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty()) << "saved repaired";
}

TEST_F(GameLoaderTest, CountersAtIntsLargestStayThereInsteadOfOverflowing) {
    worlds = assets.MakeWorlds({2});
    // Progression 2147483647 in a world of two levels played again and again.
    Store({{"World", 0},
           {"Level", 0},
           {"WorldProgressive", 1073741823},
           {"Progression", 2147483647},
           {"AttemptFailed", 2147483647},
           {"FirstTimeLoad", 1}});
    GameLoader& game = Boot();
    // Progression 2147483647 has 2147483646 wins before it. At two levels a pass that makes
    // 1073741823 rollovers and level 0, exactly the saved place, so the boot has nothing to
    // correct.
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty());
    game.IncrementAttempt();
    EXPECT_EQ(Stored().at("AttemptFailed"), 2147483647);
    // The win still clears the failed attempts, but level, rollovers and progression all stay.
    // Moving the level alone would make it disagree with a progression that cannot rise, and the
    // next start would move it back.
    game.IncrementLevel();
    EXPECT_EQ(Stored(), (Ints{{"World", 0},
                              {"Level", 0},
                              {"WorldProgressive", 1073741823},
                              {"Progression", 2147483647},
                              {"AttemptFailed", 0},
                              {"FirstTimeLoad", 1},
                              {"FreeRevive", 0}}));
    EXPECT_EQ(LevelIndex(), 0);
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "GameLoader: \"AttemptFailed\" is at its largest; it stays at 2147483647.",
                  "GameLoader: the progression is at its largest; the level stays."}));
}

// A kill between two writes of a win would split the level played from the progression shown.
TEST_F(GameLoaderTest, AWinReachesTheFileInOneWrite) {
    // The process id keeps two test runs on one machine out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("game_loader_one_write_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // The default store has to be on disk before Boot, so that the loader's writes go to a file
    // whose writes can be counted.
    engine::SaveStore::OpenDefault(folder);
    engine::SaveStore& store = engine::SaveStore::Default();
    worlds = assets.MakeWorlds({2, 1});
    GameLoader& game = Boot();
    (void)game.CurrentProgression();
    // Reading the progression and counting a failure put Progression and AttemptFailed in the
    // store, so a win has several keys to change and would show more than one write if they were
    // saved one by one.
    game.IncrementAttempt();
    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        // Taken afresh for each win, so the check below counts the writes of this one
        // IncrementLevel call.
        const int writes = store.FileWrites();
        game.IncrementLevel();
        EXPECT_EQ(store.FileWrites(), writes + 1);
        // A second store opened on the same file reads what is really on disk; asking the default
        // store would only repeat its values in memory.
        const Ints onDisk = [&] {
            engine::SaveStore reread(store.File());
            Ints values;
            for (const std::string& key : reread.Keys()) values[key] = reread.LoadInt(key);
            return values;
        }();
        EXPECT_EQ(onDisk, Stored());
    }
    // Progression starts at 1 and three wins make it 4. The second win finishes world 0 and the
    // third finishes world 1, the last one, which gives the two rollovers.
    EXPECT_EQ(Stored().at("Progression"), 4);
    EXPECT_EQ(Stored().at("WorldProgressive"), 2) << "two rollovers, each in its win's write";
    // The default store is replaced before its folder is deleted; store is not used past this
    // point.
    engine::SaveStore::ResetDefault();
    std::filesystem::remove_all(folder);
}

TEST_F(GameLoaderTest, WithoutAnyLevelNothingIsSelectedAndNothingLoads) {
    // The worlds exist but hold no levels, so the loader has a list to search and still finds
    // nothing to select.
    worlds = assets.MakeWorlds({0, 0});
    GameLoader& game = Boot();
    EXPECT_EQ(game.CurrentWorldSetting(), nullptr);
    EXPECT_EQ(game.CurrentLevelSetting(), nullptr);
    EXPECT_EQ(game.GameSceneName(), "");
    // The stored count goes up to 1 all the same; only the count kept on the level has nowhere to
    // go, which gives the second warning.
    game.IncrementAttempt();
    game.LoadGame();
    EXPECT_EQ(Stored().at("AttemptFailed"), 1);
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "GameLoader: no world has levels; nothing is selected.",
                  "GameLoader: no level is selected to count the failed attempt on.",
                  "GameLoader: no world is selected, so there is no battle scene to load."}));
}

TEST_F(GameLoaderTest, ForcedLevelSelectsTheWorldListingItAndKeepsTheStoredIntegers) {
    worlds = assets.MakeWorlds({2, 1, 2});
    LevelSetting* forced = worlds[1]->levelSettingList[0];
    Store({{"World", 0}, {"Level", 1}, {"WorldProgressive", 3}, {"FirstTimeLoad", 1}});
    // The callback sets the field before the loader makes its selection; setting it on the
    // returned loader would come too late for this start.
    GameLoader& game = Boot([&](GameLoader& g) { g.forcedLevelSetting = forced; });
    EXPECT_EQ(game.CurrentWorldSetting(), worlds[1]);
    EXPECT_EQ(game.CurrentLevelSetting(), forced);
    EXPECT_EQ(LevelIndex(), 0);
    // World 0 and level 1 do not describe the forced level, yet they stay as they were.
    // Progression is absent because a forced start does not store it.
    EXPECT_EQ(Stored(), (Ints{{"World", 0},
                              {"Level", 1},
                              {"WorldProgressive", 3},
                              {"FirstTimeLoad", 1},
                              {"FreeRevive", 0}}));

    // Winning counts on, but the forced level comes again; no rollover is recorded.
    forced->failedAttempts = 2;
    // Two wins take Level from 1 to 3, past the two levels of world 0, without a rollover.
    // Progression, absent until now, counts from its default of 1 to 3.
    game.IncrementLevel();
    game.IncrementLevel();
    EXPECT_EQ(game.CurrentLevelSetting(), forced);
    EXPECT_EQ(game.CurrentWorldSetting(), worlds[1]);
    EXPECT_EQ(forced->failedAttempts, 0);
    EXPECT_FALSE(game.JustUnlockedNewWorld());
    EXPECT_EQ(Stored(), (Ints{{"World", 0},
                              {"Level", 3},
                              {"WorldProgressive", 3},
                              {"FirstTimeLoad", 1},
                              {"FreeRevive", 0},
                              {"AttemptFailed", 0},
                              {"Progression", 3}}));

    // A forced level that no world lists takes the stored world, clamped into the list.
    LevelSetting& loose = assets.Level("Loose");
    Store({{"World", 2}});
    Boot([&](GameLoader& g) { g.forcedLevelSetting = &loose; });
    EXPECT_EQ(loader->CurrentWorldSetting(), worlds[2]);
    EXPECT_EQ(loader->CurrentLevelSetting(), &loose);
    // The level is not in the list of the selected world, so it has no index there.
    EXPECT_EQ(LevelIndex(), -1);
    log.Clear();
    Store({{"World", 7}});
    Boot([&](GameLoader& g) { g.forcedLevelSetting = &loose; });
    // Index 7 is clamped to 2, the last of three worlds, for the selection only; the stored 7 is
    // left alone and a warning names both.
    EXPECT_EQ(loader->CurrentWorldSetting(), worlds[2]);
    EXPECT_EQ(Stored().at("World"), 7);
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "GameLoader: stored world 7 is outside the 3 worlds; world 2 is used."}));
    EXPECT_EQ(loader->GetWorldIndex(nullptr), -1);
}

// A snapshot after one win. World, level and rollovers come from the store and the rest from the
// running loader and the last world, so a store that lags behind the selection shows up.
struct Step {
    int world;
    int level;
    int rollovers;
    int progression;
    int worldIndex;
    int levelIndex;
    bool justUnlocked;
    std::string lastWorldName;
};

TEST_F(GameLoaderTest, WinningRollsOverTheWorldsAndRepeatsTheLoopingLastWorld) {
    worlds = assets.MakeWorlds({2, 1, 2});
    WorldSetting& last = *worlds[2];
    last.isLoopingWorld = true;
    last.worldIndex = 2;
    // The last world takes its name from this list in turn: it is entered at rollover 2 as LoopA,
    // played again at 3 as LoopB, and at 4 as LoopA once more.
    last.loopingWorldSettings = {{.worldName = "LoopA"}, {.worldName = "LoopB"}};
    GameLoader& game = Boot();

    auto now = [&] {
        const Ints stored = Stored();
        // The progression is asked of the loader, because a first start does not store that key
        // and at() would throw for the first snapshot. Asking also stores its default.
        Step step{stored.at("World"),          stored.at("Level"), stored.at("WorldProgressive"),
                  game.CurrentProgression(),   WorldIndex(),       LevelIndex(),
                  game.JustUnlockedNewWorld(), last.worldName};
        // Cleared after each snapshot, so a true in the next one can only come from the win in
        // between.
        game.SetJustUnlockedNewWorld(false);
        return step;
    };
    // The state before any win is entry 0, so entry i is the state after win i, and seven wins
    // give eight entries.
    std::vector<Step> seen{now()};
    for (int win = 0; win < 7; ++win) {
        game.IncrementLevel();
        seen.push_back(now());
    }
    // The worlds hold 2, 1 and 2 levels, so wins 2 and 3 roll over to worlds 1 and 2. From then on
    // every second win finishes the last world: its index stays 2, the level returns to 0 and the
    // rollovers go on rising.
    const std::vector<Step> expected = {
        {0, 0, 0, 1, 0, 0, false, "W2"},    {0, 1, 0, 2, 0, 1, false, "W2"},
        {1, 0, 1, 3, 1, 0, true, "W2"},     {2, 0, 2, 4, 2, 0, true, "LoopA"},
        {2, 1, 2, 5, 2, 1, false, "LoopA"}, {2, 0, 3, 6, 2, 0, true, "LoopB"},
        {2, 1, 3, 7, 2, 1, false, "LoopB"}, {2, 0, 4, 8, 2, 0, true, "LoopA"},
    };
    // The loop indexes seen by the size of expected, so the sizes must match before it runs.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("after win " + std::to_string(i));
        EXPECT_EQ(seen[i].world, expected[i].world);
        EXPECT_EQ(seen[i].level, expected[i].level);
        EXPECT_EQ(seen[i].rollovers, expected[i].rollovers);
        EXPECT_EQ(seen[i].progression, expected[i].progression);
        EXPECT_EQ(seen[i].worldIndex, expected[i].worldIndex);
        EXPECT_EQ(seen[i].levelIndex, expected[i].levelIndex);
        EXPECT_EQ(seen[i].justUnlocked, expected[i].justUnlocked);
        EXPECT_EQ(seen[i].lastWorldName, expected[i].lastWorldName);
    }
}

TEST_F(GameLoaderTest, FailedAttemptsChooseTheEconomyUntilTheLevelIsWon) {
    worlds = assets.MakeWorlds({2});
    LevelSetting& first = *worlds[0]->levelSettingList[0];
    LevelSetting& second = *worlds[0]->levelSettingList[1];
    LevelEconomy* firstTry = assets.Economy("first try");
    LevelEconomy* retry1 = assets.Economy("retry 1");
    LevelEconomy* retry2 = assets.Economy("retry 2");
    LevelEconomy* secondTry = assets.Economy("second level");
    first.levelEconomy = firstTry;
    // Failure n picks entry n - 1, and further failures stay on the last entry: with two entries,
    // the losses 1, 2 and 3 give retry 1, retry 2 and retry 2.
    first.levelAttemptEconomies = {retry1, retry2};
    second.levelEconomy = secondTry;
    second.levelAttemptEconomies = {assets.Economy("second level retry")};
    second.failedAttempts = 4;  // left from an earlier pass through the level
    GameLoader& game = Boot();

    std::vector<int> stored;
    std::vector<int> counted;
    // Starts with the economy before any loss, so this list is one longer than the two counts.
    std::vector<LevelEconomy*> economies{first.GetActiveLevelEconomy()};
    for (int loss = 0; loss < 3; ++loss) {
        game.IncrementAttempt();
        stored.push_back(Stored().at("AttemptFailed"));
        counted.push_back(first.failedAttempts);
        economies.push_back(game.CurrentLevelSetting()->GetActiveLevelEconomy());
    }
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(counted, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(economies, (std::vector<LevelEconomy*>{firstTry, retry1, retry2, retry2}));

    // A win clears the stored count and the count of the level being entered, not of the one left
    // behind: the second level goes from 4 to 0, while the first keeps its 3.
    game.IncrementLevel();
    EXPECT_EQ(Stored().at("AttemptFailed"), 0);
    EXPECT_EQ(game.CurrentLevelSetting(), &second);
    EXPECT_EQ(second.failedAttempts, 0);
    EXPECT_EQ(game.CurrentLevelSetting()->GetActiveLevelEconomy(), secondTry);
    EXPECT_EQ(first.failedAttempts, 3);
}

TEST_F(GameLoaderTest, AfterARestartTheAttemptsAreForgottenButTheStoredCountStays) {
    worlds = assets.MakeWorlds({1});
    LevelEconomy* firstTry = assets.Economy("first try");
    worlds[0]->levelSettingList[0]->levelEconomy = firstTry;
    worlds[0]->levelSettingList[0]->levelAttemptEconomies = {assets.Economy("retry")};
    GameLoader& game = Boot();
    game.IncrementAttempt();
    game.IncrementAttempt();
    EXPECT_EQ(worlds[0]->levelSettingList[0]->failedAttempts, 2);

    // The application goes before the assets, since its loader still points at the worlds and
    // levels.
    app.reset();
    // New assets stand in for a new process: the count on a level lives in memory, so it starts at
    // 0 again.
    assets = {};
    worlds = assets.MakeWorlds({1});
    worlds[0]->levelSettingList[0]->levelEconomy = firstTry = assets.Economy("first try");
    worlds[0]->levelSettingList[0]->levelAttemptEconomies = {assets.Economy("retry")};
    GameLoader& again = Boot();
    // The boot keeps the stored 2 but does not copy it to the level, so the player gets the
    // first-try economy again.
    EXPECT_EQ(Stored().at("AttemptFailed"), 2);
    EXPECT_EQ(again.CurrentLevelSetting()->failedAttempts, 0);
    EXPECT_EQ(again.CurrentLevelSetting()->GetActiveLevelEconomy(), firstTry);
}

TEST_F(GameLoaderTest, TheFreeReviveIsStoredAndReadAtTheNextStart) {
    worlds = assets.MakeWorlds({1});
    GameLoader& game = Boot();
    EXPECT_TRUE(game.FreeReviveAvailable());
    // Using the revive up stores 1 at once, and the next boot has nothing but that integer to go
    // by.
    game.SetFreeReviveAvailable(false);
    EXPECT_FALSE(game.FreeReviveAvailable());
    EXPECT_EQ(Stored().at("FreeRevive"), 1);

    GameLoader& next = Boot();
    EXPECT_FALSE(next.FreeReviveAvailable());
    // Giving the revive back must last as well: the third boot reads the 0 stored here.
    next.SetFreeReviveAvailable(true);
    EXPECT_EQ(Stored().at("FreeRevive"), 0);
    EXPECT_TRUE(Boot().FreeReviveAvailable());
}

// Keeps only the amounts, so the rows of expected numbers stay short; which resource a reward
// names has to be checked separately.
std::vector<int> Amounts(const std::vector<ResourceAmountData>& rewards) {
    std::vector<int> amounts;
    for (const ResourceAmountData& reward : rewards) amounts.push_back(reward.amount);
    return amounts;
}

TEST_F(GameLoaderTest, AdjustRewardsRaisesEachWorldsLevelsFromTheStartingLevel) {
    worlds = assets.MakeWorlds({1, 2, 1});
    ResourceData coins;
    coins.name = "coins";
    ResourceData gems;
    gems.name = "gems";
    // Coins are always reward 0 and gems reward 1, the positions that the index lists of the
    // loader refer to.
    auto rewards = [&](int a, int b) {
        return std::vector<ResourceAmountData>{{&coins, a}, {&gems, b}};
    };
    // Amounts of 1 everywhere make it visible which numbers were taken from the starting level and
    // which were left alone.
    for (LevelSetting& level : assets.levels) {
        level.defaultRewards = rewards(1, 1);
        level.chestRewards = {ResourceAmountDatabase(rewards(1, 1)),
                              ResourceAmountDatabase(rewards(1, 1)),
                              ResourceAmountDatabase(rewards(1, 1))};
    }
    // The starting level sits in the second world: its own adjustment must not feed the
    // level after it.
    LevelSetting& starting = *worlds[1]->levelSettingList[0];
    starting.defaultRewards = rewards(10, 20);
    starting.chestRewards = {ResourceAmountDatabase(rewards(5, 6)),
                             ResourceAmountDatabase(rewards(7, 8)),
                             ResourceAmountDatabase(rewards(9, 9))};
    GameLoader& game = Boot([&](GameLoader& g) {
        g.startingLevelSetting = &starting;
        // The index and increase lists pair up by position: for each world, default reward 0 grows
        // by 2.5 and reward 1 by 1.
        g.defaultResourcesIndex = {0, 1};
        g.defaultResourcesIncreaseBy = {2.5f, 1.0f};
        g.chest1ResourcesIndex = {1};
        g.chest1ResourcesIncreaseBy = {3.0f};
        // Each chest holds two rewards, so index 4 matches none. It must be skipped with a warning
        // while its neighbour, index 0, is still adjusted.
        g.chest2ResourcesIndex = {0, 4};
        g.chest2ResourcesIncreaseBy = {0.75f, 1.0f};
    });
    // Both the warnings and the info lines are compared in full below, so messages from the boot
    // must not be among them.
    log.Clear();
    game.AdjustRewards();

    struct Expected {
        // The third chest has no index list, so its amounts must come through unchanged.
        std::vector<int> defaults, chest1, chest2, chest3;
    };
    // An amount is the starting amount plus w times the increase, with the fraction cut off at the
    // end. Coins give 10, then 12.5 cut to 12, then 15; adding 2.5 to the cut 12 would give only
    // 14 in the third world.
    const std::vector<Expected> expected = {
        {{10, 20}, {1, 6}, {7, 1}, {1, 1}},  // w = 0: the starting amounts
        // w = 1: 12.5, 21, 9 and 7.75; the starting level keeps its own other amounts
        {{12, 21}, {5, 9}, {7, 8}, {9, 9}},
        {{12, 21}, {1, 9}, {7, 1}, {1, 1}},
        {{15, 22}, {1, 12}, {8, 1}, {1, 1}},  // w = 2: 15, 22, 12, 8.5
    };
    // In world order, which is also the order of the expected rows and of the warnings checked
    // further down.
    const std::vector<LevelSetting*> levels = {
        worlds[0]->levelSettingList[0], worlds[1]->levelSettingList[0],
        worlds[1]->levelSettingList[1], worlds[2]->levelSettingList[0]};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i]->name);
        EXPECT_EQ(Amounts(levels[i]->defaultRewards), expected[i].defaults);
        EXPECT_EQ(Amounts(levels[i]->chestRewards[0].resourceAmountList), expected[i].chest1);
        EXPECT_EQ(Amounts(levels[i]->chestRewards[1].resourceAmountList), expected[i].chest2);
        EXPECT_EQ(Amounts(levels[i]->chestRewards[2].resourceAmountList), expected[i].chest3);
        // Amounts drops the resource, so this confirms that an adjusted reward still names the
        // same one.
        EXPECT_EQ(levels[i]->defaultRewards[1].resourceData, &gems);
    }
    const std::string skipped = "AdjustRewards: chest 2 of '%' has no reward 4; skipped.";
    std::vector<std::string> warnings;
    // The missing reward is reported once for every level, the starting level included, and each
    // line names its level.
    for (LevelSetting* level : levels) {
        std::string line = skipped;
        line.replace(line.find('%'), 1, level->name);
        warnings.push_back(line);
    }
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{warnings[0], warnings[1], warnings[2], warnings[3]}));
    std::vector<std::string> infos;
    // Info lines are picked from all log entries; there is a single one for the whole adjustment,
    // not one for each level.
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == engine::LogLevel::Info) infos.push_back(entry.message);
    EXPECT_EQ(infos, (std::vector<std::string>{"Adjusted Economy"}));
}

}  // namespace
