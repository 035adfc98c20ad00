#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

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

// The child's account, a line at a time through a pipe; after each line the child waits for
// the parent's word to go on, so the parent kills it at a moment of the run it has seen.
class LockstepBuffer : public std::streambuf {
public:
    LockstepBuffer(int lines, int acks) : _lines(lines), _acks(acks) {}

protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        _line.push_back(static_cast<char>(c));
        if (c == '\n') {
            if (!WriteAll(_line)) return traits_type::eof();
            _line.clear();
            char go = 0;
            if (read(_acks, &go, 1) != 1) _exit(3);  // the parent is gone
        }
        return c;
    }

private:
    bool WriteAll(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = write(_lines, text.data() + done, text.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    int _lines;
    int _acks;
    std::string _line;
};

// A run killed without warning in the middle of a level leaves the save as it was last written:
// whole, readable, and holding the level won before the kill.
TEST(HostKillTest, ASaveSurvivesAKillMidLevel) {
    // Per process, so that test runs side by side do not share it.
    const fs::path folder =
        fs::temp_directory_path() / ("sparkward-kill-test-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    int lines[2];
    int acks[2];
    ASSERT_EQ(pipe(lines), 0);
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(lines[0]);
        close(acks[1]);
        LockstepBuffer buffer(lines[1], acks[0]);
        std::ostream out(&buffer);
        Options options;
        options.levels = 3;
        options.seed = 1;
        options.saveDir = folder;
        std::ostringstream err;
        _exit(RunHost(options, out, err));
    }
    close(lines[1]);
    close(acks[0]);
    // Killed while it waits on the first wave's line of the second level: the first level's
    // win has been saved, the second level is under way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    std::string account;
    std::string line;
    bool secondLevel = false;
    bool killed = false;
    while (!killed && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{lines[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char c = 0;
        if (read(lines[0], &c, 1) != 1) break;  // the run ended
        if (c != '\n') {
            line.push_back(c);
            continue;
        }
        account += line + "\n";
        secondLevel = secondLevel || line == "Level 2 started";
        if (secondLevel && line.rfind("  wave 1", 0) == 0) {
            kill(child, SIGKILL);
            killed = true;
        } else {
            const char go = 1;
            if (write(acks[1], &go, 1) != 1) break;
        }
        line.clear();
    }
    if (!killed) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(lines[0]);
    close(acks[1]);
    ASSERT_TRUE(killed) << "the second level's first wave was never reported:\n" << account;
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto document = ReadSave(folder / "save.json");
    ASSERT_TRUE(document) << "the save is not readable";
    EXPECT_TRUE(document->malformed.empty());
    EXPECT_EQ(Progression(*document), 2);
    fs::remove_all(folder);
}

}  // namespace
