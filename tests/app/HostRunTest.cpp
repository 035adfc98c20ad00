#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/Host.hpp"
#include "engine/save/SaveStore.hpp"

namespace {

namespace fs = std::filesystem;

// Whole runs of the game from a save folder of their own, the autoplayer at the controls.
class HostRunTest : public ::testing::Test {
protected:
    HostRunTest() {
        folder = fs::temp_directory_path() /
                 ("sparkward-run-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
    }
    ~HostRunTest() override {
        fs::remove_all(folder);
        engine::SaveStore::ResetDefault();
    }

    int Run(int levels, PlayStyle style, std::string& out) {
        Options options;
        options.levels = levels;
        options.seed = 1;
        options.saveDir = folder;
        options.verbosity = Options::Verbosity::Quiet;
        HostSettings settings;
        settings.style = style;
        settings.levelBudgetSeconds = 15.0f * 60.0f;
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
    ASSERT_EQ(Run(1, PlayStyle::Strong(), out), 0) << out;
    ASSERT_EQ(out, "Level 1: won\nPlayed 1 level: 1 won, 0 lost.\n");
    ASSERT_EQ(Run(2, PlayStyle::Weak(), out), 0) << out;
    EXPECT_NE(out.find("Level 2: lost\n"), std::string::npos) << out;
}

}  // namespace
