// The physics query layer under load: sphere overlaps, sphere casts and rays against 100, 1,000
// and 10,000 colliders, a contact step with triggers, and the game's own frame (800 units that
// each sense around themselves), with the heap allocations made inside the timed work counted.
//
// "Spread" fields grow with the count so the crowd stays as dense (one collider per 16 square
// metres): a query's cost should then stay flat however many colliders there are. The
// "Crowded" cases pack every count into the same 200 x 200 field, so a query also finds more.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/support/AllocationCount.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace {

using engine::Vector3;

constexpr int kRed = 8;
constexpr int kBlue = 9;
constexpr int kQueriesPerFrame = 256;  // queries between two frames of movement
constexpr float kFrame = 1.0f / 120.0f;

// Counts contacts the way a sensor would react to them, without allocating.
class Counter final : public engine::Component, public engine::ContactListener {
public:
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerStay(engine::Collider&) override { ++stays; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
    long enters = 0;
    long stays = 0;
    long exits = 0;
};

// A field of colliders: mostly unit capsules of two teams, some round props, some buildings.
struct Field {
    explicit Field(int count, float side, bool sensors = false) : side(side) {
        engine::Scene& scene = app.scenes().persistentScene();
        engine::RandomGenerator random(1234);
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& object = scene.CreateObject("c");
            object.transform().SetPosition(
                {random.Range(0.0f, side), 0.0f, random.Range(0.0f, side)});
            object.SetLayer(i % 2 ? kRed : kBlue);
            const int kind = i % 10;
            if (kind < 7) {
                auto& capsule = object.AddComponent<engine::CapsuleCollider>();
                capsule.radius = 0.4f;
                capsule.height = 1.8f;
                capsule.center = {0.0f, 0.9f, 0.0f};
                if (sensors) {
                    object.AddComponent<engine::Rigidbody>();
                    object.AddComponent<Counter>();
                }
            } else if (kind < 9) {
                auto& sphere = object.AddComponent<engine::SphereCollider>();
                sphere.radius = random.Range(0.3f, 1.2f);
                if (sensors) {
                    sphere.isTrigger = true;  // pickups and auras
                    sphere.radius = sphere.radius * 2.0f;
                    object.AddComponent<Counter>();
                }
            } else {
                auto& box = object.AddComponent<engine::BoxCollider>();
                box.size = {random.Range(1.0f, 4.0f), 3.0f, random.Range(1.0f, 4.0f)};
                object.transform().SetEulerAngles({0.0f, random.Range(0.0f, 90.0f), 0.0f});
            }
            if (kind < 7) movers.push_back(&object.transform());
            everything.push_back(&object.transform());
        }
        for (int i = 0; i < 4096; ++i) {
            probes.push_back({random.Range(0.0f, side), 0.9f, random.Range(0.0f, side)});
            const float angle = random.Range(0.0f, 2.0f * engine::kPi);
            directions.push_back({std::cos(angle), 0.0f, std::sin(angle)});
        }
        app.StepFrames(2);
    }

    // A tenth of the units take a step (0.05, a unit's walk in one frame).
    void MoveSome() {
        const std::size_t count = movers.size() / 10;
        for (std::size_t k = 0; k < count; ++k) {
            engine::Transform& t = *movers[(cursor + k) % movers.size()];
            const Vector3& d = directions[(cursor + k) % directions.size()];
            t.SetPosition(t.position() + d * 0.05f);
        }
        cursor = (cursor + count) % movers.size();
    }

    void Frame() {
        MoveSome();
        app.Step(kFrame);
    }

    engine::Application app;
    float side;
    std::vector<engine::Transform*> movers;
    std::vector<engine::Transform*> everything;
    std::vector<Vector3> probes;
    std::vector<Vector3> directions;
    std::size_t cursor = 0;
};

float SpreadSide(int count) {
    return std::sqrt(static_cast<float>(count) * 16.0f);
}

template <class Query>
void RunQueries(benchmark::State& state, float side, Query query) {
    const int count = static_cast<int>(state.range(0));
    Field field(count, side);
    std::uint64_t allocations = 0;
    std::int64_t found = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        if (i % kQueriesPerFrame == 0) {
            state.PauseTiming();
            field.Frame();
            state.ResumeTiming();
        }
        const std::uint64_t before = bench_support::Allocations();
        found += query(field.probes[i % field.probes.size()],
                       field.directions[(i * 7) % field.directions.size()]);
        allocations += bench_support::Allocations() - before;
        ++i;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["colliders"] = count;
    state.counters["found_per_query"] = static_cast<double>(found) / iterations;
    state.counters["allocs_per_query"] = static_cast<double>(allocations) / iterations;
}

int Overlap(Vector3 at, Vector3) {
    engine::Collider* buffer[50];
    return engine::Physics::OverlapSphereInto(at, 5.0f, buffer, engine::LayerMask::Of(kRed));
}

int Cast(Vector3 at, Vector3 direction) {
    return engine::Physics::SphereCast(at, 0.5f, direction, 15.0f, engine::LayerMask::Of(kRed)) ? 1
                                                                                                : 0;
}

int Ray(Vector3 at, Vector3 direction) {
    return engine::Physics::Raycast(at, direction, 30.0f) ? 1 : 0;
}

void BM_OverlapSphereInto_Spread(benchmark::State& state) {
    RunQueries(state, SpreadSide(static_cast<int>(state.range(0))), Overlap);
}
void BM_OverlapSphereInto_Crowded(benchmark::State& state) {
    RunQueries(state, 200.0f, Overlap);
}
void BM_SphereCast_Spread(benchmark::State& state) {
    RunQueries(state, SpreadSide(static_cast<int>(state.range(0))), Cast);
}
void BM_SphereCast_Crowded(benchmark::State& state) {
    RunQueries(state, 200.0f, Cast);
}
void BM_Raycast_Spread(benchmark::State& state) {
    RunQueries(state, SpreadSide(static_cast<int>(state.range(0))), Ray);
}

// One physics step: broad phase refresh after a tenth of the units moved, pairs, and the
// trigger enter/stay/exit calls to every listener.
void BM_PhysicsStepWithTriggers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Field field(count, SpreadSide(count), true);
    engine::PhysicsWorld& world = *engine::PhysicsWorld::Find();
    std::uint64_t allocations = 0;
    for (int warm = 0; warm < 60; ++warm) field.Frame();
    for (auto _ : state) {
        state.PauseTiming();
        field.MoveSome();
        state.ResumeTiming();
        const std::uint64_t before = bench_support::Allocations();
        world.Step(engine::FramePhase::Physics);
        allocations += bench_support::Allocations() - before;
    }
    state.counters["colliders"] = count;
    state.counters["contact_pairs"] = world.contactPairCount();
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// The game's frame: 800 units (and 343 props, auras and buildings) on a 40 x 120 lane field;
// the units sway back and forth along their lane (every 240 frames they are back where they
// were), the physics steps with their contacts, then every unit's sensor looks for enemies
// around it (buffer of 10) and casts ahead of it.
void BM_GameFrame800UnitsSensing(benchmark::State& state) {
    constexpr int kSway = 240;
    Field field(1143, 40.0f, true);
    engine::RandomGenerator random(99);
    for (engine::Transform* t : field.everything)
        t->SetPosition({random.Range(0.0f, 40.0f), 0.0f, random.Range(0.0f, 120.0f)});
    std::vector<Vector3> homes;
    for (engine::Transform* t : field.movers) homes.push_back(t->position());
    std::vector<engine::Collider*> units;
    for (engine::Transform* t : field.movers)
        units.push_back(t->sceneObject().GetComponent<engine::Collider>());
    int frame = 0;
    const auto walk = [&] {
        const float sway = std::sin(2.0f * engine::kPi * static_cast<float>(frame % kSway) / kSway);
        for (std::size_t k = 0; k < field.movers.size(); ++k) {
            const float side = k % 2 ? 1.0f : -1.0f;
            field.movers[k]->SetPosition(homes[k] + Vector3{0.0f, 0.0f, 3.0f * side * sway});
        }
        ++frame;
    };
    std::uint64_t allocations = 0;
    std::int64_t found = 0;
    engine::Collider* buffer[10];
    const auto sense = [&] {
        for (std::size_t k = 0; k < units.size(); ++k) {
            const Vector3 at = field.movers[k]->position() + Vector3{0.0f, 0.9f, 0.0f};
            const engine::LayerMask enemies =
                engine::LayerMask::Of(units[k]->sceneObject().layer() == kRed ? kBlue : kRed);
            found += engine::Physics::OverlapSphereInto(at, 6.0f, buffer, enemies);
            if (engine::Physics::SphereCast(at, 0.4f, k % 2 ? Vector3::forward() : Vector3::back(),
                                            8.0f, enemies))
                ++found;
        }
    };
    for (int i = 0; i < kSway; ++i) {  // one whole sway: every buffer reaches its size
        walk();
        field.app.Step(kFrame);
        sense();
    }
    found = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench_support::Allocations();
        walk();
        field.app.Step(kFrame);
        sense();
        allocations += bench_support::Allocations() - before;
    }
    state.counters["units"] = static_cast<double>(units.size());
    state.counters["found_per_frame"] =
        static_cast<double>(found) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_OverlapSphereInto_Spread)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_OverlapSphereInto_Crowded)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SphereCast_Spread)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SphereCast_Crowded)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Raycast_Spread)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PhysicsStepWithTriggers)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame800UnitsSensing)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
