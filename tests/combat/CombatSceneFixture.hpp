#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "combat/Damageable.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/haptics/Haptics.hpp"
#include "engine/save/SaveStore.hpp"
#include "flow/LevelManager.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/audio/SoundPlayer.hpp"
#include "framework/composition/CombatInstaller.hpp"
#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/resources/ResourceCollectionManager.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/stats/StatsHolder.hpp"
#include "tests/support/LambdaInstaller.hpp"
#include "tests/support/SceneServices.hpp"

namespace combat_test {

// Exact in binary, so timers count down without rounding.
inline constexpr float kStep = 0.25f;
inline constexpr std::uint32_t kSeed = 77031u;

// A data asset of that kind with a name.
template <class T>
T Named(std::string name) {
    T asset;
    asset.name = std::move(name);
    return asset;
}

// A stat that holds one value, as default and as current value.
struct FixedStat : Stat {
    explicit FixedStat(float value, std::string statName = "Stat") {
        name = std::move(statName);
        defaultValue = value;
        currentValue = value;
    }
};

// One text popup as the spawner asked for it.
struct Popup {
    engine::Vector3 position;
    std::string text;
    const engine::Sprite* icon = nullptr;
    engine::Color color;
    float strength = 0.0f;
};

// A text popup that only notes what it was asked to show.
class RecordingPopup : public FloatingImageText {
public:
    static inline std::vector<Popup>* shown = nullptr;

    void OnStart() override {}
    void OnUpdate() override {}
    void Initialization(engine::Vector3 startPos, float, std::function<void()>,
                        const std::string& value, const engine::Sprite* sprite, engine::Color color,
                        float strength) override {
        if (shown) shown->push_back({startPos, value, sprite, color, strength});
    }
};

using SceneInstaller = test_support::LambdaInstaller;

inline const engine::ObjectTemplate kTextPopup{
    "TextPopup", [](engine::SceneObject& root) { root.AddComponent<RecordingPopup>(); }};
inline const engine::ObjectTemplate kImagePopup{
    "ImagePopup", [](engine::SceneObject& root) { root.AddComponent<FloatingImage>(); }};

// A battle scene wired by the real CombatInstaller, plus the services the health components
// call: sounds, haptics, floating popups, the level manager (its damage range from one damage
// stat) and the pickup effect.
class CombatSceneFixture : public ::testing::Test {
protected:
    CombatSceneFixture() {
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(kSeed);
        app->SetFrameStep(kStep);
        RecordingPopup::shown = &popups;
    }
    ~CombatSceneFixture() override {
        app.reset();
        RecordingPopup::shown = nullptr;
        engine::SaveStore::ResetDefault();
    }

    // Loads the battle scene with what `build` adds, and runs its first frame.
    engine::Scene& LoadBattle(std::function<void(engine::Scene&)> build = {}) {
        app->scenes().Register("Battle", [this, build = std::move(build)](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [this](engine::SceneContext& context) {
                context.installers = {&combat};
                context.sceneObject().AddComponent<SceneInstaller>().install =
                    [this](engine::Context& c) {
                        test_support::SceneServices::Bind(c, haptics, &storage);
                        test_support::SceneServices::BindPopups(c, kTextPopup, kImagePopup);
                        c.Bind<ResourceCollectionManager>().FromHierarchy();
                        // The project-wide context declares these in the game.
                        c.DeclareSignal<GameSignals::LevelStartedSignal>();
                        c.DeclareSignal<GameSignals::LevelCompletedSignal>();
                        c.DeclareSignal<GameSignals::LevelFailedSignal>();
                    };
            });
            engine::SceneObject& services = scene.CreateObject("Services");
            services.AddComponent<SoundManager>();
            services.AddComponent<FloatingImageTextSpawner>();
            auto& stats = services.AddComponent<StatsHolder>();
            if (withDamageStat) stats.stats = {&damageStat};
            auto& level = services.AddComponent<LevelManager>();
            level.damageStats = engine::Ref<StatsHolder>(stats);
            level.dmgColorGradient =
                engine::Gradient({{engine::Color::red(), 0.0f}, {engine::Color::blue(), 1.0f}}, {});
            levelManager = &level;
            if (build) build(scene);
        });
        app->scenes().LoadSceneAsync("Battle");
        app->Step(kStep);
        return *app->scenes().activeScene();
    }

    // A new object of the loaded scene with a Damageable (or a kind of it).
    template <class T = Damageable>
    T& Spawn(const std::string& name, float health = 100.0f, const TeamData* team = nullptr,
             const std::type_identity_t<std::function<void(T&)>>& configure = {}) {
        engine::SceneObject& object = app->scenes().activeScene()->CreateObject(name);
        // Inactive while its editor fields are set, so that it is created with them.
        object.SetActive(false);
        T& damageable = object.AddComponent<T>();
        damageable.startingHealth = health;
        damageable.teamData = team;
        if (configure) configure(damageable);
        object.SetActive(true);
        return damageable;
    }

    // Warnings and errors.
    std::vector<std::string> Problems() const { return log.Lines(engine::LogLevel::Warning); }
    const std::vector<engine::HapticPattern>& played() {
        return engine::Haptics::Current()->played();
    }
    // Audio sources playing in the scene, in the order of their objects.
    std::vector<engine::AudioSource*> Playing() {
        std::vector<engine::AudioSource*> sources, playing;
        app->scenes().activeScene()->FindComponents(sources, false);
        for (engine::AudioSource* source : sources)
            if (source->isPlaying()) playing.push_back(source);
        return playing;
    }

    engine::CapturingLogSink log;  // first, so it sees the application's end too
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    StorageManager storage;
    HapticManager haptics{&storage};
    CombatInstaller combat;
    // Its current value sets the level's damage range to half and one and a half of it.
    FixedStat damageStat{20.0f, "Damage"};
    bool withDamageStat = true;
    LevelManager* levelManager = nullptr;
    std::vector<Popup> popups;
};

}  // namespace combat_test
