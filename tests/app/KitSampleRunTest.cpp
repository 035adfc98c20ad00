#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Host.hpp"
#include "app/KitHost.hpp"
#include "content/KitSampleScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/stats/Stat.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"

namespace {

namespace fs = std::filesystem;

// The kit's sample course walked by the host, from a save folder of its own.
class KitSampleRunTest : public ::testing::Test {
protected:
    KitSampleRunTest() {
        folder = fs::temp_directory_path() /
                 ("sparkward-kit-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        options.kitSample = true;
        options.saveDir = folder;
    }
    ~KitSampleRunTest() override {
        fs::remove_all(folder);
        engine::SaveStore::ResetDefault();
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path folder;
    Options options;
};

TEST_F(KitSampleRunTest, TheAutoplayerWalksTheCourseEndToEnd) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunHost(options, out, err), 0) << out.str() << err.str();
    EXPECT_EQ(err.str().find("[error]"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("[warning]"), std::string::npos) << err.str();
    std::vector<std::string> stations;
    bool fell = false;
    for (const std::string& line : Lines(out.str())) {
        if (line.rfind("  kit: station ", 0) == 0) stations.push_back(line);
        if (line == "  kit: state Fall") fell = true;
    }
    std::vector<std::string> expected;
    for (const char* name : kit_sample::kStations)
        expected.push_back("  kit: station " + std::string(name) + " satisfied");
    EXPECT_EQ(stations, expected);
    // Off the ledge and back onto level ground, over the ramp and the steps before.
    EXPECT_TRUE(fell);
    EXPECT_NE(out.str().find("  kit: state GroundedUneven\n"), std::string::npos);
    EXPECT_NE(out.str().find("\nKit course: 5 of 5 stations satisfied in "), std::string::npos);
    // The kit's save stands apart from the lane game's.
    EXPECT_TRUE(fs::is_regular_file(folder / "kit" / "save.json"));
    EXPECT_FALSE(fs::exists(folder / "save.json"));
    EXPECT_NE(out.str().find("Saved to " + (folder / "kit" / "save.json").string()),
              std::string::npos);
}

TEST_F(KitSampleRunTest, AStationNotSatisfiedInTimeFailsTheRunAndNamesIt) {
    KitHostSettings settings;
    settings.stationBudgetSeconds = 2.0f;
    // A character that cannot walk never reaches the first station.
    settings.afterFrame = [](engine::Application& app) {
        engine::Scene* scene = app.scenes().activeScene();
        engine::SceneObject* player = scene ? scene->FindObject(kit_sample::Player) : nullptr;
        if (auto* machine = player ? player->GetComponent<CharacterMoverStateMachine>() : nullptr)
            machine->movementSpeed->currentValue = 0.0f;
    };
    options.verbosity = Options::Verbosity::Quiet;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunKitSample(options, out, err, settings), 1);
    EXPECT_EQ(out.str(), "Kit course: 0 of 5 stations satisfied in 2.0 s\n");
    EXPECT_EQ(err.str(),
              "sparkward: kit course: station Start Pad was not satisfied within 2 s of game "
              "time\n");
}

}  // namespace
