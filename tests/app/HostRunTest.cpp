#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Host.hpp"
#include "board/AttackSpawnerUnitBase.hpp"
#include "board/DraggableItem.hpp"
#include "board/UnitBase.hpp"
#include "board/UnitSpawnerUnitBase.hpp"
#include "content/GameScenes.hpp"
#include "content/SceneSaveKeys.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/save/SaveStore.hpp"
#include "flow/LevelProgressData.hpp"

namespace {

namespace fs = std::filesystem;

// Whole runs of the game from a save folder of their own, the autoplayer at the controls.
class HostRunTest : public ::testing::Test {
protected:
    HostRunTest() {
        folder = fs::temp_directory_path() /
                 ("sparkward-run-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
    }
    ~HostRunTest() override {
        fs::remove_all(folder);
        engine::SaveStore::ResetDefault();
    }

    int Run(int levels, PlayStyle style, std::string& out,
            std::function<void(engine::Application&)> afterFrame = {},
            Options::Verbosity verbosity = Options::Verbosity::Quiet) {
        Options options;
        options.levels = levels;
        options.seed = 1;
        options.saveDir = folder;
        options.verbosity = verbosity;
        HostSettings settings;
        settings.style = style;
        settings.levelBudgetSeconds = 15.0f * 60.0f;
        settings.afterFrame = std::move(afterFrame);
        std::ostringstream outStream;
        std::ostringstream errStream;
        const int status = RunHost(options, outStream, errStream, settings);
        out = outStream.str();
        EXPECT_EQ(errStream.str().find("[error]"), std::string::npos) << errStream.str();
        return status;
    }

    fs::path folder;
};

TEST_F(HostRunTest, TheAutoplayerWinsTheFirstLevelAndTheNextRunContinues) {
    std::string out;
    ASSERT_EQ(Run(1, PlayStyle::Strong(), out), 0) << out;
    EXPECT_EQ(out, "Level 1: won\nPlayed 1 level: 1 won, 0 lost.\n");
    std::ifstream file(folder / "save.json", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const auto document = engine::SaveStore::ParseDocument(bytes);
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->malformed.empty());
    EXPECT_FALSE(fs::exists(folder / "save.json.tmp"));

    // The save carries the progress: the second run plays the second level.
    ASSERT_EQ(Run(1, PlayStyle::Strong(), out), 0) << out;
    EXPECT_EQ(out.rfind("Level 2: ", 0), 0u) << out;
}

TEST_F(HostRunTest, OneUnmergedUnitSpawnerLosesALaterLevel) {
    std::string out;
    // The first lane level and the arena after it.
    ASSERT_EQ(Run(2, PlayStyle::Strong(), out), 0) << out;
    ASSERT_EQ(out, "Level 1: won\nLevel 2: won\nPlayed 2 levels: 2 won, 0 lost.\n");
    // Per battle, every unit spawner that ever stood on the board, and whether it was lit.
    struct Spawner {
        int battle;
        engine::Ref<DraggableItem> item;
        bool powered;
    };
    std::vector<Spawner> spawners;
    int battles = 0;
    bool inBattle = false;
    long long frame = 0;
    std::vector<DraggableItem*> items;
    const auto watch = [&](engine::Application& app) {
        engine::Scene* scene = app.scenes().activeScene();
        if (!scene || ++frame % 10 != 0) return;
        const bool battle = scene->name() == scene_names::Battle;
        if (battle && !inBattle) ++battles;
        inBattle = battle;
        if (!battle) return;
        items.clear();
        scene->FindComponents(items, false);
        for (DraggableItem* item : items) {
            const UnitBase* unit = item->GetComponentInChildren<UnitBase>(true);
            const bool spawner = dynamic_cast<const UnitSpawnerUnitBase*>(unit) &&
                                 !dynamic_cast<const AttackSpawnerUnitBase*>(unit);
            if (!spawner || !item->IsPlaced()) continue;
            auto seen = std::find_if(spawners.begin(), spawners.end(),
                                     [&](const Spawner& s) { return s.item.Get() == item; });
            if (seen == spawners.end())
                seen = spawners.insert(spawners.end(), {battles, item, false});
            seen->powered = seen->powered || !unit->incomingRays.empty();
        }
    };
    ASSERT_EQ(Run(2, PlayStyle::Weak(), out, watch, Options::Verbosity::Normal), 0) << out;
    // The first fall ever takes the free revive and the second loses the level; in the level's
    // replay the fall is offered only the video, which never comes.
    const std::size_t lost = out.find("Level 3: lost\n");
    ASSERT_NE(lost, std::string::npos) << out;
    const std::size_t fell = out.find(": free revive taken\n");
    EXPECT_LT(fell, lost) << out;
    EXPECT_GT(fell, out.find("Level 3 started")) << out;
    EXPECT_EQ(out.find(": free revive taken\n", fell + 1), std::string::npos) << out;
    const std::size_t timeUp = out.find(": no video, time's up\n");
    EXPECT_GT(timeUp, lost) << out;
    EXPECT_LT(timeUp, out.find("Level 3: lost\n", lost + 1)) << out;
    // Each level had its one unit spawner, lit by a ray, and never a second.
    std::map<int, std::pair<int, int>> placedAndPowered;
    for (const Spawner& s : spawners) {
        placedAndPowered[s.battle].first += 1;
        placedAndPowered[s.battle].second += s.powered ? 1 : 0;
    }
    ASSERT_FALSE(placedAndPowered.empty());
    for (const auto& [battle, counts] : placedAndPowered)
        EXPECT_EQ(counts, std::make_pair(1, 1)) << "battle " << battle;
}

// The first win and its chests pay for talents: the autoplayer buys them in order on the
// menu's talents tab, the account says so under the level they follow, and the next level's
// base starts with the health they raised.
TEST_F(HostRunTest, TalentsBoughtBetweenLevelsRaiseTheNextLevelsBase) {
    std::string out;
    ASSERT_EQ(Run(2, PlayStyle::Strong(), out, {}, Options::Verbosity::Normal), 0) << out;
    const std::size_t won = out.find("Level 1: won\n");
    const std::size_t next = out.find("Level 2 started\n");
    ASSERT_NE(won, std::string::npos) << out;
    ASSERT_NE(next, std::string::npos) << out;
    int bought = 0;
    for (std::size_t at = out.find("  menu: talent ", won); at < next;
         at = out.find("  menu: talent ", at + 1)) {
        ++bought;
        EXPECT_EQ(out.substr(at, out.find('\n', at) + 1 - at),
                  "  menu: talent " + std::to_string(bought) + " bought: HP +10\n");
    }
    EXPECT_GE(bought, 3) << out;
    // Level 1's base held 100 at first; level 2's starts with 10 more per talent (cards may add
    // more).
    const auto maxHealthOfFirstWave = [&out](std::size_t from) {
        const std::size_t wave = out.find("  wave 1", from);
        const std::size_t slash = out.find('/', out.find("base health ", wave));
        return std::stoi(out.substr(slash + 1));
    };
    EXPECT_GE(maxHealthOfFirstWave(next), 100 + 10 * bought) << out;
}

// The first win opens chests of level 1; by then level 2 is current, so they wait ahead of its
// chests on the play tab. The autoplayer opens each, the account says what each gave and what
// the wallet held as the menu was left, and the second level starts from the tab's Play.
TEST_F(HostRunTest, TheChestsAWonLevelOpenedAreClaimedBeforeTheNextLevelStarts) {
    std::string out;
    ASSERT_EQ(Run(2, PlayStyle::Strong(), out, {}, Options::Verbosity::Normal), 0) << out;
    const std::size_t won = out.find("Level 1: won\n");
    const std::size_t next = out.find("Level 2 started\n");
    ASSERT_NE(won, std::string::npos) << out;
    ASSERT_LT(won, next) << out;
    const std::string menu = out.substr(won, next - won);
    std::vector<int> opened;
    for (std::size_t at = menu.find("  menu: chest "); at != std::string::npos;
         at = menu.find("  menu: chest ", at + 1)) {
        const std::string line = menu.substr(at, menu.find('\n', at) - at);
        EXPECT_NE(line.find(" of level 1 opened: "), std::string::npos) << line;
        EXPECT_EQ(line.find("nothing"), std::string::npos) << line;
        opened.push_back(std::stoi(line.substr(std::string("  menu: chest ").size())));
    }
    ASSERT_FALSE(opened.empty()) << out;
    // The wallet is the menu's last line.
    const std::size_t wallet = menu.rfind("  menu: wallet: ");
    ASSERT_NE(wallet, std::string::npos) << out;
    EXPECT_EQ(menu.find('\n', wallet) + 1, menu.size()) << out;
    EXPECT_GT(wallet, menu.rfind("  menu: chest ")) << out;

    // What was opened is claimed in the save, and nothing of level 1 is left to claim.
    std::ifstream file(folder / "save.json", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    auto document = engine::SaveStore::ParseDocument(bytes);
    ASSERT_TRUE(document);
    engine::SaveStore store(std::move(*document));
    const auto progress =
        store.LoadRecord<std::vector<LevelProgressData>>(scene_save_keys::LevelProgress, {});
    ASSERT_FALSE(progress.empty());
    const std::vector<ClaimState>& states = progress[0].chestStates;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const bool printed =
            std::find(opened.begin(), opened.end(), static_cast<int>(i) + 1) != opened.end();
        EXPECT_EQ(states[i] == ClaimState::Claimed, printed) << "chest " << i + 1;
        EXPECT_NE(states[i], ClaimState::Claimable) << "chest " << i + 1;
    }
}

// Between levels the autoplayer takes each level-up, upgrades what its gold covers after the
// talents and puts the item unlocked at level 3 into the slot the fourth level opens; the next
// lane level's start line shows the deck the battle reads, levels included.
TEST_F(HostRunTest, LevelUpsUpgradesAndDeckEditsShowInTheNextLaneLevel) {
    std::string out;
    ASSERT_EQ(Run(4, PlayStyle::Strong(), out, {}, Options::Verbosity::Normal), 0) << out;
    const auto lineAt = [&out](std::size_t at) { return out.substr(at, out.find('\n', at) - at); };
    ASSERT_NE(out.find("Level 1 started with Mirror 1, Barracks 1, Brute Pit 1, Archery Range 1, "
                       "Mint 1, Ward 1\n"),
              std::string::npos)
        << out;
    const std::size_t firstWin = out.find("Level 1: won\n");
    const std::size_t levelTwo = out.find("  menu: player level 2\n");
    ASSERT_NE(firstWin, std::string::npos) << out;
    EXPECT_LT(firstWin, levelTwo) << out;
    EXPECT_NE(out.find("  menu: player level 3\n", levelTwo), std::string::npos) << out;

    // The last upgrade before a lane level shows in that level's deck (the arena between has
    // a deck of its own).
    const std::string upgraded = "  menu: upgraded ";
    const std::size_t first = out.find(upgraded);
    ASSERT_NE(first, std::string::npos) << out;
    std::size_t start = out.find(" started with ", first);
    ASSERT_NE(start, std::string::npos) << out;
    const std::size_t upgrade = out.rfind(upgraded, start);
    const std::string what = lineAt(upgrade + upgraded.size());  // "Barracks to level 2"
    const std::size_t to = what.find(" to level ");
    ASSERT_NE(to, std::string::npos) << what;
    const std::string shown = what.substr(0, to) + " " + what.substr(to + 10);
    EXPECT_NE(lineAt(start).find(shown), std::string::npos) << lineAt(start) << "\n" << out;

    // The menu's lesson after the second win unlocks the coil and swaps it in for the deck
    // editor's first card, the Ward; the seventh slot, open before level 4, takes the Ward back.
    const std::size_t deck = out.find("  menu: deck: ");
    ASSERT_NE(deck, std::string::npos) << out;
    EXPECT_EQ(lineAt(deck),
              "  menu: deck: Mirror 1, Barracks 2, Brute Pit 1, Archery Range 1, Mint 1, -");
    const std::size_t swapped = out.find("  menu: deck: ", deck + 1);
    ASSERT_NE(swapped, std::string::npos) << out;
    EXPECT_NE(lineAt(swapped).find(", Zap Coil 1"), std::string::npos) << lineAt(swapped);
    start = out.find("Level 3 started with ", swapped);
    ASSERT_NE(start, std::string::npos) << out;
    EXPECT_NE(lineAt(start).find("Zap Coil 1"), std::string::npos) << lineAt(start);
    EXPECT_EQ(lineAt(start).find("Ward 1"), std::string::npos) << lineAt(start);
    start = out.find("Level 4 started with ", start);
    ASSERT_NE(start, std::string::npos) << out;
    EXPECT_NE(lineAt(start).find("Zap Coil 1"), std::string::npos) << lineAt(start);
    EXPECT_NE(lineAt(start).find("Ward 1"), std::string::npos) << lineAt(start);
}

}  // namespace
