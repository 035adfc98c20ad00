// Drawing a frame of the game: the battle of level 1 in its first fight (seed 1), drawn by the
// host's window drawer onto an off-screen surface of the whole screen (the software renderer, as
// on a machine without a graphics card), timed per frame, with the heap allocations made while
// drawing counted once the frame had been drawn before.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Host.hpp"
#include "app/window/FrameDrawer.hpp"
#include "app/window/GameWindow.hpp"
#include "bench/support/AllocationCount.hpp"
#include "engine/core/Application.hpp"

namespace {

constexpr double kFightSeconds = 12.0;

void DrawFight(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sparkward-draw-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Options options;
    options.levels = 1;
    options.saveDir = folder;
    options.verbosity = Options::Verbosity::Quiet;
    std::string error;
    auto library = GraphicsLibrary::Acquire(false, error);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, engine::Screen::width(), engine::Screen::height(), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    HostSettings settings;
    long long frames = 0;
    bool measured = false;
    std::uint64_t allocations = 0;
    settings.afterFrame = [&](engine::Application& app) {
        if (measured || static_cast<double>(++frames) * kHostFrameStep < kFightSeconds) return;
        measured = true;
        FrameDrawer drawer(renderer, 1.0f);
        // The first draws fill the lists and make the texts' textures.
        drawer.Draw(app);
        drawer.Draw(app);
        for (auto _ : state) {
            const std::uint64_t before = bench_support::Allocations();
            drawer.Draw(app);
            SDL_RenderPresent(renderer);
            allocations += bench_support::Allocations() - before;
        }
        app.Quit();
    };
    std::ostringstream out, err;
    RunHost(options, out, err, settings);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    std::filesystem::remove_all(folder);
}

BENCHMARK(DrawFight)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
