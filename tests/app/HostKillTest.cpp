#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/Host.hpp"
#include "board/TrackLevelProgressData.hpp"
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

// Runs the host in a child with its account in lockstep and kills it with SIGKILL while it
// waits on the first line for which killAt says so; the account up to that line. `killed`
// tells whether the kill came before the run ended.
std::string RunAndKill(const fs::path& folder, int levels, std::uint32_t seed,
                       const std::function<bool(const std::string&)>& killAt, bool& killed) {
    killed = false;
    int lines[2];
    int acks[2];
    if (pipe(lines) != 0 || pipe(acks) != 0) return "no pipes";
    const pid_t child = fork();
    if (child == -1) return "no fork";
    if (child == 0) {
        close(lines[0]);
        close(acks[1]);
        LockstepBuffer buffer(lines[1], acks[0]);
        std::ostream out(&buffer);
        Options options;
        options.levels = levels;
        options.seed = seed;
        options.saveDir = folder;
        std::ostringstream err;
        _exit(RunHost(options, out, err));
    }
    close(lines[1]);
    close(acks[0]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(6);
    std::string account;
    std::string line;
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
        if (killAt(line)) {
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
    return account;
}

using Record = std::optional<TrackLevelProgressData>;
using Placements = std::vector<BagItemPlacementData>;

// The battle snapshot as a new run reads it from the file.
struct Snapshot {
    Record record;
    Placements placements;
};

Snapshot ReadSnapshot(const fs::path& folder) {
    engine::SaveStore file(folder / "save.json");
    Snapshot snapshot;
    snapshot.record = file.LoadRecord<Record>("BattleProgress").value_or(Record{});
    snapshot.placements = file.LoadRecord<Placements>("BattlePlacements").value_or(Placements{});
    return snapshot;
}

// The account line a resume of that snapshot prints, from its coins on.
std::string ResumeLineTail(const Snapshot& snapshot) {
    std::string tail = "; coins " + std::to_string(snapshot.record->AvailableSilverCoins) +
                       "; items on the board:";
    for (std::size_t i = 0; i < snapshot.placements.size(); ++i)
        tail += (i ? ", " : " ") + snapshot.placements[i].BagItemData.name;
    if (snapshot.placements.empty()) tail += " none";
    return tail;
}

// The run's own line that says it resumed, or empty.
std::string ResumeLine(const std::string& account) {
    std::istringstream in(account);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("  resumed after wave ", 0) == 0) return line;
    return {};
}

std::string RunToEnd(const fs::path& folder, int levels, std::string& err) {
    Options options;
    options.levels = levels;
    options.seed = 5;
    options.saveDir = folder;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(RunHost(options, out, errors), 0);
    err = errors.str();
    return out.str();
}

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
        secondLevel = secondLevel || line.rfind("Level 2 started", 0) == 0;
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

// Killed in the arena right after its first wave ended, the run comes back at that wave with
// the coins and the board it had and plays the level to its end.
TEST(HostKillTest, ABattleKilledAfterItsFirstWaveResumesAfterIt) {
    const fs::path folder =
        fs::temp_directory_path() / ("sparkward-kill-resume-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    bool secondLevel = false;
    bool firstWave = false;
    bool killed = false;
    const std::string account = RunAndKill(
        folder, 2, 1,
        [&](const std::string& line) {
            secondLevel = secondLevel || line.rfind("Level 2 started", 0) == 0;
            // The line after the wave's own: the wave's snapshot is in the file by then.
            if (firstWave) return true;
            firstWave = secondLevel && line.rfind("  wave 1", 0) == 0;
            return false;
        },
        killed);
    ASSERT_TRUE(killed) << account;
    const Snapshot snapshot = ReadSnapshot(folder);
    ASSERT_TRUE(snapshot.record) << account;
    EXPECT_EQ(snapshot.record->LastPlayedWaveNumber, 1) << account;
    EXPECT_FALSE(snapshot.placements.empty());

    std::string err;
    const std::string rerun = RunToEnd(folder, 1, err);
    const std::string resumed = ResumeLine(rerun);
    EXPECT_EQ(resumed.rfind("  resumed after wave 1: base health " +
                                std::to_string(snapshot.record->PlayerCurrentHealth) + "/",
                            0),
              0u)
        << rerun;
    EXPECT_NE(resumed.find(ResumeLineTail(snapshot)), std::string::npos)
        << resumed << "\n"
        << ResumeLineTail(snapshot);
    EXPECT_NE(rerun.find("Level 2: "), std::string::npos) << rerun;
    // Its waves go on from the second.
    EXPECT_EQ(rerun.find("  wave 1:"), std::string::npos) << rerun;
    EXPECT_NE(rerun.find("  wave 2"), std::string::npos) << rerun;
    EXPECT_EQ(err.find("does not fit"), std::string::npos) << err;
    fs::remove_all(folder);
}

// Kills at moments of the arena battle drawn from a seed (its board phases, its waves, the
// restore's own line): every restart finds a snapshot of one moment, which it resumes whole.
TEST(HostKillTest, EveryKillLeavesASnapshotOfOneMoment) {
    const fs::path folder =
        fs::temp_directory_path() / ("sparkward-kill-moments-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::mt19937 draw(20261229u);
    // The first run from a fresh save: killed at a drawn line of the arena.
    int arenaLines = 0;
    const int first = std::uniform_int_distribution<int>(2, 6)(draw);
    bool killed = false;
    bool inArena = false;
    std::string account = RunAndKill(
        folder, 2, 3,
        [&](const std::string& line) {
            inArena = inArena || line.rfind("Level 2 started", 0) == 0;
            return inArena && ++arenaLines > first;
        },
        killed);
    ASSERT_TRUE(killed) << account;
    Snapshot before = ReadSnapshot(folder);
    ASSERT_TRUE(before.record);

    // Restarted, and killed again at the line of its own restore.
    account = RunAndKill(
        folder, 1, 4,
        [](const std::string& line) { return line.rfind("  resumed after wave ", 0) == 0; },
        killed);
    if (before.record->LastPlayedWaveNumber > 0) {
        ASSERT_TRUE(killed) << account;
        EXPECT_NE(ResumeLine(account).find(ResumeLineTail(before)), std::string::npos)
            << account << ResumeLineTail(before);
        // The restore wrote the battle it rebuilt: the same moment again.
        const Snapshot after = ReadSnapshot(folder);
        ASSERT_TRUE(after.record);
        EXPECT_EQ(after.record->LastPlayedWaveNumber, before.record->LastPlayedWaveNumber);
        EXPECT_EQ(after.record->AvailableSilverCoins, before.record->AvailableSilverCoins);
        EXPECT_EQ(after.placements.size(), before.placements.size());
        before = after;
    }

    // Killed once more at a drawn line, then played to the end.
    int lines = 0;
    const int third = std::uniform_int_distribution<int>(1, 4)(draw);
    account = RunAndKill(
        folder, 1, 6, [&](const std::string&) { return ++lines > third; }, killed);
    const Snapshot last = ReadSnapshot(folder);
    std::string err;
    const std::string rerun = RunToEnd(folder, 1, err);
    // The arena ends in this run, or ended in the killed one just before its kill.
    EXPECT_NE((account + rerun).find("Level 2: "), std::string::npos) << account << rerun;
    EXPECT_EQ(err.find("does not fit"), std::string::npos) << err;
    if (last.record && last.record->LastPlayedWaveNumber > 0) {
        EXPECT_NE(ResumeLine(rerun).find(ResumeLineTail(last)), std::string::npos)
            << rerun << ResumeLineTail(last);
    }
    fs::remove_all(folder);
}
