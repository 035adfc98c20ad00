#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "bench/support/AllocationCount.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "framework/stats/Stat.hpp"

// What the benchmark programs share to set up a scene of their own and time it.
namespace bench_support {

// A scene's bindings given as a function.
class SceneInstaller : public engine::ComponentInstaller {
public:
    std::function<void(engine::Context&)> install;
    void InstallBindings(engine::Context& context) override { install(context); }
};

// A stat that holds one value.
class BenchStat : public Stat {
public:
    BenchStat(std::string statName, float value) {
        name = std::move(statName);
        defaultValue = value;
        currentValue = value;
    }
};

// Keeps the benchmark's output clean of the game's lines while it lives.
class QuietLog : public engine::LogSink {
public:
    QuietLog() : _previous(engine::Log::SetSink(this)) {}
    ~QuietLog() override { engine::Log::SetSink(_previous); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    void Write(engine::LogLevel, std::string_view) override {}

private:
    engine::LogSink* _previous;
};

// Times one Application::Step per iteration and reports the heap allocations made inside the
// timed steps as "allocs_per_frame".
inline void TimeFrames(benchmark::State& state, engine::Application& app, float frame) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        app.Step(frame);
        allocations += Allocations() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

}  // namespace bench_support
