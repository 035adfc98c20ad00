#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/Host.hpp"
#include "engine/save/SaveStore.hpp"

namespace {

namespace fs = std::filesystem;

std::optional<engine::SaveDocument> ReadSave(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::SaveStore::ParseDocument(bytes);
}

int Progression(const engine::SaveDocument& document) {
    const auto entry = document.entries.find("Progression");
    if (entry == document.entries.end()) return 0;
    return entry->at("value").get<int>();
}

// A run killed without warning in the middle of a level leaves the save as it was last written:
// whole, readable, and holding the level won before the kill.
TEST(HostKillTest, ASaveSurvivesAKillMidLevel) {
    const fs::path folder = fs::temp_directory_path() / "sparkward-kill-test";
    fs::remove_all(folder);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Options options;
        options.levels = 3;
        options.seed = 1;
        options.saveDir = folder;
        options.verbosity = Options::Verbosity::Quiet;
        std::ostringstream out;
        std::ostringstream err;
        _exit(RunHost(options, out, err));
    }
    // Wait for the first level's win to be saved, then let the next level run a little.
    const fs::path file = folder / "save.json";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    bool advanced = false;
    while (!advanced && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (const auto document = ReadSave(file)) advanced = Progression(*document) >= 2;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(advanced) << "the first level's win was never saved";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it could be killed";

    const auto document = ReadSave(file);
    ASSERT_TRUE(document) << "the save is not readable";
    EXPECT_TRUE(document->malformed.empty());
    EXPECT_EQ(Progression(*document), 2);
    fs::remove_all(folder);
}

}  // namespace
