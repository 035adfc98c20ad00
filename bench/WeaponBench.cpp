// The boomerangs, straight lasers, targeted beams and tornadoes at work among 200 very healthy
// enemies (nothing dies). Timed per frame, with the heap allocations of the timed frames
// counted; no weapon object is made or removed while timed. "hits_per_frame" is read from the
// health the enemies lost (every hit does 1), so a case that silently stopped hitting shows.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/BenchScene.hpp"
#include "combat/Damageable.hpp"
#include "combat/TeamData.hpp"
#include "combat/weapons/BoomerangWeapon.hpp"
#include "combat/weapons/LaserWeapon.hpp"
#include "combat/weapons/TargetedLaserWeapon.hpp"
#include "combat/weapons/TornadoWeapon.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/LineRenderer.hpp"

namespace {

constexpr float kFrame = 1.0f / 120.0f;
constexpr int kEnemies = 200;
constexpr int kLanes = 20;
constexpr int kEnemyLayer = 8;
// Low enough that a hit of 1 still shows in a float, high enough that nothing dies.
constexpr float kHealth = 1e6f;
// Longer than any timing runs.
constexpr float kForever = 1e9f;

const engine::ObjectTemplate kEnemy{"Enemy", [](engine::SceneObject& root) {
                                        root.SetLayer(kEnemyLayer);
                                        root.AddComponent<engine::SphereCollider>().radius = 0.5f;
                                        root.AddComponent<Damageable>().startingHealth = kHealth;
                                    }};
const engine::ObjectTemplate kBoomerang{
    "Boomerang", [](engine::SceneObject& root) { root.AddComponent<BoomerangWeapon>(); }};
const engine::ObjectTemplate kLaser{
    "Laser", [](engine::SceneObject& root) { root.AddComponent<LaserWeapon>(); }};
const engine::ObjectTemplate kBeam{"Beam", [](engine::SceneObject& root) {
                                       auto& line = root.AddComponent<engine::LineRenderer>();
                                       root.AddComponent<TargetedLaserWeapon>().lineRenderer = line;
                                   }};
const engine::ObjectTemplate kTornado{"Tornado", [](engine::SceneObject& root) {
                                          root.AddComponent<TornadoWeapon>().enemyLayer =
                                              engine::LayerMask::Of(kEnemyLayer);
                                      }};

float LaneX(int i) {
    return 2.0f * static_cast<float>(i % kLanes);
}

template <class T>
T& Make(const engine::ObjectTemplate& objectTemplate, engine::Vector3 at) {
    return *engine::Spawn(objectTemplate, at, engine::Quaternion::Identity())->GetComponent<T>();
}

// An arena with twenty lanes of ten enemies, from z = 1 to z = 6.4.
class Arena {
public:
    Arena() {
        app.scenes().Register("Arena", [](engine::Scene&) {});
        app.scenes().LoadSceneAsync("Arena");
        app.Step(kFrame);
        for (int i = 0; i < kEnemies; ++i) {
            auto& enemy = Make<Damageable>(
                kEnemy, {LaneX(i), 0.0f, 1.0f + 0.6f * static_cast<float>(i / 20)});
            enemy.teamData = &enemies;
            all.push_back(&enemy);
        }
        app.Step(kFrame);
    }

    double HealthLost() const {
        double lost = 0.0;
        for (const Damageable* enemy : all)
            lost += static_cast<double>(kHealth) - static_cast<double>(enemy->CurrentHealth());
        return lost;
    }

    // Times the frames after `warmUp` untimed ones and reports the hits per timed frame.
    void Time(benchmark::State& state, int warmUp = 120) {
        for (int i = 0; i < warmUp; ++i) app.Step(kFrame);
        const double before = HealthLost();
        bench_support::TimeFrames(state, app, kFrame);
        state.counters["hits_per_frame"] =
            benchmark::Counter((HealthLost() - before) / static_cast<double>(state.iterations()));
        int alive = 0;
        for (const Damageable* enemy : all) alive += enemy->CanBeDamaged() ? 1 : 0;
        state.counters["enemies_alive"] = alive;
    }

    // The weapons still in play: a case whose weapons ended early shows it.
    template <class T>
    int Live() {
        std::vector<T*> found;
        app.scenes().activeScene()->FindComponents(found, false);
        int live = 0;
        for (const T* component : found)
            live += component->sceneObject().IsPendingDestroy() ? 0 : 1;
        return live;
    }

    bench_support::QuietLog quiet;
    engine::Application app;
    const TeamData enemies, players;
    std::vector<Damageable*> all;
};

// The enemies alone: the cost of the frame that the weapons' figures sit on.
void BM_ArenaAlone(benchmark::State& state) {
    Arena arena;
    arena.Time(state);
}

// Boomerangs swinging up and down the lanes among the enemies, each casting ahead every frame.
// Legs of 0.1 to 0.5 at 0.1 a second last one to five seconds, so turns fall while timed and
// none runs out of bounces.
void BM_BoomerangsInFlight(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Arena arena;
    for (int i = 0; i < count; ++i) {
        // Spread over the depth of the lanes, a little off their middle.
        const engine::Vector3 at{LaneX(i) + 0.1f, 0.0f,
                                 0.5f + 6.0f * static_cast<float>((i / kLanes) % 80) / 80.0f};
        auto& boomerang = Make<BoomerangWeapon>(kBoomerang, at);
        boomerang.Init(0.1f, &arena.players, {}, {}, {}, nullptr, nullptr, nullptr);
        MultimodeShootDataBoomerang data;
        data.fromPos = at;
        data.weaponLevel = 1;
        data.damage = 1.0f;
        data.range = 0.1f + 0.4f * static_cast<float>((i * 7) % 20) / 20.0f;
        data.bounceLeft = 1e6f;
        boomerang.ShootTowardsTarget({0.0f, 0.0f, 1.0f}, data, nullptr, nullptr);
    }
    arena.Time(state);
    state.counters["boomerangs"] = arena.Live<BoomerangWeapon>();
}

// Straight lasers down the lanes, each ray meeting the ten enemies of its lane every tick.
void BM_LasersTicking(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float interval = static_cast<float>(state.range(1)) / 1000.0f;
    Arena arena;
    for (int i = 0; i < count; ++i) {
        auto& laser = Make<LaserWeapon>(kLaser, {LaneX(i), 0.0f, 0.0f});
        laser.SetTeamData(&arena.players);
        LaserShootData data;
        data.damage = 1.0f;
        data.interval = interval;
        data.direction = {0.0f, 0.0f, 1.0f};
        data.weaponLevel = 1;
        laser.Init(10.0f, kForever, data, {}, {}, nullptr);
        laser.StartLaser(data.direction);
    }
    arena.Time(state);
    state.counters["lasers"] = arena.Live<LaserWeapon>();
}

// Beams each locked on an enemy of their own, redrawing their line every tick.
void BM_TargetedLasersTicking(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float interval = static_cast<float>(state.range(1)) / 1000.0f;
    Arena arena;
    for (int i = 0; i < count; ++i) {
        Damageable* target = arena.all[static_cast<std::size_t>(i % kEnemies)];
        auto& beam = Make<TargetedLaserWeapon>(kBeam, {LaneX(i), 0.0f, 0.0f});
        beam.SetTeamData(&arena.players);
        TargetedLaserShootData data;
        data.damage = 1.0f;
        data.interval = interval;
        data.weaponLevel = 1;
        data.target = target;
        beam.Init(10.0f, kForever, data, {}, {}, nullptr, nullptr);
        beam.StartLaser(target);
    }
    arena.Time(state);
    state.counters["beams"] = arena.Live<TargetedLaserWeapon>();
}

// Tornadoes, half among the enemies (closing on the nearest within 4) and half far off with none
// in range (jittering), each searching every frame and damaging what is within 3 every tick.
void BM_TornadoesTicking(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float interval = static_cast<float>(state.range(1)) / 1000.0f;
    Arena arena;
    for (int i = 0; i < count; ++i) {
        const bool near = i % 2 == 0;
        const engine::Vector3 at =
            near ? engine::Vector3{LaneX(i) + 1.0f, 0.0f, 0.5f + 0.25f * static_cast<float>(i / 20)}
                 : engine::Vector3{-100.0f - 20.0f * static_cast<float>(i), 0.0f, -100.0f};
        auto& tornado = Make<TornadoWeapon>(kTornado, at);
        tornado.SetTeamData(&arena.players);
        TornadoShootData data;
        data.damage = 1.0f;
        data.interval = interval;
        data.weaponLevel = 1;
        tornado.Init(4.0f, kForever, data, {}, {}, nullptr);
        tornado.StartTornado();
    }
    arena.Time(state);
    state.counters["tornadoes"] = arena.Live<TornadoWeapon>();
}

}  // namespace

BENCHMARK(BM_ArenaAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoomerangsInFlight)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);
// Ticks every frame (the worst case) and every 100 ms.
BENCHMARK(BM_LasersTicking)->Args({50, 8})->Args({50, 100})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TargetedLasersTicking)->Args({50, 8})->Args({50, 100})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TornadoesTicking)->Args({50, 8})->Args({50, 100})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
