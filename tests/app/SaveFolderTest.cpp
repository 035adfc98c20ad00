#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Host.hpp"
#include "app/SaveFolder.hpp"

namespace {

namespace fs = std::filesystem;

class SaveFolderTest : public ::testing::Test {
protected:
    SaveFolderTest() {
        root = fs::temp_directory_path() /
               ("sparkward-folder-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~SaveFolderTest() override { fs::remove_all(root); }

    fs::path MakeFile(const std::string& name) {
        const fs::path file = root / name;
        std::ofstream(file) << "x";
        return file;
    }

    fs::path root;
};

TEST_F(SaveFolderTest, AMissingFolderIsCreatedAndLeftClean) {
    const fs::path folder = root / "a" / "b";
    EXPECT_EQ(CheckSaveFolder(folder), "");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));  // the probe file is gone
}

TEST_F(SaveFolderTest, UnusableFoldersAreRefusedWithTheReason) {
    const fs::path file = MakeFile("plain");
    EXPECT_EQ(CheckSaveFolder(file), "save folder '" + file.string() + "' is not a folder");
    const fs::path under = file / "sub";
    EXPECT_EQ(
        CheckSaveFolder(under).rfind("save folder '" + under.string() + "' cannot be created: ", 0),
        0u);
    // A save that is a folder cannot be read as a file.
    fs::create_directories(root / "odd" / "save.json");
    EXPECT_EQ(CheckSaveFolder(root / "odd"),
              "save folder '" + (root / "odd").string() + "' holds a save that cannot be read");
}

TEST_F(SaveFolderTest, TheCommandLineFailsWithAMessageForABadFolderOrOption) {
    const fs::path file = MakeFile("plain");
    const std::string dirOption = "--save-dir=" + (file / "sub").string();
    struct Case {
        std::vector<std::string_view> args;
        int status;
        std::string errStart;
    };
    const Case cases[] = {
        {{dirOption},
         1,
         "sparkward: save folder '" + (file / "sub").string() + "' cannot be created"},
        {{"--levels", "zero"},
         2,
         "sparkward: --levels wants a whole number of at least 1, not 'zero'\n"
         "Try 'sparkward --help'.\n"},
    };
    const EnvLookup env = [](const char*) { return std::string("/nonexistent-home"); };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine("sparkward", c.args, env, out, err), c.status);
        EXPECT_EQ(err.str().rfind(c.errStart, 0), 0u) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> help{"--help"};
    EXPECT_EQ(RunCommandLine("sparkward", help, env, out, err), 0);
    EXPECT_EQ(out.str(), HelpText("sparkward"));
    EXPECT_EQ(err.str(), "");
}

}  // namespace
