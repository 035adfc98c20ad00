/*
 * Runs whole battles in a test under a fixed seed and frame length, so that spawns can be
 * predicted. A test first fills `level`, `waves` and the unit kinds, then calls LoadBattle, which
 * builds the scene around pointers to those members and steps one frame. After that Frame() moves
 * time on, while Units(), UnitNames() and LaneIndexOf() read the outcome from the live scene.
 * `spawner`, `manager` and `laneList` are filled during the load, so they are of no use before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/lanes/LevelWaveData.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/PvELaneManager.hpp"
#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitData.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/composition/CombatInstaller.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "tests/support/LambdaInstaller.hpp"

namespace battle_test {

// Exact in binary, so delays add up without rounding.
inline constexpr float kStep = 0.25f;
// Seeded again for each test, so the draws in one do not depend on which tests ran before.
inline constexpr std::uint32_t kSeed = 51423u;

using SceneInstaller = test_support::LambdaInstaller;

// A battle scene wired by the real CombatInstaller: a game loader forced onto `level`, a wave
// spawner and, for a lane level, a lane manager with vertical lanes 10 apart along x whose
// zones are points (enemy zone at y 20, player zone at y -20).
class BattleFixture : public ::testing::Test {
protected:
    BattleFixture() {
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(kSeed);
        app->SetFrameStep(kStep);
        level.name = "Level";
        // Both ends of each range are equal, so a draw within it can give just 1.0, which is four
        // frames of 0.25.
        level.enemySpawnDelayRangeStart = {1.0f, 1.0f};
        level.enemySpawnDelayRangeEnd = {1.0f, 1.0f};
        waves.name = "Waves";
    }
    ~BattleFixture() override {
        // Ends the application while the level, waves and templates it points to still exist; left
        // to member order, they would be destroyed before it. Resetting the store afterwards also
        // clears whatever was saved during shutdown.
        app.reset();
        engine::SaveStore::ResetDefault();
    }

    // laneCount 0: a level without lanes, spawning at a point zone at (0, 30, 0).
    WaveSpawner& LoadBattle(int laneCount, std::function<void(WaveSpawner&)> configure = {}) {
        // `configure` is captured by value because the registered builder outlives this call. Load
        // once per test, as laneList is appended to and not cleared.
        app->scenes().Register("Battle", [this, laneCount, configure](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [this](engine::SceneContext& context) {
                context.installers = {&combat};
                context.sceneObject().AddComponent<SceneInstaller>().install =
                    [](engine::Context& c) { c.Bind<GameLoader>().FromHierarchy(); };
            });
            engine::SceneObject& services = scene.CreateObject("Services");
            services.AddComponent<GameLoader>().forcedLevelSetting = &level;
            WaveSpawner& made = services.AddComponent<WaveSpawner>();
            made.keepOverridenWave = false;
            made.levelWaveData = &waves;
            if (laneCount > 0) {
                engine::SceneObject& field = scene.CreateObject("Lanes");
                PvELaneManager& lanes = field.AddComponent<PvELaneManager>();
                for (int i = 0; i < laneCount; ++i) {
                    engine::SceneObject& object = scene.CreateObject("Lane" + std::to_string(i));
                    object.transform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
                    PvELane& lane = object.AddComponent<PvELane>();
                    engine::SceneObject& enemy = object.CreateChild("EnemyZone");
                    // World coordinates, so the lane's x is repeated although the zone is a child:
                    // lane 2 has its zones at (20, 20, 0) and (20, -20, 0).
                    enemy.transform().SetPosition({10.0f * static_cast<float>(i), 20.0f, 0.0f});
                    lane.spawnZoneEnemy = &enemy.AddComponent<SpawnZoneRect>();
                    engine::SceneObject& player = object.CreateChild("PlayerZone");
                    player.transform().SetPosition({10.0f * static_cast<float>(i), -20.0f, 0.0f});
                    lane.spawnZonePlayer = &player.AddComponent<SpawnZoneRect>();
                    lanes.lanes.emplace_back(lane);
                    laneList.push_back(&lane);
                }
                made.LaneManager = lanes;
                manager = &lanes;
            } else {
                // `manager` stays null on this path, which is why LaneIndexOf then answers -1.
                engine::SceneObject& zone = scene.CreateObject("Zone");
                zone.transform().SetPosition({0.0f, 30.0f, 0.0f});
                made.spawnZone = &zone.AddComponent<SpawnZoneRect>();
            }
            // Runs once the lanes or the zone are wired, so a test can replace what was set above.
            if (configure) configure(made);
            spawner = &made;
        });
        app->scenes().LoadSceneAsync("Battle");
        // The load is only requested above; this step carries it out, and the dereference below
        // depends on that. One frame has thus already passed when the test gets the spawner.
        app->Step(kStep);
        return *spawner;
    }

    // A unit kind whose template makes a 10-health enemy worth `power`.
    UnitData& Kind(const std::string& name, float power, bool withTemplate = true) {
        // Deques keep earlier elements in place as more kinds are added, so the returned
        // references and the pointer from a UnitData to its template stay valid.
        CombatUnitTemplate& unitTemplate = templates.emplace_back();
        unitTemplate.name = name;
        unitTemplate.power = power;
        unitTemplate.build = [power](engine::SceneObject& root) {
            root.AddComponent<Damageable>().startingHealth = 10.0f;
            root.AddComponent<CombatUnit>().power = power;
        };
        UnitData& unit = kinds.emplace_back();
        unit.name = name;
        unit.combatUnit = withTemplate ? &unitTemplate : nullptr;
        return unit;
    }

    // A wave of the asset, numbered by its place.
    Wave& AddWave(float power, std::vector<UnitWeight> weights) {
        Wave& wave = waves.waves.emplace_back();
        wave.wavePower = power;
        wave.unitWeights = std::move(weights);
        waves.OnValidate();
        return wave;
    }

    // Living units of the scene, in the order they were made (nothing here removes the dead).
    std::vector<CombatUnit*> Units() const {
        std::vector<CombatUnit*> found, live;
        app->scenes().activeScene()->FindComponents(found, false);
        // Skips units marked for destruction, units without a Damageable, and those at zero health
        // or below; the null check has to come before the health read.
        for (CombatUnit* unit : found)
            if (!unit->sceneObject().IsPendingDestroy() && unit->Damageable() &&
                unit->Damageable()->CurrentHealth() > 0.0f)
                live.push_back(unit);
        return live;
    }
    std::vector<std::string> UnitNames() const {
        std::vector<std::string> names;
        for (CombatUnit* unit : Units()) names.push_back(unit->sceneObject().name());
        return names;
    }
    int LaneIndexOf(const CombatUnit* unit) const {
        return manager ? manager->IndexOf(unit->AssignedLane()) : -1;
    }

    void Frame() { app->Step(kStep); }
    // Looked up afresh on each call, since the bus belongs to the scene's context; needs a loaded
    // scene.
    engine::SignalBus& Bus() {
        return app->scenes()
            .activeScene()
            ->FindComponent<engine::SceneContext>()
            ->context()
            .signalBus();
    }

    engine::CapturingLogSink log;  // first, so it sees the application's end too
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    CombatInstaller combat;
    LevelSetting level;
    LevelWaveData waves;
    std::deque<CombatUnitTemplate> templates;
    std::deque<UnitData> kinds;
    WaveSpawner* spawner = nullptr;
    PvELaneManager* manager = nullptr;
    std::vector<PvELane*> laneList;
};

}  // namespace battle_test
