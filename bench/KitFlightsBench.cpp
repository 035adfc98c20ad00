// Resource flights under load: 1,000 units homing into a walking carrier and 1,000 flying out on
// curves, beside a pile of 200 previews, timed per Application::Step with the heap allocations
// made inside the steps counted. The flights are long enough that no unit is made or destroyed
// while timing.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCount.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "kit/flights/MoveDynamicBase.hpp"
#include "kit/flights/MoveStaticCurve.hpp"
#include "kit/stacks/LinearStackModule.hpp"

namespace {

constexpr int kUnits = 1000;
constexpr int kPile = 200;
constexpr float kFrame = 1.0f / 60.0f;

void BM_KitFlights(benchmark::State& state) {
    engine::Application app;
    engine::Scene& scene = app.scenes().persistentScene();
    engine::SceneObject& carrier = scene.CreateObject("carrier");
    carrier.transform().SetPosition({0.0f, 0.0f, 0.0f});
    engine::SceneObject& far = scene.CreateObject("far");
    far.transform().SetPosition({0.0f, 0.0f, 1.0e6f});
    auto& pile = carrier.CreateChild("pile").AddComponent<LinearStackModule>();
    pile.stackRoot = &pile.transform();
    pile.maxStack = kPile;
    for (int i = 0; i < kPile; ++i) pile.Push(scene.CreateObject("preview"));

    // Slow enough that none arrives while timing.
    MoveDynamicBase in;
    in._moveSpeed = 0.01f;
    MoveStaticCurve out;
    out.duration = 1.0e5f;
    for (int i = 0; i < kUnits; ++i) {
        const float x = static_cast<float>(i % 40) - 20.0f;
        const float z = static_cast<float>(i / 40) + 50.0f;
        in.DoAnimation({x, 0.0f, z}, carrier.transform(), {0.0f, 1.0f, 0.0f},
                       scene.CreateObject("in"), {});
        out.DoAnimation({0.0f, 1.0f, 0.0f}, far.transform(), scene.CreateObject("out"), {});
    }
    app.StepFrames(3);

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        carrier.transform().SetPosition(carrier.transform().position() +
                                        engine::Vector3{0.0f, 0.0f, 0.01f});
        const std::uint64_t before = bench_support::Allocations();
        app.Step(kFrame);
        allocations += bench_support::Allocations() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["units"] = 2 * kUnits;
    state.counters["pile"] = kPile;
}

}  // namespace

BENCHMARK(BM_KitFlights)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
