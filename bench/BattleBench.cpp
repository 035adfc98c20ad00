// A lane battle under load: 50, 200 and 800 real lane units (identity, controller, sensor, mover,
// melee attacker, health, a 3D collider) spread over five lanes, half on each side, timed per
// Application::Step, with the heap allocations made inside the steps counted.
//
// Engaged: the two sides have walked into each other and fight; health is too large for anyone
// to die, so every frame is a steady battle frame (locks held, attacks on their cooldowns). A
// larger battle takes longer to close up, so the warm-up runs on, a second at a time, until the
// count of locks stops growing (the same rule at every size; BATTLE_FIXED_WARMUP=1 times after
// the first seconds alone).
// Searching: the sides stand out of each other's range, so every sensor searches every frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "battle/attacks/UnitAttackerMelee.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/PvELaneManager.hpp"
#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitController.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "battle/units/UnitSensor2D.hpp"
#include "bench/support/AllocationCount.hpp"
#include "bench/support/BenchScene.hpp"
#include "combat/ClosestAttackerTarget.hpp"
#include "combat/Damageable.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/ObjectContext.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/save/SaveStore.hpp"
#include "flow/LevelManager.hpp"
#include "framework/composition/SparkwardInstaller.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/stats/Stat.hpp"

namespace {

using bench_support::BenchStat;
using bench_support::QuietLog;
using bench_support::SceneInstaller;

constexpr float kFrame = 1.0f / 120.0f;
constexpr int kLanes = 5;
constexpr float kLaneSpacing = 3.0f;
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;

struct Battle {
    // apart: the gap between the two sides' front rows; standing: the movers never advance.
    Battle(int unitCount, float apart, bool standing) {
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(4242u);
        player.name = "Player";
        enemy.name = "Enemy";
        level.name = "BenchLevel";
        app.SetFrameStep(kFrame);
        app.scenes().Register("Battle", [this](engine::Scene& scene) { Build(scene); });
        app.scenes().LoadSceneAsync("Battle");
        app.Step(kFrame);

        unitTemplate.name = "Unit";
        unitTemplate.build = [this, standing](engine::SceneObject& root) {
            root.AddComponent<engine::ObjectContext>().installers = {&sparkward};
            const bool isPlayer = nextIsPlayer;
            root.SetLayer(isPlayer ? kPlayerLayer : kEnemyLayer);
            root.AddComponent<engine::SphereCollider>().radius = 0.4f;
            Damageable& health = root.AddComponent<Damageable>();
            health.teamData = isPlayer ? &player : &enemy;
            health.startingHealth = 1.0e6f;
            CombatUnit& unit = root.AddComponent<CombatUnit>();
            unit.isPlayerUnit = isPlayer;
            unit.power = 1.0f;
            root.AddComponent<UnitController>();
            UnitSensor2D& sensor = root.AddComponent<UnitSensor2D>();
            sensor.detectionRange = 5.0f;
            sensor.enemyLayer = engine::LayerMask::Of(isPlayer ? kEnemyLayer : kPlayerLayer);
            sensor.attackTarget = &closest;
            UnitMover2D& mover = root.AddComponent<UnitMover2D>();
            mover.moveHorizontally = false;
            mover.yLimits = {-40.0f, 40.0f};
            mover.xLimits = {-2.0f, kLaneSpacing * kLanes + 2.0f};
            mover.xOrYToStop = isPlayer ? 30.0f : -30.0f;
            mover.canMoveOutOrInwards = !standing;
            UnitAttackerMelee& attacker = root.AddComponent<UnitAttackerMelee>();
            attacker.baseDamageStat = &damage;
            auto& modifier = root.CreateChild("Cooldown").AddComponent<StatNoModifier>();
            modifier.stat = &cooldown;
            attacker.cooldownStat = &modifier;
        };

        // Rows of units in every lane, the player side below y = 0 and the enemies above.
        const int perSide = unitCount / 2;
        for (int i = 0; i < unitCount; ++i) {
            nextIsPlayer = i % 2 == 0;
            const int index = i / 2;
            const int laneIndex = index % kLanes;
            const int row = index / kLanes;
            const float x = kLaneSpacing * static_cast<float>(laneIndex) +
                            0.3f * static_cast<float>(row % 5) - 0.6f;
            const float y = apart * 0.5f + 0.6f * static_cast<float>(row);
            engine::SceneObject* object = engine::Spawn(
                unitTemplate, {x, nextIsPlayer ? -y : y, 0.0f}, engine::Quaternion::Identity());
            CombatUnit* unit = object->GetComponent<CombatUnit>();
            lanes[static_cast<std::size_t>(laneIndex)]->AddUnit(unit);
            unit->SetAssignedLane(lanes[static_cast<std::size_t>(laneIndex)]);
            if (nextIsPlayer) players.push_back(object->GetComponent<UnitController>());
            healths.push_back(object->GetComponent<Damageable>());
            sensors.push_back(object->GetComponent<UnitSensor2D>());
        }
        (void)perSide;
        // Start steps (enemies drop in), then the player side drops in as well.
        app.Step(kFrame);
        for (UnitController* controller : players) controller->SpawnUnitFromTop();
    }

    void Build(engine::Scene& scene) {
        engine::SceneContext::Create(scene, [](engine::SceneContext& context) {
            context.sceneObject().AddComponent<SceneInstaller>().install = [](engine::Context& c) {
                c.Bind<GameLoader>().FromHierarchy();
                c.Bind<LevelManager>().FromHierarchy();
                c.Bind<WaveSpawner>().FromHierarchy();
                c.Bind<Damageable>().FromSibling();
                c.Bind<CombatUnit>().FromSibling();
                c.DeclareSignal<CombatSignals::WaveCompleted>().OptionalSubscriber(true);
            };
        });
        engine::SceneObject& services = scene.CreateObject("Services");
        services.AddComponent<GameLoader>().forcedLevelSetting = &level;
        services.AddComponent<LevelManager>().SetEnabled(false);
        WaveSpawner& spawner = services.AddComponent<WaveSpawner>();
        engine::SceneObject& field = scene.CreateObject("Lanes");
        PvELaneManager& manager = field.AddComponent<PvELaneManager>();
        for (int i = 0; i < kLanes; ++i) {
            const float x = kLaneSpacing * static_cast<float>(i);
            engine::SceneObject& object = scene.CreateObject("Lane" + std::to_string(i));
            object.transform().SetPosition({x, 0.0f, 0.0f});
            PvELane& lane = object.AddComponent<PvELane>();
            lane.laneWidth = 2.5f;
            engine::SceneObject& enemyZone = object.CreateChild("EnemyZone");
            enemyZone.transform().SetPosition({x, 35.0f, 0.0f});
            // The zones' width is the lane's width for the movers.
            SpawnZoneRect& enemyRect = enemyZone.AddComponent<SpawnZoneRect>();
            enemyRect.size = {2.5f, 1.0f, 0.0f};
            lane.spawnZoneEnemy = &enemyRect;
            engine::SceneObject& playerZone = object.CreateChild("PlayerZone");
            playerZone.transform().SetPosition({x, -35.0f, 0.0f});
            SpawnZoneRect& playerRect = playerZone.AddComponent<SpawnZoneRect>();
            playerRect.size = {2.5f, 1.0f, 0.0f};
            lane.spawnZonePlayer = &playerRect;
            manager.lanes.emplace_back(lane);
            lanes.push_back(&lane);
        }
        spawner.LaneManager = manager;
    }

    // First, so the game's lines stay out of the output until the battle is gone.
    QuietLog quiet;
    engine::Application app;
    SparkwardInstaller sparkward;
    TeamData player;
    TeamData enemy;
    LevelSetting level;
    ClosestAttackerTarget closest;
    BenchStat damage{"BenchStat", 1.0f};
    BenchStat cooldown{"BenchStat", 0.5f};
    engine::ObjectTemplate unitTemplate;
    std::vector<PvELane*> lanes;
    std::vector<UnitController*> players;
    std::vector<Damageable*> healths;
    std::vector<UnitSensor2D*> sensors;
    bool nextIsPlayer = true;
};

int LockedCount(const Battle& battle) {
    int locked = 0;
    for (const UnitSensor2D* sensor : battle.sensors)
        if (sensor->LockedTarget()) ++locked;
    return locked;
}

// settle: after the first seconds, runs on until a second passes without a new lock.
void RunBattle(benchmark::State& state, float apart, bool standing, float warmUpSeconds,
               bool settle) {
    const int units = static_cast<int>(state.range(0));
    Battle battle(units, apart, standing);
    // The entrances, the approach and the first locks.
    battle.app.Advance(warmUpSeconds);
    double warmedUp = warmUpSeconds;
    if (settle && std::getenv("BATTLE_FIXED_WARMUP") == nullptr) {
        constexpr int kMostSeconds = 60;
        int locked = LockedCount(battle);
        for (int second = 0; second < kMostSeconds; ++second) {
            battle.app.Advance(1.0f);
            warmedUp += 1.0;
            const int now = LockedCount(battle);
            if (now <= locked) break;
            locked = now;
        }
    }

    const engine::PhysicsWorld& world = *engine::PhysicsWorld::Find();
    const std::int64_t shapesBefore = world.shapesMade();
    const std::int64_t buildsBefore = world.gridBuilds();
    const std::int64_t refreshesBefore = world.refreshes();
    std::uint64_t allocations = 0;
    std::uint64_t worst = 0;
    std::uint64_t framesAllocating = 0;
    // BATTLE_TRACE_ALLOCATIONS=1 writes the stack of every allocation inside a frame.
    const bool trace = std::getenv("BATTLE_TRACE_ALLOCATIONS") != nullptr;
    for (auto _ : state) {
        const std::uint64_t before = bench_support::Allocations();
        if (trace) bench_support::TraceAllocations(true);
        battle.app.Step(kFrame);
        if (trace) bench_support::TraceAllocations(false);
        const std::uint64_t made = bench_support::Allocations() - before;
        allocations += made;
        worst = std::max(worst, made);
        if (made > 0) ++framesAllocating;
    }
    const double frames = static_cast<double>(state.iterations());
    // What the frames were made of: units holding a lock, and units hit so far.
    const int locked = LockedCount(battle);
    int hurt = 0;
    for (const Damageable* health : battle.healths)
        if (health->CurrentHealth() < health->StartingHealth()) ++hurt;
    // The physics step's work: colliders looked at again (of how many) and re-shaped, and
    // builds of the broad phase.
    state.counters["refreshed_per_frame"] =
        static_cast<double>(world.refreshes() - refreshesBefore) / frames;
    state.counters["colliders"] = world.colliderCount();
    state.counters["shapes_per_frame"] =
        static_cast<double>(world.shapesMade() - shapesBefore) / frames;
    state.counters["builds_per_frame"] =
        static_cast<double>(world.gridBuilds() - buildsBefore) / frames;
    state.counters["locked"] = locked;
    state.counters["warm_up_s"] = warmedUp;
    state.counters["hurt"] = hurt;
    state.counters["units"] = units;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["worst_frame_allocs"] = static_cast<double>(worst);
    state.counters["allocating_frames"] = static_cast<double>(framesAllocating) / frames;
}

void BM_BattleEngaged(benchmark::State& state) {
    RunBattle(state, 3.0f, false, 4.0f, true);
}

void BM_BattleSearching(benchmark::State& state) {
    RunBattle(state, 30.0f, true, 1.0f, false);
}

}  // namespace

BENCHMARK(BM_BattleEngaged)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleSearching)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
