// Weapon projectiles in flight among 200 enemies, half flying straight at a far target and half
// along a direction casting every frame, with 50 lasting explosions ticking on their victims.
// Timed per frame, with the heap allocations of the timed frames counted; they make and
// destroy nothing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/BenchScene.hpp"
#include "combat/Damageable.hpp"
#include "combat/TeamData.hpp"
#include "combat/weapons/MultimodeProjectileWeapon.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace {

constexpr float kFrame = 1.0f / 120.0f;
// Slow enough that no projectile ends its way while it is timed.
constexpr float kSpeed = 0.1f;
constexpr int kEnemies = 200;
constexpr int kExplosions = 50;

const engine::ObjectTemplate kEnemy{"Enemy", [](engine::SceneObject& root) {
                                        root.AddComponent<engine::SphereCollider>().radius = 0.5f;
                                        root.AddComponent<Damageable>().startingHealth = 1e9f;
                                    }};
const engine::ObjectTemplate kProjectile{"Projectile", [](engine::SceneObject& root) {
                                             root.AddComponent<MultimodeProjectileWeapon>();
                                         }};

MultimodeProjectileWeapon& Make(engine::Vector3 at, const TeamData& team, float speed = kSpeed) {
    auto& projectile = *engine::Spawn(kProjectile, at, engine::Quaternion::Identity())
                            ->GetComponent<MultimodeProjectileWeapon>();
    projectile.Init(speed, &team, {}, {}, {}, nullptr, nullptr, nullptr, 1);
    return projectile;
}

void BM_MultimodeProjectilesInFlight(benchmark::State& state) {
    const int projectiles = static_cast<int>(state.range(0));
    engine::Application app;
    app.scenes().Register("Arena", [](engine::Scene&) {});
    app.scenes().LoadSceneAsync("Arena");
    app.Step(kFrame);
    const TeamData enemies, players;
    // Twenty lanes of ten shielded enemies that the casts pass through.
    std::vector<Damageable*> all;
    for (int i = 0; i < kEnemies; ++i) {
        const engine::Vector3 at{2.0f * static_cast<float>(i % 20), 0.0f,
                                 1.0f + 0.6f * static_cast<float>(i / 20)};
        auto& damageable =
            *engine::Spawn(kEnemy, at, engine::Quaternion::Identity())->GetComponent<Damageable>();
        damageable.teamData = &enemies;
        all.push_back(&damageable);
    }
    // The explosions' victims stand apart, one per zone.
    std::vector<Damageable*> victims;
    for (int i = 0; i < kExplosions; ++i) {
        auto& damageable =
            *engine::Spawn(kEnemy, {-10.0f - 3.0f * static_cast<float>(i), 0.0f, 0.5f},
                           engine::Quaternion::Identity())
                 ->GetComponent<Damageable>();
        damageable.teamData = &enemies;
        victims.push_back(&damageable);
    }
    auto* far = engine::Spawn(kEnemy, {0.0f, 0.0f, 1000.0f}, engine::Quaternion::Identity())
                    ->GetComponent<Damageable>();
    far->teamData = &enemies;
    app.Step(kFrame);
    for (Damageable* enemy : all) enemy->SetInvincible(true, 0.0f, 1.0f);

    for (int i = 0; i < kExplosions; ++i) {
        const engine::Vector3 from{-10.0f - 3.0f * static_cast<float>(i), 0.0f, 0.0f};
        MultimodeShootDataProjectile lasting;
        lasting.fromPos = from;
        lasting.explosionDamage = 1.0f;
        lasting.explosionRange = 1.0f;
        lasting.explosionDamageDuration = 1e6f;
        // Fast, so they have struck and their zones tick before the timing.
        Make(from, players, 10.0f)
            .ShootToTarget(std::make_shared<DamageableList>(
                               DamageableList{victims[static_cast<std::size_t>(i)]}),
                           lasting, nullptr, true);
    }
    const auto targets = std::make_shared<DamageableList>(DamageableList{far});
    for (int i = 0; i < projectiles; ++i) {
        const engine::Vector3 from{2.0f * static_cast<float>(i % 20), 0.0f, 0.0f};
        MultimodeShootDataProjectile data;
        data.fromPos = from;
        data.damage = 1.0f;
        if (i % 2 == 0)
            Make(from, players).ShootToTarget(targets, data, nullptr, true);
        else
            Make(from, players)
                .ShootAlongDirection({0.0f, 0.0f, 1.0f}, 1e4f, data, {}, nullptr, nullptr);
    }
    // The explosions started and met their victims once.
    for (int i = 0; i < 120; ++i) app.Step(kFrame);

    bench_support::TimeFrames(state, app, kFrame);
    state.counters["projectiles"] = projectiles;
}

}  // namespace

BENCHMARK(BM_MultimodeProjectilesInFlight)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
