/*
 * Runs CheckSaveFolder and RunCommandLine against real files under the system's temporary folder.
 * The tests plant folders, links, pipes or plain files below a root of their own, make the call,
 * then compare the returned text and, where it matters, what is left on disk. An empty text means
 * the folder can be used; any other text gives the reason, which the command line prints on its
 * error stream while returning 1.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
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
        // A run that was cut short may have left this folder behind, and its entries would upset
        // the exact listings below.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~SaveFolderTest() override { fs::remove_all(root); }

    fs::path MakeFile(const std::string& name, const std::string& text = "x") {
        const fs::path file = root / name;
        // The unnamed stream is destroyed at the end of this statement, so the text is written and
        // the file closed before the path is handed out.
        std::ofstream(file) << text;
        return file;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::set<std::string> Names(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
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
    // A path below a plain file cannot be created even by root, so this case does not depend on
    // permissions.
    const fs::path under = file / "sub";
    // rfind from position 0 tests for a prefix; the system's own reason after the colon is not
    // compared.
    EXPECT_EQ(
        CheckSaveFolder(under).rfind("save folder '" + under.string() + "' cannot be created: ", 0),
        0u);
}

// Nothing opens a save.json that is not a regular file (opening a named pipe would wait for a
// writer for ever); it is refused and left where it is.
TEST_F(SaveFolderTest, ASaveThatIsNoRegularFileIsRefusedBeforeAnythingOpensIt) {
    struct Case {
        std::string name;
        void (*make)(const fs::path& save);
        std::string problem;
    };
    // The device is reached through a link, so its expected text shows that the link's target is
    // judged. The loop is a link named save.json whose relative target is save.json in the same
    // folder, so it leads back to itself and the system gives up with the quoted error.
    const Case cases[] = {
        {"folder", [](const fs::path& save) { fs::create_directories(save); },
         "holds a save.json that is a folder, not a regular file"},
        {"pipe", [](const fs::path& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); },
         "holds a save.json that is a named pipe, not a regular file"},
        {"device", [](const fs::path& save) { fs::create_symlink("/dev/null", save); },
         "holds a save.json that is a device, not a regular file"},
        {"loop", [](const fs::path& save) { fs::create_symlink("save.json", save); },
         "holds a save.json that cannot be read: Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root / c.name;
        fs::create_directories(folder);
        const fs::path save = folder / "save.json";
        c.make(save);
        // symlink_status does not follow links, so for the device and loop cases this is the type
        // of the link itself, and the comparison below shows whether the link is still there.
        const fs::file_type type = fs::symlink_status(save).type();

        // Takes the writing end whenever a reader holds the pipe (which also frees a reader
        // stuck in its open), and counts it.
        std::atomic<bool> done{false};
        std::atomic<int> opened{0};
        std::thread watcher([&] {
            while (!done) {
                // With O_NONBLOCK, opening a pipe for writing fails at once while nobody reads it,
                // so a success proves that a reader has it open.
                if (const int fd = ::open(save.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                    ++opened;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        const std::string problem = CheckSaveFolder(folder);
        // The watcher polls until this is set. It is joined before the count is read, and before
        // the locals it captured by reference go out of scope.
        done = true;
        watcher.join();

        EXPECT_EQ(problem, "save folder '" + folder.string() + "' " + c.problem);
        // The count means something only for the pipe: /dev/null can be opened for writing whether
        // or not anyone reads it.
        if (c.name == "pipe") {
            EXPECT_EQ(opened, 0);
        }
        EXPECT_EQ(fs::symlink_status(save).type(), type);
        EXPECT_EQ(Names(folder), std::set<std::string>{"save.json"});
    }
}

// Links planted under the probe's names are neither followed nor removed, and nothing outside
// the folder is written.
TEST_F(SaveFolderTest, TheWriteProbeNeverGoesThroughAPlantedLink) {
    const fs::path folder = root / "save";
    fs::create_directories(folder);
    const fs::path outside = MakeFile("outside", "keep");
    const std::string pid = std::to_string(::getpid());
    const std::set<std::string> planted{".sparkward-probe", ".sparkward-probe-" + pid + "-0",
                                        ".sparkward-probe-" + pid + "-1"};
    fs::create_symlink(outside, folder / ".sparkward-probe");
    fs::create_symlink(outside, folder / (".sparkward-probe-" + pid + "-0"));
    // This link dangles: a file created through it would appear as root / missing, while a write
    // through the other two would change the text of outside.
    fs::create_symlink(root / "missing", folder / (".sparkward-probe-" + pid + "-1"));

    EXPECT_EQ(CheckSaveFolder(folder), "");
    EXPECT_EQ(Read(outside), "keep");
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "missing")));
    EXPECT_EQ(Names(folder), planted);
    for (const std::string& name : planted) EXPECT_TRUE(fs::is_symlink(folder / name)) << name;
}

TEST_F(SaveFolderTest, TheCommandLineFailsWithAMessageForABadFolderOrOption) {
    const fs::path file = MakeFile("plain");
    // The cases below hold string_views, so the option strings are named locals that outlive the
    // loop.
    const std::string dirOption = "--save-dir=" + (file / "sub").string();
    fs::create_directories(root / "dev");
    fs::create_symlink("/dev/null", root / "dev" / "save.json");
    const std::string deviceOption = "--save-dir=" + (root / "dev").string();
    struct Case {
        std::vector<std::string_view> args;
        int status;
        std::string errStart;
    };
    const Case cases[] = {
        {{dirOption},
         1,
         "sparkward: save folder '" + (file / "sub").string() + "' cannot be created"},
        {{deviceOption},
         1,
         "sparkward: save folder '" + (root / "dev").string() +
             "' holds a save.json that is a device, not a regular file\n"},
        {{"--levels", "zero"},
         2,
         "sparkward: --levels wants a whole number from 1 to 2147483647, not 'zero'\n"
         "Try 'sparkward --help'.\n"},
    };
    // Each variable asked for through env gets this one path, whatever the real environment holds.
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
