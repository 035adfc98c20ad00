#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/ILevelRunState.hpp"
#include "battle/animation/CharacterAnimationBase.hpp"
#include "battle/attacks/UnitAttackerBase.hpp"
#include "battle/lanes/LevelWaveData.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/PvELaneManager.hpp"
#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitController.hpp"
#include "battle/units/UnitData.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "battle/units/UnitSensor2D.hpp"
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
#include "engine/di/ObjectContext.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/save/SaveStore.hpp"
#include "flow/LevelManager.hpp"
#include "framework/composition/SparkwardInstaller.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "tests/support/LambdaInstaller.hpp"

namespace unit_test {

// 1/64 s: timers and tweens of binary fractions land on whole frames.
inline constexpr float kFine = 0.015625f;
inline constexpr std::uint32_t kSeed = 90210u;

// A body animator that records what it is asked and finishes its one-shots at once.
class ProbeBody : public CharacterAnimationBase {
public:
    std::vector<std::string> calls;
    int hits = 0;
    void PlayMove(bool, engine::Vector3) override { ++moves; }
    void PlayFastMove() override { calls.push_back("FastMove"); }
    void StopFastMove() override { calls.push_back("StopFastMove"); }
    void PlayPopOut(std::function<void()> onComplete) override {
        calls.push_back("PopOut");
        if (onComplete) onComplete();
    }
    void PlayPlacing(std::function<void()> onCompleted) override {
        calls.push_back("Placing");
        if (holdPlacing)
            heldPlacing = std::move(onCompleted);
        else if (onCompleted)
            onCompleted();
    }
    void GetDamage() override { ++hits; }
    void PlayWin() override { calls.push_back("Win"); }
    void FreezeFor(float) override {}
    int moves = 0;
    // Keeps the placing's completion instead of running it, as a placing that another body
    // animation cancels never completes (or completes only when a test says so).
    bool holdPlacing = false;
    std::function<void()> heldPlacing;
};

// An attacker that counts the controller's attack calls and the list sizes it saw.
class ProbeAttacker : public UnitAttackerBase {
public:
    std::vector<int> attacks;
    int stops = 0;
    void DoAttack(const SharedDamageableList& targets) override {
        UnitAttackerBase::DoAttack(targets);
        attacks.push_back(targets ? static_cast<int>(targets->size()) : -1);
    }
    void StopAttack() override {
        UnitAttackerBase::StopAttack();
        ++stops;
    }
};

// A sensor whose lock a test announces.
class ProbeSensor : public UnitSensor2D {
public:
    void Announce(SharedDamageableList targets) {
        OnTargetLocked.Raise(targets);
        _lockedTarget = targets->empty() ? nullptr : targets->front().Get();
    }
};

using SceneInstaller = test_support::LambdaInstaller;

// A battle scene with a level manager over a forced level, a wave spawner and, when asked,
// vertical lanes 10 apart along x (enemy zones at y 20, player zones at y -20, both points).
// Units are the full recipe: identity, controller, sensor, mover, attacker, health and a body
// animator child, given to each other by the unit installer.
class UnitFixture : public ::testing::Test {
protected:
    UnitFixture() {
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(kSeed);
        app->SetFrameStep(kFine);
        level.name = "Level";
        player.name = "Player";
        enemy.name = "Enemy";
    }
    ~UnitFixture() override {
        engine::Time::SetTimeScale(1.0f);
        app.reset();
        engine::SaveStore::ResetDefault();
    }

    void LoadBattle(int laneCount) {
        app->scenes().Register("Battle", [this, laneCount](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [](engine::SceneContext& context) {
                context.sceneObject().AddComponent<SceneInstaller>().install =
                    [](engine::Context& c) {
                        c.Bind<GameLoader>().FromHierarchy();
                        c.Bind<LevelManager>().FromHierarchy();
                        c.Bind<ILevelRunState>().FromHierarchy();
                        c.Bind<WaveSpawner>().FromHierarchy();
                        c.Bind<Damageable>().FromSibling();
                        c.Bind<CombatUnit>().FromSibling();
                        c.DeclareSignal<CombatSignals::WaveCompleted>().OptionalSubscriber(true);
                    };
            });
            engine::SceneObject& services = scene.CreateObject("Services");
            services.AddComponent<GameLoader>().forcedLevelSetting = &level;
            // Only its level questions are used here, not its run.
            levelManager = &services.AddComponent<LevelManager>();
            levelManager->SetEnabled(false);
            spawner = &services.AddComponent<WaveSpawner>();
            if (laneCount > 0) {
                engine::SceneObject& field = scene.CreateObject("Lanes");
                manager = &field.AddComponent<PvELaneManager>();
                for (int i = 0; i < laneCount; ++i) {
                    const float x = 10.0f * static_cast<float>(i);
                    engine::SceneObject& object = scene.CreateObject("Lane" + std::to_string(i));
                    object.transform().SetPosition({x, 0.0f, 0.0f});
                    PvELane& lane = object.AddComponent<PvELane>();
                    engine::SceneObject& enemyZone = object.CreateChild("EnemyZone");
                    enemyZone.transform().SetPosition({x, 20.0f, 0.0f});
                    lane.spawnZoneEnemy = &enemyZone.AddComponent<SpawnZoneRect>();
                    engine::SceneObject& playerZone = object.CreateChild("PlayerZone");
                    playerZone.transform().SetPosition({x, -20.0f, 0.0f});
                    lane.spawnZonePlayer = &playerZone.AddComponent<SpawnZoneRect>();
                    manager->lanes.emplace_back(lane);
                    lanes.push_back(&lane);
                }
                spawner->LaneManager = manager;
            }
        });
        app->scenes().LoadSceneAsync("Battle");
        app->Step(kFine);
    }

    struct Unit {
        engine::SceneObject* object = nullptr;
        CombatUnit* unit = nullptr;
        UnitController* controller = nullptr;
        Damageable* health = nullptr;
        ProbeSensor* sensor = nullptr;
        UnitMover2D* mover = nullptr;
        ProbeAttacker* attacker = nullptr;
        ProbeBody* body = nullptr;
        engine::SpriteRenderer* sprite = nullptr;
    };

    // The template of a unit of `health` on `team`; `configure` sets its fields before it wakes.
    UnitData& Kind(const std::string& name, float health, const TeamData* team,
                   std::function<void(Unit&)> configure = {}) {
        CombatUnitTemplate& unitTemplate = templates.emplace_back();
        unitTemplate.name = name;
        unitTemplate.power = 2.0f;
        unitTemplate.build = [this, health, team, configure](engine::SceneObject& root) {
            Unit made;
            made.object = &root;
            root.AddComponent<engine::ObjectContext>().installers = {&sparkward};
            made.health = &root.AddComponent<Damageable>();
            made.health->startingHealth = health;
            made.health->teamData = team;
            made.unit = &root.AddComponent<CombatUnit>();
            made.unit->power = 2.0f;
            made.unit->isPlayerUnit = team == &player;
            made.controller = &root.AddComponent<UnitController>();
            made.sensor = &root.AddComponent<ProbeSensor>();
            made.mover = &root.AddComponent<UnitMover2D>();
            made.mover->moveHorizontally = false;
            // The mover stands still unless a test moves it: no walk, no bounds to push it
            // back, no depth.
            made.mover->canMoveOutOrInwards = false;
            made.mover->xLimits = {-1000.0f, 1000.0f};
            made.mover->yLimits = {-1000.0f, 1000.0f};
            made.mover->enableZOffsetControl = false;
            made.attacker = &root.AddComponent<ProbeAttacker>();
            engine::SceneObject& bodyObject = root.CreateChild("Body");
            made.body = &bodyObject.AddComponent<ProbeBody>();
            made.sprite = &bodyObject.AddComponent<engine::SpriteRenderer>();
            made.unit->mainBodyRenderer = made.sprite;
            if (configure) configure(made);
            lastMade = made;
        };
        UnitData& kind = kinds.emplace_back();
        kind.name = name;
        kind.combatUnit = &unitTemplate;
        return kind;
    }

    // Spawns a unit of the kind (not yet started: its start step comes with the next frame).
    Unit Spawn(const UnitData& kind, engine::Vector3 position) {
        engine::SceneObject* object =
            engine::Spawn(*kind.combatUnit, position, engine::Quaternion::Identity());
        EXPECT_NE(object, nullptr);
        return lastMade;
    }

    float Y(const Unit& u) const { return u.object->transform().position().y; }

    engine::CapturingLogSink log;  // first, so it sees the application's end too
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    SparkwardInstaller sparkward;
    TeamData player;
    TeamData enemy;
    LevelSetting level;
    LevelWaveData waves;
    std::deque<CombatUnitTemplate> templates;
    std::deque<UnitData> kinds;
    LevelManager* levelManager = nullptr;
    WaveSpawner* spawner = nullptr;
    PvELaneManager* manager = nullptr;
    std::vector<PvELane*> lanes;
    Unit lastMade;
};

}  // namespace unit_test
