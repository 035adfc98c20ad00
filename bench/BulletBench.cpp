// Bullets in flight: piercing bullets and item bullets flying on past a dead target, each
// casting ahead every frame through rows of shielded enemies that stop no bullet. Timed per
// frame, with the heap allocations of the timed frames counted; they make and destroy nothing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/BenchScene.hpp"
#include "combat/Damageable.hpp"
#include "combat/weapons/ItemWeapon.hpp"
#include "combat/weapons/PiercingBullet.hpp"
#include "combat/weapons/RicochetBullet.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace {

constexpr float kFrame = 1.0f / 120.0f;
// Slow enough that no bullet ends its way while it is timed.
constexpr float kSpeed = 0.1f;

const engine::ObjectTemplate kEnemy{"Enemy", [](engine::SceneObject& root) {
                                        root.AddComponent<engine::SphereCollider>().radius = 0.5f;
                                        root.AddComponent<Damageable>();
                                    }};
const engine::ObjectTemplate kPiercing{
    "Piercing", [](engine::SceneObject& root) { root.AddComponent<PiercingBullet>(); }};
const engine::ObjectTemplate kItem{"Item", [](engine::SceneObject& root) {
                                       root.AddComponent<ItemWeapon>();
                                       root.AddComponent<RicochetBullet>();
                                   }};

// `bullets` bullets, half of each kind, one per lane of shielded enemies along +z.
void BM_BulletsInFlight(benchmark::State& state) {
    const int bullets = static_cast<int>(state.range(0));
    engine::Application app;
    app.scenes().Register("Arena", [](engine::Scene&) {});
    app.scenes().LoadSceneAsync("Arena");
    app.Step(kFrame);
    const TeamData enemies, players;
    std::vector<Damageable*> rows;
    for (int lane = 0; lane < bullets; ++lane) {
        const float x = 2.0f * static_cast<float>(lane);
        for (int i = 1; i <= 8; ++i) {
            auto* enemy = engine::Spawn(kEnemy, {x, 0.0f, 0.6f * static_cast<float>(i)},
                                        engine::Quaternion::Identity());
            Damageable& damageable = *enemy->GetComponent<Damageable>();
            damageable.teamData = &enemies;
            damageable.SetInvincible(true, 0.0f, 1.0f);
            if (i == 1) rows.push_back(&damageable);
        }
    }
    app.Step(kFrame);
    for (int lane = 0; lane < bullets; ++lane) {
        const engine::Vector3 from{2.0f * static_cast<float>(lane), 0.0f, 0.0f};
        const DamageableList target{rows[static_cast<std::size_t>(lane)]};
        if (lane % 2 == 0) {
            auto& bullet = *engine::Spawn(kPiercing, from, engine::Quaternion::Identity())
                                ->GetComponent<PiercingBullet>();
            bullet.Init(kSpeed, &players);
            bullet.Shoot(target, from, 1.0f, 3.0f);
        } else {
            // Its target cannot be hit, so after a short way it flies on, casting.
            auto& bullet = *engine::Spawn(kItem, from, engine::Quaternion::Identity())
                                ->GetComponent<ItemWeapon>();
            bullet.Init(kSpeed, &players);
            bullet.Shoot(target, from, 1.0f, nullptr, 0.0f);
        }
    }
    // Past the item bullets' short way to their targets, so every bullet casts.
    for (int i = 0; i < 800; ++i) app.Step(kFrame);

    bench_support::TimeFrames(state, app, kFrame);
    state.counters["bullets"] = bullets;
}

}  // namespace

BENCHMARK(BM_BulletsInFlight)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
