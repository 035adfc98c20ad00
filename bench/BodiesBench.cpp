// Dynamic boxes dropped over a floor, spread so the crowd stays as dense whatever its size
// (one box per 4 square metres): 100, 1,000 and 5,000 of them fall, land, settle and rest.
// Each case times the steps of the fall and landing, then the steps at rest, with the heap
// allocations made inside the timed steps counted; a step's cost should grow about linearly
// with the count, and a warm step allocate nothing.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "bench/support/AllocationCount.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace {

constexpr float kFrame = 1.0f / 120.0f;

struct Pile {
    explicit Pile(int count) {
        engine::Scene& scene = app.scenes().persistentScene();
        const float side = std::sqrt(static_cast<float>(count) * 4.0f);
        engine::SceneObject& floor = scene.CreateObject("floor");
        floor.transform().SetPosition({side * 0.5f, -0.5f, side * 0.5f});
        floor.AddComponent<engine::BoxCollider>().size = {side + 4.0f, 1.0f, side + 4.0f};
        engine::RandomGenerator random(99);
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& box = scene.CreateObject("box");
            box.transform().SetPosition(
                {random.Range(0.0f, side), random.Range(1.0f, 4.0f), random.Range(0.0f, side)});
            box.transform().SetEulerAngles({0.0f, random.Range(0.0f, 90.0f), 0.0f});
            box.AddComponent<engine::BoxCollider>().size = {0.8f, 0.8f, 0.8f};
            box.AddComponent<engine::Rigidbody>().isKinematic = false;
        }
    }
    engine::Application app;
};

void Run(benchmark::State& state, int warmSteps) {
    const int count = static_cast<int>(state.range(0));
    Pile pile(count);
    // The buffers grow during the first fall; this much is left out of the timing.
    for (int i = 0; i < warmSteps; ++i) pile.app.Step(kFrame);
    std::uint64_t allocations = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench_support::Allocations();
        pile.app.Step(kFrame);
        allocations += bench_support::Allocations() - before;
        ++steps;
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps));
    state.counters["bodies"] = count;
    state.SetItemsProcessed(steps * count);
}

// From the drop: falling, landing and settling (the first 2 s of game time).
void BM_BoxesFallAndSettle(benchmark::State& state) {
    Run(state, 12);
}
// Once at rest (after 4 s of game time): every box stands on the floor with its contacts.
void BM_BoxesAtRest(benchmark::State& state) {
    Run(state, 480);
}

}  // namespace

BENCHMARK(BM_BoxesFallAndSettle)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(228);
BENCHMARK(BM_BoxesAtRest)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(240);
BENCHMARK_MAIN();
