// Bullet-pattern emitters keeping about a thousand trigger bullets in the air over 200 very
// healthy enemies (nothing dies). Each emitter releases a ring every second; a bullet ends on
// its first enemy or after its one-second life and goes back to its emitter's pool, so once the
// pools have grown nothing is made or removed. Timed per frame, with the heap allocations of the
// timed frames counted.

#include <benchmark/benchmark.h>

#include <vector>

#include "battle/projectiles/ProjectileSensor.hpp"
#include "bench/support/BenchScene.hpp"
#include "combat/Damageable.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/shot/PatternShot.hpp"
#include "engine/shot/ShotBullet.hpp"
#include "engine/shot/ShotController.hpp"

namespace {

constexpr float kFrame = 1.0f / 120.0f;
constexpr int kEnemies = 200;
constexpr int kEnemyLayer = 8;
constexpr int kBulletLayer = 10;
constexpr float kHealth = 1e6f;

const engine::ObjectTemplate kEnemy{"Enemy", [](engine::SceneObject& root) {
                                        root.SetLayer(kEnemyLayer);
                                        root.AddComponent<engine::SphereCollider>().radius = 0.4f;
                                        root.AddComponent<Damageable>().startingHealth = kHealth;
                                    }};
const engine::ObjectTemplate kBullet{
    "Bullet", [](engine::SceneObject& root) {
        root.SetLayer(kBulletLayer);
        root.AddComponent<engine::Rigidbody>().isKinematic = true;
        auto& trigger = root.AddComponent<engine::SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.2f;
        root.AddComponent<ProjectileSensor>().projectileLifeTime = 1.0f;
    }};

void BackToPool(ProjectileSensor& bullet) {
    engine::ShotBullet::Release(bullet.sceneObject());
}

// Emitters over a field of enemies ten lanes wide and beyond it, each ringing every second.
class Field {
public:
    explicit Field(int emitters, int bulletsPerRing) {
        app.scenes().Register("Field", [](engine::Scene&) {});
        app.scenes().LoadSceneAsync("Field");
        app.Step(kFrame);
        // As in the battle: bullets pass through each other without a contact.
        engine::Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
        for (int i = 0; i < kEnemies; ++i) {
            engine::SceneObject* object = engine::Spawn(
                kEnemy,
                {2.0f * static_cast<float>(i % 10), 1.0f + 0.8f * static_cast<float>(i / 10), 0.0f},
                engine::Quaternion::Identity());
            auto& enemy = *object->GetComponent<Damageable>();
            enemy.teamData = &enemies;
            all.push_back(&enemy);
        }
        engine::Scene& scene = *app.scenes().activeScene();
        for (int i = 0; i < emitters; ++i) {
            engine::SceneObject& object = scene.CreateObject("Emitter");
            // One in ten rings among the enemies, the rest over open ground beyond them.
            const float column = static_cast<float>(i % 10);
            const float row = static_cast<float>(i / 10);
            object.transform().SetPosition(
                i % 10 == 0 ? engine::Vector3{9.0f, 1.0f + 3.0f * row, 0.0f}
                            : engine::Vector3{10.0f * column, 30.0f + 10.0f * row, 0.0f});
            auto& controller = object.AddComponent<engine::ShotController>();
            auto& shot = object.AddComponent<engine::PatternShot>();
            shot.pattern = {bulletsPerRing, 360.0f, 1000000, 1.0f, 4.0f};
            shot.bulletTemplate = &kBullet;
            _connections.push_back(shot.onShotFired.Connect(this, &Field::OnShotFired));
            _controllers.push_back(&controller);
            _shots.push_back(&shot);
        }
        app.Step(kFrame);
        for (engine::ShotController* controller : _controllers) controller->StartShotRoutine(0.0f);
    }

    void OnShotFired(engine::SceneObject& bullet, engine::ShotController*) {
        auto* sensor = bullet.GetComponent<ProjectileSensor>();
        if (!sensor->releaseToPool) sensor->releaseToPool = &BackToPool;
        sensor->Initialize(nullptr, 1.0f, &players, false, {}, 0.0f, nullptr, false, false);
    }

    int InFlight() const {
        int flying = 0;
        for (const engine::PatternShot* shot : _shots)
            flying += shot->madeCount() - shot->idleCount();
        return flying;
    }
    int Made() const {
        int made = 0;
        for (const engine::PatternShot* shot : _shots) made += shot->madeCount();
        return made;
    }
    double HealthLost() const {
        double lost = 0.0;
        for (const Damageable* enemy : all)
            lost += static_cast<double>(kHealth) - static_cast<double>(enemy->CurrentHealth());
        return lost;
    }

    bench_support::QuietLog quiet;
    engine::Application app;
    const TeamData enemies, players;
    std::vector<Damageable*> all;

private:
    std::vector<engine::ShotController*> _controllers;
    std::vector<engine::PatternShot*> _shots;
    std::vector<engine::ScopedConnection> _connections;
};

// Emitters x bullets a ring; three seconds untimed grow the pools first.
void BM_PatternBulletsInFlight(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 360; ++i) field.app.Step(kFrame);
    const int madeBefore = field.Made();
    const double lostBefore = field.HealthLost();
    bench_support::TimeFrames(state, field.app, kFrame);
    state.counters["bullets_in_flight"] = field.InFlight();
    state.counters["bullets_made_while_timed"] = field.Made() - madeBefore;
    state.counters["hits_per_frame"] = benchmark::Counter((field.HealthLost() - lostBefore) /
                                                          static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_PatternBulletsInFlight)->Args({50, 20})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
