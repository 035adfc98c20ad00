// Whole runs of the game as its host plays them, in this process: boot, menus and battles by the
// autoplayer, from a fresh save each time. One level (level 1, seed 1) and six levels in a row.
// The save folder sits on a memory-backed file system (/dev/shm when there is one; SAVE_ROOT
// overrides it), so the disk's sync does not decide the time. Built from any revision of the
// game, this file lets two builds be timed side by side.
//
// Counters: the game seconds simulated, times real time (game seconds per wall second), frames,
// the heap allocations per frame and, where the build counts them, the user-interface
// rectangles synced and looked at per frame, the frames that ran a layout pass and the frames
// whose passes looked at no rectangle.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/Host.hpp"
#include "app/Options.hpp"
#include "bench/support/AllocationCount.hpp"
#include "engine/core/Application.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"

namespace {

// Rectangle syncs so far, or 0 from a build that does not count them (so that this file builds
// from older revisions as well).
template <class Rect>
std::uint64_t RectSyncs() {
    if constexpr (requires { Rect::syncCount(); })
        return Rect::syncCount();
    else
        return 0;
}

// The user interface's own counts of one frame, from a build that keeps them.
struct UIFrames {
    std::uint64_t layoutPassFrames = 0;
    std::uint64_t quietFrames = 0;
    std::uint64_t rectanglesLookedAt = 0;
    std::uint64_t lastPasses = 0;
    std::uint64_t lastLookedAt = 0;

    template <class UI = engine::UISystem>
    void AfterFrame(engine::Application& app) {
        if constexpr (requires(const UI& ui) {
                          ui.layoutPasses();
                          ui.rectanglesLookedAt();
                      }) {
            const UI& ui = app.GetSystem<UI>();
            // A new application's system counts from 0 again.
            if (ui.layoutPasses() < lastPasses || ui.rectanglesLookedAt() < lastLookedAt)
                lastPasses = lastLookedAt = 0;
            if (ui.layoutPasses() > lastPasses) ++layoutPassFrames;
            if (ui.rectanglesLookedAt() == lastLookedAt) ++quietFrames;
            rectanglesLookedAt += ui.rectanglesLookedAt() - lastLookedAt;
            lastPasses = ui.layoutPasses();
            lastLookedAt = ui.rectanglesLookedAt();
        }
    }
};

std::filesystem::path SaveRoot() {
    if (const char* root = std::getenv("SAVE_ROOT"); root && *root) return root;
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// A folder of its own, empty: a fresh save for every run.
std::filesystem::path FreshSaveDir(int run) {
    const std::filesystem::path dir =
        SaveRoot() /
        ("sparkward-levelrun-" + std::to_string(::getpid()) + "-" + std::to_string(run));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void RunLevels(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    long long frames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    std::uint64_t allocations = 0;
    std::uint64_t rectSyncs = 0;
    UIFrames ui;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Options options;
        options.levels = levels;
        options.seed = 1;
        options.saveDir = FreshSaveDir(run++);
        HostSettings settings;
        long long runFrames = 0;
        ui.lastPasses = ui.lastLookedAt = 0;
        settings.afterFrame = [&runFrames, &ui](engine::Application& app) {
            ++runFrames;
            ui.AfterFrame(app);
        };
        std::ostringstream out;
        std::ostringstream err;
        state.ResumeTiming();

        const std::uint64_t before = bench_support::Allocations();
        const std::uint64_t syncsBefore = RectSyncs<engine::RectTransform>();
        const auto start = std::chrono::steady_clock::now();
        const int status = RunHost(options, out, err, settings);
        const auto end = std::chrono::steady_clock::now();
        allocations += bench_support::Allocations() - before;
        rectSyncs += RectSyncs<engine::RectTransform>() - syncsBefore;

        state.PauseTiming();
        if (status != 0) state.SkipWithError(("the run failed: " + err.str()).c_str());
        frames += runFrames;
        gameSeconds += static_cast<double>(runFrames) * kHostFrameStep;
        wallSeconds += std::chrono::duration<double>(end - start).count();
        std::filesystem::remove_all(options.saveDir);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / runs;
    state.counters["x_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    const auto perFrame = [frames](std::uint64_t count) {
        return frames > 0 ? static_cast<double>(count) / static_cast<double>(frames) : 0.0;
    };
    state.counters["rect_syncs_per_frame"] = perFrame(rectSyncs);
    state.counters["rects_looked_at_per_frame"] = perFrame(ui.rectanglesLookedAt);
    state.counters["layout_pass_frames"] = static_cast<double>(ui.layoutPassFrames) / runs;
    state.counters["quiet_ui_frames"] = static_cast<double>(ui.quietFrames) / runs;
}

}  // namespace

BENCHMARK(RunLevels)
    ->Name("BM_LevelRun")
    ->Arg(1)
    ->Arg(6)
    ->ArgName("levels")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
