/*
 * Sets up small scenes in which sensors and movers can be tested with exact distances. Load comes
 * first: it builds the services, the optional lanes and the bindings that connect the parts of a
 * body. A test then describes a body with a BodyPlan, and Make turns the plan into a spawned
 * object and returns a Body with pointers to its parts. Watch can turn a sensor's events into text
 * lines, and the test steps `app` to let things happen. The teams, level and picker are shared by
 * the bodies and belong to the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/attacks/UnitAttackerBase.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/PvELaneManager.hpp"
#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/TowerController.hpp"
#include "battle/units/UnitController.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "battle/units/UnitSensor2D.hpp"
#include "combat/ClosestAttackerTarget.hpp"
#include "combat/Damageable.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "tests/support/LambdaInstaller.hpp"

namespace sensor_test {

// 1/64 s: distances of binary fractions land exactly.
inline constexpr float kStep = 0.015625f;
inline constexpr std::uint32_t kSeed = 3141u;
// Physics layers of the two sides; each side's sensors search the other's.
inline constexpr int kEnemyLayer = 8;
inline constexpr int kPlayerLayer = 9;

using SceneInstaller = test_support::LambdaInstaller;

// What a test wants of one body: where, which side, which lane, which parts.
struct BodyPlan {
    // A plan starts as an enemy with a CombatUnit, a collider and 100 health, but no lane, sensor
    // or mover.
    explicit BodyPlan(std::string bodyName) : name(std::move(bodyName)) {}

    std::string name;
    engine::Vector3 position;
    bool player = false;
    int lane = -1;  // -1: no lane
    bool combatUnit = true;
    bool sensor = false;
    bool mover = false;
    bool isStatic = false;
    // A sphere of radius 0.25; without it the test adds its own collider.
    bool collider = true;
    float health = 100.0f;
    // Runs on the fresh object before it wakes (fields of its parts, more components).
    std::function<void(engine::SceneObject&)> configure;

    // Assigns, then returns the plan itself, so calls chain: BodyPlan("A").Player(true).OnLane(1).
    // The result is a reference, so a chain begun on a temporary may be passed straight to Make
    // but not kept as a reference.
    BodyPlan& At(engine::Vector3 value) { return position = value, *this; }
    BodyPlan& Player(bool value) { return player = value, *this; }
    BodyPlan& OnLane(int value) { return lane = value, *this; }
    BodyPlan& Unit(bool value) { return combatUnit = value, *this; }
    BodyPlan& Sensor(bool value) { return sensor = value, *this; }
    BodyPlan& Mover(bool value) { return mover = value, *this; }
    BodyPlan& Static(bool value) { return isStatic = value, *this; }
    BodyPlan& Collider(bool value) { return collider = value, *this; }
    BodyPlan& Health(float value) { return health = value, *this; }
    BodyPlan& Configure(std::function<void(engine::SceneObject&)> value) {
        configure = std::move(value);
        return *this;
    }
};

// One made body and its parts.
struct Body {
    // Borrowed from the scene and valid while the object lives. `object` and `health` are set by
    // Make for each body; the other parts are null unless the plan asked for them.
    engine::SceneObject* object = nullptr;
    Damageable* health = nullptr;
    CombatUnit* unit = nullptr;
    UnitSensor2D* sensor = nullptr;
    UnitMover2D* mover = nullptr;

    engine::Vector3 position() const { return object->transform().position(); }
};

// A battle scene with a wave spawner over vertical lanes `spacing` apart along x (lane objects
// at y 0, box zones 2 wide), and bodies made from templates so that the container gives their
// parts to each other. Sensors search the other side's layer with a range of 10 and the
// nearest-first picker; movers are vertical, with stop tolerances that do not vary, wide limits
// and no depth control.
class SensorFixture : public ::testing::Test {
protected:
    SensorFixture() {
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(kSeed);
        app->SetFrameStep(kStep);
        level.name = "Level";
        player.name = "Player";
        enemy.name = "Enemy";
        picker.name = "Closest";
    }
    ~SensorFixture() override {
        // The time scale is global, so a test that slowed or stopped time would otherwise affect
        // the next one.
        engine::Time::SetTimeScale(1.0f);
        // Ended by hand while the teams, picker, level and templates that bodies point to still
        // exist; members declared after `app` would otherwise be destroyed first.
        app.reset();
        engine::SaveStore::ResetDefault();
    }

    // laneCount 0: a level that is not lane based.
    void Load(int laneCount, float spacing = 4.0f) {
        app->scenes().Register("Battle", [this, laneCount, spacing](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [](engine::SceneContext& context) {
                context.sceneObject().AddComponent<SceneInstaller>().install =
                    [](engine::Context& c) {
                        // The loader and spawner are looked up across the scene, the rest among
                        // the parts of the same object, so a body's sensor or mover gets its own
                        // Damageable, not a neighbour's.
                        c.Bind<GameLoader>().FromHierarchy();
                        c.Bind<WaveSpawner>().FromHierarchy();
                        c.Bind<Damageable>().FromSibling();
                        c.Bind<CombatUnit>().FromSibling();
                        c.Bind<UnitSensor2D>().FromSibling();
                        c.Bind<UnitMover2D>().FromSibling();
                        c.Bind<UnitController>().FromSibling();
                        c.Bind<UnitAttackerBase>().FromSibling();
                    };
            });
            engine::SceneObject& services = scene.CreateObject("Services");
            services.AddComponent<GameLoader>().forcedLevelSetting = &level;
            spawner = &services.AddComponent<WaveSpawner>();
            // Without lanes the spawner is given no LaneManager, `manager` stays null and `lanes`
            // empty, so bodies must not be put on a lane.
            if (laneCount <= 0) return;
            engine::SceneObject& field = scene.CreateObject("Lanes");
            manager = &field.AddComponent<PvELaneManager>();
            for (int i = 0; i < laneCount; ++i) {
                const float x = spacing * static_cast<float>(i);
                engine::SceneObject& object = scene.CreateObject("Lane" + std::to_string(i));
                object.transform().SetPosition({x, 0.0f, 0.0f});
                PvELane& lane = object.AddComponent<PvELane>();
                for (bool playerSide : {true, false}) {
                    engine::SceneObject& zoneObject =
                        object.CreateChild(playerSide ? "PlayerZone" : "EnemyZone");
                    // World coordinates, hence the lane's x again. With the default spacing of 4,
                    // lane 2 has its player zone at (8, -8, 0) and its enemy zone at (8, 8, 0).
                    zoneObject.transform().SetPosition({x, playerSide ? -8.0f : 8.0f, 0.0f});
                    SpawnZoneRect& zone = zoneObject.AddComponent<SpawnZoneRect>();
                    zone.size = {2.0f, 0.0f, 0.0f};
                    (playerSide ? lane.spawnZonePlayer : lane.spawnZoneEnemy) = &zone;
                }
                manager->lanes.emplace_back(lane);
                lanes.push_back(&lane);
            }
            spawner->LaneManager = manager;
        });
        app->scenes().LoadSceneAsync("Battle");
        // Carries out the load requested above; `spawner` and `lanes` can be used after it.
        app->Step(kStep);
    }

    // Makes the body now; its start step comes with the next frame.
    Body Make(const BodyPlan& plan) {
        Body made;
        engine::ObjectTemplate& recipe = templates.emplace_back();
        recipe.name = plan.name;
        // `plan` and `made` are captured by reference, so the recipe has to run inside the Spawn
        // call below; the stored template must not be spawned again after Make returns.
        recipe.build = [this, &plan, &made](engine::SceneObject& root) {
            root.SetLayer(plan.player ? kPlayerLayer : kEnemyLayer);
            made.object = &root;
            made.health = &root.AddComponent<Damageable>();
            made.health->startingHealth = plan.health;
            made.health->teamData = plan.player ? &player : &enemy;
            made.health->IsStaticDamagable = plan.isStatic;
            if (plan.collider) root.AddComponent<engine::SphereCollider>().radius = 0.25f;
            if (plan.combatUnit) {
                made.unit = &root.AddComponent<CombatUnit>();
                made.unit->isPlayerUnit = plan.player;
            }
            if (plan.sensor) {
                made.sensor = &root.AddComponent<UnitSensor2D>();
                // A player's sensor looks at layer 8 and an enemy's at layer 9, so bodies of one
                // side are not candidates for each other.
                made.sensor->enemyLayer =
                    engine::LayerMask::Of(plan.player ? kEnemyLayer : kPlayerLayer);
                made.sensor->detectionRange = 10.0f;
                made.sensor->attackTarget = &picker;
            }
            if (plan.mover) {
                made.mover = &root.AddComponent<UnitMover2D>();
                made.mover->moveHorizontally = false;
                made.mover->stopDistanceRandomness = {0.0f, 0.0f};
                made.mover->xLimits = {-50.0f, 50.0f};
                made.mover->yLimits = {-50.0f, 50.0f};
                // The stop line lies past the zones at 8 and -8 but inside the limits of 50, so
                // the limits do not cut the way to it short.
                made.mover->xOrYToStop = plan.player ? 40.0f : -40.0f;
                made.mover->enableZOffsetControl = false;
            }
            // Comes last, so a test can override the values set above.
            if (plan.configure) plan.configure(root);
        };
        engine::SceneObject* object =
            engine::Spawn(recipe, plan.position, engine::Quaternion::Identity());
        // A failed expectation is noted and the function goes on. The check on `made.unit` below
        // means that a lane planned for a body without a CombatUnit is ignored.
        EXPECT_NE(object, nullptr);
        if (made.unit && plan.lane >= 0) PutOnLane(made, plan.lane);
        return made;
    }

    // Moves the unit between lanes but not in space. Needs a CombatUnit; an index outside `lanes`,
    // negative ones included, makes at() throw.
    void PutOnLane(const Body& body, int lane) {
        // The old lane has to be read and left before the new one is assigned, or the unit would
        // stay listed there too.
        if (PvELane* old = body.unit->AssignedLane()) old->RemoveUnit(body.unit);
        PvELane* target = lanes.at(static_cast<std::size_t>(lane));
        body.unit->SetAssignedLane(target);
        target->AddUnit(body.unit);
    }

    // Records the sensor's events as "lock A,B" and "unlock" lines.
    void Watch(const Body& body, std::vector<std::string>& events) {
        // Holds a reference to `events`, so the vector must live as long as the sensor can raise
        // events. Targets A and B give "lock A,B", an empty list gives "lock ", and an entry whose
        // target is null shows as "?".
        body.sensor->OnTargetLocked.Add([&events](const SharedDamageableList& targets) {
            std::string line = "lock ";
            for (std::size_t i = 0; i < targets->size(); ++i) {
                if (i > 0) line += ",";
                const Damageable* target = (*targets)[i].Get();
                line += target ? target->name() : "?";
            }
            events.push_back(line);
        });
        body.sensor->OnTargetUnlocked.Add([&events] { events.push_back("unlock"); });
    }

    engine::CapturingLogSink log;  // first, so it sees the application's end too
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    TeamData player;
    TeamData enemy;
    LevelSetting level;
    ClosestAttackerTarget picker;
    // A deque, as adding a template leaves earlier ones where they are; a recipe in use stays
    // valid even if its `configure` makes another body.
    std::deque<engine::ObjectTemplate> templates;
    WaveSpawner* spawner = nullptr;
    PvELaneManager* manager = nullptr;
    std::vector<PvELane*> lanes;
};

}  // namespace sensor_test
