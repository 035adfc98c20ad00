#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/arena/EnemyAttacker.hpp"
#include "battle/arena/EnemyBehavior.hpp"
#include "battle/lanes/LevelWaveData.hpp"
#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitData.hpp"
#include "combat/Damageable.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/PlayerHealth.hpp"
#include "combat/StatModifierBase.hpp"
#include "combat/TeamData.hpp"
#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/haptics/Haptics.hpp"
#include "engine/save/SaveStore.hpp"
#include "flow/LevelManager.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/composition/CombatInstaller.hpp"
#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/stats/StatsHolder.hpp"
#include "tests/support/LambdaInstaller.hpp"
#include "tests/support/SceneServices.hpp"

namespace arena_test {

// 1/64 s: exact in binary, so positions and timers land on known frames.
inline constexpr float kFrame = 0.015625f;
inline constexpr std::uint32_t kSeed = 31337u;

// A cooldown that is a fixed number of seconds.
class FixedCooldown : public StatModifierBase {
public:
    float seconds = 1.0f;
    float GetModifiedValue() const override { return seconds; }
};

inline const engine::ObjectTemplate kTextPopup{
    "TextPopup", [](engine::SceneObject& root) { root.AddComponent<FloatingImageText>(); }};
inline const engine::ObjectTemplate kImagePopup{
    "ImagePopup", [](engine::SceneObject& root) { root.AddComponent<FloatingImage>(); }};

// The arena as the battle scene holds it, wired by the real CombatInstaller: a level (forced on
// the game loader, read through the level manager), a spawner without lanes whose zone is a
// point at z 20 with a stopping distance of 2, and the home base at the origin carrying
// PlayerCombat over a PlayerHealth of 100.
class ArenaFixture : public ::testing::Test {
protected:
    ArenaFixture() {
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(kSeed);
        app->SetFrameStep(kFrame);
        level.name = "Arena";
        level.enemySpawnDelayRangeStart = {1.0f, 1.0f};
        level.enemySpawnDelayRangeEnd = {1.0f, 1.0f};
        level.levelWaveData = &waves;
        waves.name = "Waves";
        players.name = "Players";
        enemies.name = "Enemies";
    }
    ~ArenaFixture() override {
        engine::Time::SetTimeScale(1.0f);
        app.reset();
        engine::SaveStore::ResetDefault();
    }

    void LoadArena(std::function<void(engine::Scene&)> build = {}) {
        app->scenes().Register("Arena", [this, build = std::move(build)](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [this](engine::SceneContext& context) {
                context.installers = {&combat};
                context.sceneObject().AddComponent<test_support::LambdaInstaller>().install =
                    [this](engine::Context& c) {
                        test_support::SceneServices::Bind(c, haptics, &storage);
                        test_support::SceneServices::BindPopups(c, kTextPopup, kImagePopup);
                        c.Bind<GameLoader>().FromHierarchy();
                        c.DeclareSignal<GameSignals::LevelStartedSignal>();
                        c.DeclareSignal<GameSignals::LevelCompletedSignal>();
                        c.DeclareSignal<GameSignals::LevelFailedSignal>();
                    };
            });
            engine::SceneObject& services = scene.CreateObject("Services");
            services.AddComponent<GameLoader>().forcedLevelSetting = &level;
            services.AddComponent<SoundManager>();
            services.AddComponent<FloatingImageTextSpawner>();
            services.AddComponent<StatsHolder>();
            // Only its level questions are used here, not its run.
            levelManager = &services.AddComponent<LevelManager>();
            levelManager->SetEnabled(false);
            spawner = &services.AddComponent<WaveSpawner>();
            spawner->keepOverridenWave = false;
            spawner->levelWaveData = &waves;
            engine::SceneObject& zoneObject = scene.CreateObject("SpawnZone");
            zoneObject.transform().SetPosition({0.0f, 0.0f, 20.0f});
            zone = &zoneObject.AddComponent<SpawnZoneRect>();
            zone->stoppingDistance = 2.0f;
            spawner->spawnZone = zone;

            engine::SceneObject& baseObject = scene.CreateObject("Base");
            base = &baseObject.AddComponent<PlayerHealth>();
            base->startingHealth = 100.0f;
            base->teamData = &players;
            playerCombat = &baseObject.AddComponent<PlayerCombat>();
            if (build) build(scene);
        });
        app->scenes().LoadSceneAsync("Arena");
        app->Step(kFrame);
    }

    // An arena enemy's template: health, its wave identity and root, a body with the clip
    // player, then whatever `parts` adds (a mover, the attack cycle and its action).
    UnitData& Kind(const std::string& name, float health,
                   std::function<void(engine::SceneObject&)> parts = {}) {
        CombatUnitTemplate& unitTemplate = templates.emplace_back();
        unitTemplate.name = name;
        unitTemplate.power = 1.0f;
        unitTemplate.build = [this, health, parts](engine::SceneObject& root) {
            Damageable& damageable = root.AddComponent<Damageable>();
            damageable.startingHealth = health;
            damageable.teamData = &enemies;
            root.AddComponent<CombatUnit>().power = 1.0f;
            root.AddComponent<EnemyBehavior>();
            root.CreateChild("Body").AddComponent<engine::AnimationStatePlayer>();
            if (parts) parts(root);
        };
        UnitData& unit = kinds.emplace_back();
        unit.name = name;
        unit.combatUnit = &unitTemplate;
        return unit;
    }

    // Spawns a kind at a point, as the wave spawner does, counted in its wave.
    engine::SceneObject& Place(const UnitData& kind, engine::Vector3 position) {
        CombatUnit* unit = spawner->SpawnUnit(&kind, position, false, 0, nullptr);
        EXPECT_NE(unit, nullptr);
        return unit->sceneObject();
    }

    // An attack cycle with a fixed cooldown on the enemy's team.
    EnemyAttacker& AddAttacker(engine::SceneObject& root, float cooldownSeconds) {
        auto& cooldown = root.AddComponent<FixedCooldown>();
        cooldown.seconds = cooldownSeconds;
        auto& attacker = root.AddComponent<EnemyAttacker>();
        attacker.cooldownStat = cooldown;
        attacker.teamData = &enemies;
        return attacker;
    }

    // Warnings and errors, but the game loader's missing transition (no scene changes here).
    std::vector<std::string> Problems() const {
        std::vector<std::string> lines = log.Lines(engine::LogLevel::Warning);
        std::erase_if(lines, [](const std::string& line) {
            return line.starts_with("Resolve<TransitionView> for GameLoader");
        });
        return lines;
    }

    void Frames(int count) { app->StepFrames(count); }
    // Steps whole frames until `seconds` of game time have passed.
    void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    engine::SignalBus& Bus() {
        return app->scenes()
            .activeScene()
            ->FindComponent<engine::SceneContext>()
            ->context()
            .signalBus();
    }
    template <class T>
    std::vector<T*> Live() const {
        std::vector<T*> found, live;
        app->scenes().activeScene()->FindComponents(found, false);
        for (T* component : found)
            if (!component->sceneObject().IsPendingDestroy()) live.push_back(component);
        return live;
    }

    engine::CapturingLogSink log;  // first, so it sees the application's end too
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    StorageManager storage;
    HapticManager haptics{&storage};
    CombatInstaller combat;
    LevelSetting level;
    LevelWaveData waves;
    TeamData players;
    TeamData enemies;
    std::deque<CombatUnitTemplate> templates;
    std::deque<UnitData> kinds;
    LevelManager* levelManager = nullptr;
    WaveSpawner* spawner = nullptr;
    SpawnZoneRect* zone = nullptr;
    PlayerHealth* base = nullptr;
    PlayerCombat* playerCombat = nullptr;
};

}  // namespace arena_test
