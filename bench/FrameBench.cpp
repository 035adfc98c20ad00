// One frame of the engine under load: 10,000 updating components and 10,000 running tweens,
// timed per Application::Step, with the heap allocations made inside the steps counted.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/support/AllocationCount.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

namespace {

constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// A trivial per-frame behaviour: drifts its transform a little every update.
class Drifter final : public engine::Component {
public:
    void OnUpdate() override {
        engine::Transform& t = transform();
        // Scaling by the frame time makes the drift 0.1 units a second along x and 0.05 along z,
        // whatever the step; each update writes the transform, so its change handling is part of
        // the cost.
        t.SetLocalPosition(t.localPosition() +
                           engine::Vector3{0.1f, 0.0f, 0.05f} * engine::Time::deltaTime());
    }
};

// Field order matters: the benchmarks below fill this by position, as updaters, float tweens, move
// tweens.
struct Load {
    int updaters = 0;
    int floatTweens = 0;
    int moveTweens = 0;
};

// Builds the load, warms up, then times frames and counts what they allocate.
void RunFrames(benchmark::State& state, const Load& load) {
    engine::Application app;
    engine::Scene& scene = app.scenes().persistentScene();
    for (int i = 0; i < load.updaters; ++i) scene.CreateObject("drifter").AddComponent<Drifter>();
    // Sized once and never resized, because each float tween's getter and setter keep a reference
    // to its element; growing the vector would leave them dangling.
    std::vector<float> values(static_cast<std::size_t>(load.floatTweens), 0.0f);
    for (float& value : values) {
        // The endless back-and-forth loop keeps the load constant: a single 1.5 s run would be
        // over after 90 frames of 1/60 s.
        engine::Tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0f,
                                 1.5f)
            .SetLoops(-1, engine::LoopType::BackAndForth);
    }
    for (int i = 0; i < load.moveTweens; ++i) {
        engine::Transform& t = scene.CreateObject("tweened").transform();
        // Targets differ in x from 0 to 99, so tween 250 heads for x = 50.
        engine::Tween::Move(t, {static_cast<float>(i % 100), 1.0f, 2.0f}, 2.0f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::BackAndForth);
    }
    // First frames: start steps, update lists merged, tweens started.
    app.StepFrames(3);

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Read right around the step, so only the step's own allocations count, not those of setup
        // or warm-up.
        const std::uint64_t before = bench_support::Allocations();
        app.Step(kFrame);
        allocations += bench_support::Allocations() - before;
    }
    benchmark::DoNotOptimize(values.data());
    // An average, so rare allocations show as a fraction: 5 over 1,000 frames gives 0.005.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["updaters"] = load.updaters;
    state.counters["tweens"] = load.floatTweens + load.moveTweens;
}

// Splits the tweens evenly, 5,000 of each kind, beside 10,000 drifters.
void BM_FrameUpdatersAndTweens(benchmark::State& state) {
    RunFrames(state, {kCount, kCount / 2, kCount / 2});
}

void BM_FrameTweensOnly(benchmark::State& state) {
    RunFrames(state, {0, kCount / 2, kCount / 2});
}

// All 10,000 tweens write plain floats, leaving transform writes out of the measurement.
void BM_FrameFloatTweensOnly(benchmark::State& state) {
    RunFrames(state, {0, kCount, 0});
}

void BM_FrameUpdatersOnly(benchmark::State& state) {
    RunFrames(state, {kCount, 0, 0});
}

}  // namespace

BENCHMARK(BM_FrameUpdatersAndTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTweensOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFloatTweensOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUpdatersOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
