/*
 * Gives level-flow tests a small running game: one project object that outlives scene changes, a
 * battle scene and a menu scene. A test first fills the assets with worlds and levels, then boots
 * the application, loads a scene by name and moves time on in fixed steps. Scene builders run when
 * their scene loads, and store raw pointers to the pieces they make in the fixture, so tests can
 * drive those pieces directly. Signals of the project bus and of the battle's bus end up as text
 * in one shared list, which lets a test check the order of events across both.
 */
#pragma once

#include <gtest/gtest.h>
#include <optional>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/lanes/LevelWaveData.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/RectTransform.hpp"
#include "flow/LevelManager.hpp"
#include "flow/MenuManager.hpp"
#include "flow/RewardManager.hpp"
#include "flow/RewardManagerSaver.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/audio/SoundPlayer.hpp"
#include "framework/composition/CombatInstaller.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/records/ItemRarity.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/resources/ConvertibleResources.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/scenes/TransitionView.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/stats/StatsHolder.hpp"
#include "framework/views/ConfirmationView.hpp"
#include "framework/views/SettingView.hpp"
#include "meta/BagItemsManager.hpp"
#include "tests/framework/ViewTestSupport.hpp"
#include "tests/support/LambdaInstaller.hpp"
#include "tests/support/SceneServices.hpp"

namespace levelrun {

// Exact in binary, so the 1.5 s and 2 s delays land on whole steps.
inline constexpr float kStep = 0.25f;

using LambdaInstaller = test_support::LambdaInstaller;

// The battle scene binds this template and the image one as its popup templates. Each builds a
// bare object with just the component the popup needs.
inline const engine::ObjectTemplate kTextPopup{
    "TextPopup", [](engine::SceneObject& root) { root.AddComponent<FloatingImageText>(); }};
inline const engine::ObjectTemplate kImagePopup{
    "ImagePopup", [](engine::SceneObject& root) { root.AddComponent<FloatingImage>(); }};

// Notes the battle's signals from the moment the scene is injected, before anything starts.
class SignalRecorder : public engine::Component {
public:
    // Points to a list owned elsewhere, so the notes outlast the scene this component lives in.
    // While it is null, signals are received but nothing is written.
    std::vector<std::string>* notes = nullptr;

    // Subscribing here rather than at start is what lets the list include signals fired while
    // other components start, such as "level started".
    void Inject(engine::Resolver& resolver) override {
        engine::SignalBus& scene = resolver.signalBus();
        using S = CombatSignals;
        scene.Subscribe<S::LevelStarted>([this] { Note("level started"); });
        scene.Subscribe<S::WaveSpawned>([this] { Note("wave spawned"); });
        scene.Subscribe<S::OpenInventory>([this] { Note("open inventory"); });
        // The number is written as it comes in the signal, and the suffix marks the final wave:
        // the end of wave 3 of 3 reads "wave completed 3 last", that of wave 1 just "wave
        // completed 1".
        scene.Subscribe<S::WaveCompleted>([this](const S::WaveCompleted& s) {
            Note("wave completed " + std::to_string(s.WaveNumber) + (s.IsLastWave ? " last" : ""));
        });
        scene.Subscribe<S::SkillPointReached>([this](const S::SkillPointReached& s) {
            Note("skill point " + std::to_string(s.Current) + "/" + std::to_string(s.Total));
        });
        scene.Subscribe<S::LevelCompleted>([this] { Note("level completed"); });
        scene.Subscribe<S::PlayerDied>([this] { Note("player died"); });
        scene.Subscribe<S::LevelFailed>([this] { Note("level failed"); });
        scene.Subscribe<S::OfferRevive>([this] { Note("offer revive"); });
        scene.Subscribe<S::ActivateReviveStarted>([this] { Note("revive started"); });
        scene.Subscribe<S::EndCombat>([this] { Note("end combat"); });
        // Kept so that the fixture can fire and subscribe on this battle's bus without searching
        // the scene for its context.
        bus = &scene;
    }
    void Note(const std::string& line) {
        if (notes) notes->push_back(line);
    }
    engine::SignalBus* bus = nullptr;
};

// One world "W0" of levels with `waves` empty waves each (an empty wave ends a frame after it
// starts), three chests per level and a completion reward list.
struct Assets {
    // Deques, because adding at the end of a deque leaves references to earlier elements valid.
    // Levels, worlds, the loader and the fixture all hold pointers into these containers, and a
    // vector would break them when it grows.
    std::deque<WorldSetting> worlds;
    std::deque<LevelSetting> levels;
    std::deque<LevelWaveData> waveData;
    std::deque<LevelEconomy> economies;
    std::deque<ResourceData> resources;
    std::deque<ItemRarity> rarities;

    // The id is the count after the new entry is added, so ids start at 1 and follow the order of
    // creation: the fixture's Silver gets 1, Gold 2, Gems 3 and Keys 4. The rarity may stay null,
    // as it does for Silver.
    ResourceData& Resource(const std::string& name, const ItemRarity* rarity = nullptr) {
        ResourceData& resource = resources.emplace_back();
        resource.name = name;
        resource.resourceId = static_cast<int>(resources.size());
        resource.rarity = rarity;
        return resource;
    }
    // Builds the level with its own wave data and economy, named after it: "W0L0" gets "W0L0Waves"
    // and "W0L0Economy". The returned reference stays valid, so a test can go on to set wave
    // powers, rewards or spawn delays before the battle is loaded.
    LevelSetting& Level(const std::string& name, int waves, int chests = 3) {
        LevelSetting& level = levels.emplace_back();
        level.name = name;
        LevelWaveData& data = waveData.emplace_back();
        data.name = name + "Waves";
        data.waveProgressor.progressionPoints = 6;
        for (int i = 0; i < waves; ++i) {
            Wave wave;
            // Wave numbers count from 1 while the list index counts from 0, so three waves are
            // numbered 1, 2 and 3.
            wave.waveNumber = i + 1;
            wave.wavePower = 0.0f;
            data.waves.push_back(wave);
        }
        level.levelWaveData = &data;
        level.chestRewards.resize(static_cast<std::size_t>(chests));
        LevelEconomy& economy = economies.emplace_back();
        economy.name = name + "Economy";
        level.levelEconomy = &economy;
        return level;
    }
    // Holds the level pointers without owning them. The levels have to outlive the world, which
    // those made by this same struct do.
    WorldSetting& World(const std::string& name, std::vector<LevelSetting*> levelList) {
        WorldSetting& world = worlds.emplace_back();
        world.name = name;
        world.worldName = name;
        world.levelSettingList = std::move(levelList);
        return world;
    }
};

// The project object (loader, transition, time, dialogs) and a battle scene "Game" and a menu
// scene "MenuOnly" wired by their real installers.
class LevelRunFixture : public ::testing::Test {
protected:
    LevelRunFixture() {
        // The default store is shared by the whole process, so it is emptied before and after each
        // test; otherwise progress saved by one test would decide where the next one starts. The
        // fixed seed makes the random draws repeat from run to run.
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(4242u);
        common = &assets.rarities.emplace_back();
        common->name = "Common";
        rare = &assets.rarities.emplace_back();
        rare->name = "Rare";
        silver = &assets.Resource("Silver");
        gold = &assets.Resource("Gold", common);
        gems = &assets.Resource("Gems", rare);
        hidden = &assets.Resource("Keys", common);
        damageStat.name = "Damage";
        damageStat.defaultValue = 20.0f;
        damageStat.currentValue = 20.0f;
    }
    ~LevelRunFixture() override {
        // The application has to go first. It is declared ahead of the storage, haptics,
        // installers and stat, so plain member destruction would free those while scene objects
        // still point to them. A derived fixture's members are already gone by now, so one whose
        // members the scene uses must reset the application in its own destructor.
        app.reset();
        engine::SaveStore::ResetDefault();
    }

    // Starts the application with the worlds; the store is kept.
    void Boot() {
        // Ends the running application before the next one is created, so two never exist side by
        // side, and a second call acts like a restart of the game with its saved data intact.
        app.reset();
        app = std::make_unique<engine::Application>();
        app->SetFrameStep(kStep);
        haptics.emplace(&storage);
        // The member is set when Create returns, and inside the callback the same name means the
        // parameter. The bus helper, which reads the member, can therefore be used only after this
        // statement.
        project =
            &engine::ProjectContext::Create(app->scenes(), [this](engine::ProjectContext& project) {
                engine::SceneObject& root = project.sceneObject();
                // The function is just stored at this point. The components it binds from the
                // hierarchy are added further down in this callback.
                root.AddComponent<LambdaInstaller>().install = [this](engine::Context& c) {
                    c.Bind<GameLoader>().FromHierarchy();
                    c.Bind<TransitionView>().FromHierarchy();
                    c.Bind<TimeManager>().FromHierarchy();
                    c.Bind<ConfirmationView>().FromHierarchy();
                    c.Bind<SettingView>().FromHierarchy();
                    c.Bind<StorageManager>().FromInstance(&storage);
                    c.DeclareSignal<GameSignals::LevelStartedSignal>();
                    c.DeclareSignal<GameSignals::LevelCompletedSignal>();
                    c.DeclareSignal<GameSignals::LevelFailedSignal>();
                };
                loader = &root.AddComponent<GameLoader>();
                // The loader gets the worlds that exist at this moment. A world added to the
                // assets later is not seen until the next boot.
                for (WorldSetting& world : assets.worlds) loader->worldSettings.push_back(&world);
                timeManager = &root.CreateChild("Time").AddComponent<TimeManager>();
                engine::SceneObject& holder = root.CreateChild("Transition");
                auto& transition = holder.AddComponent<TransitionView>();
                engine::SceneObject& cover = holder.CreateChild("Cover");
                engine::SceneObject& mask = cover.CreateChild("Mask");
                transition.transitionParent = cover;
                transition.transitionMask = mask.AddComponent<engine::RectTransform>();
                transition.toScale = 5.0f;
                engine::SceneObject& canvas = root.CreateChild("Canvas");
                canvas.AddComponent<engine::RectTransform>();
                canvas.AddComponent<engine::Canvas>();
                UIView& dialog = viewtest::AddPanel(canvas, "Confirmation");
                dialog.hideAtStart = true;
                confirmation = &dialog.sceneObject().AddComponent<ConfirmationView>();
                confirmation->view = &dialog;
                confirmation->positiveButton = yes =
                    &viewtest::AddButton(dialog.sceneObject(), "Yes");
                confirmation->negativeButton = no =
                    &viewtest::AddButton(dialog.sceneObject(), "No");
                confirmation->titleText = &viewtest::AddLabel(dialog.sceneObject(), "Title");
                confirmation->messageText = &viewtest::AddLabel(dialog.sceneObject(), "Message");
                UIView& settingsPanel = viewtest::AddPanel(canvas, "Settings");
                settingsPanel.hideAtStart = true;
                settings = &settingsPanel.sceneObject().AddComponent<SettingView>();
                settings->view = &settingsPanel;
            });
        RegisterScenes();
        // These subscriptions belong to the project context made above, so they are repeated on
        // each boot. They write to the same list as the battle's recorder, and that list is not
        // cleared here.
        bus().Subscribe<GameSignals::LevelStartedSignal>(
            [this](const GameSignals::LevelStartedSignal& s) {
                Note("game level started " + std::to_string(s.Level));
            });
        bus().Subscribe<GameSignals::LevelCompletedSignal>(
            [this](const GameSignals::LevelCompletedSignal& s) {
                Note("game level completed " + std::to_string(s.Level));
            });
        bus().Subscribe<GameSignals::LevelFailedSignal>(
            [this](const GameSignals::LevelFailedSignal& s) {
                Note("game level failed " + std::to_string(s.Level));
            });
    }

    // Registers builders that run on each load, so going back into the battle builds new objects
    // and overwrites the pointers of the previous ones. Values such as the base's health and the
    // extra build step are read at load time and must be set before it.
    void RegisterScenes() {
        app->scenes().Register("Game", [this](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [this](engine::SceneContext& context) {
                context.installers = {&combat};
                context.sceneObject().AddComponent<LambdaInstaller>().install =
                    [this](engine::Context& c) {
                        test_support::SceneServices::Bind(c, *haptics, nullptr);
                        test_support::SceneServices::BindPopups(c, kTextPopup, kImagePopup);
                    };
            });
            engine::SceneObject& services = scene.CreateObject("Services");
            services.AddComponent<SoundManager>();
            services.AddComponent<FloatingImageTextSpawner>();
            recorder = &services.AddComponent<SignalRecorder>();
            recorder->notes = &notes;
            auto& stats = services.AddComponent<StatsHolder>();
            // The stat belongs to the fixture, not to the scene, so a raise that a battle failed
            // to take back would still be there in the next one.
            stats.stats = {&damageStat};
            wallet = &services.AddComponent<PlayerResource>();
            wallet->possibleResources = {silver, gold, gems, hidden};
            converter = &services.AddComponent<ConvertibleResources>();
            auto& items = services.AddComponent<BagItemsManager>();
            items.isInLevel = true;
            spawner = &services.AddComponent<WaveSpawner>();
            spawner->keepOverridenWave = false;
            level = &services.AddComponent<LevelManager>();
            level->damageStats = engine::Ref<StatsHolder>(stats);
            level->silverCoin = silver;
            // Limits which rewards a lost level pays out. With 10 common Gold and 4 rare Gems, a
            // loss in wave 2 of 3 is expected to give 6 Gold and no Gems.
            level->rewardRarities = {common};
            rewards = &services.AddComponent<RewardManager>();
            auto& saver = services.AddComponent<RewardManagerSaver>();
            // The menu's saver uses the same key, which is how progress recorded in the battle
            // reaches the menu and comes back.
            saver.key = "LevelProgress";
            saver.rewardManager = rewards;
            engine::SceneObject& baseObject = scene.CreateObject("Base");
            base = &baseObject.AddComponent<PlayerHealth>();
            base->startingHealth = baseHealth;
            // Runs last, when the pointers set above are already valid, so the extra step can
            // adjust the spawner or add installers to the scene's context.
            if (buildBattle) buildBattle(scene);
        });
        app->scenes().Register("MenuOnly", [this](engine::Scene& scene) {
            engine::SceneContext::Create(
                scene, [this](engine::SceneContext& context) { context.installers = {&menu}; });
            engine::SceneObject& services = scene.CreateObject("Menu");
            services.AddComponent<PlayerResource>();
            services.AddComponent<ConvertibleResources>();
            services.AddComponent<BagItemsManager>();
            menuRewards = &services.AddComponent<RewardManager>();
            auto& saver = services.AddComponent<RewardManagerSaver>();
            saver.key = "LevelProgress";
            saver.rewardManager = menuRewards;
            services.AddComponent<MenuManager>();
            menuLoads++;
        });
    }

    // Loads a scene directly (no transition) and runs its first frame.
    void Load(const std::string& name) {
        app->scenes().LoadSceneAsync(name);
        app->Step(kStep);
    }
    // Boots and starts the battle; the log of the start is kept.
    void StartBattle() {
        Boot();
        Load("Game");
    }
    engine::SignalBus& bus() { return project->context().signalBus(); }
    // Usable only while a battle scene is loaded, since the recorder is part of that scene.
    engine::SignalBus& SceneBus() { return *recorder->bus; }
    // Subscribes to a signal on the bus of the scene now active.
    template <class S, class F>
    void SceneBusOf(F&& handler) {
        // Finds the bus through the scene's context instead of the recorder, so it also works in
        // the menu scene, which has none. The active scene must hold a context, because the first
        // one found is used unchecked.
        std::vector<engine::SceneContext*> contexts;
        app->scenes().activeScene()->FindComponents(contexts, true);
        contexts.front()->context().signalBus().Subscribe<S>(std::forward<F>(handler));
    }
    void Note(const std::string& line) { notes.push_back(line); }
    void Run(float seconds) {
        // Rounds to the nearest whole step: 1.25 s gives 5 steps, while 0.1 s gives none at all.
        // The count does not depend on the time scale, so frames keep running while the game is
        // paused.
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i) app->Step(kStep);
    }
    // Stands in for the player confirming the board. The wave does not spawn at once but 1.5 s
    // later, so a test has to run time on before looking for enemies.
    void Fight() { SceneBus().Fire(CombatSignals::InventoryModificationCompleted{}); }
    float Amount(const ResourceData* resource) const { return wallet->GetResourceAmount(resource); }
    std::vector<std::string> Problems() const { return log.Lines(engine::LogLevel::Warning); }

    engine::CapturingLogSink log;
    Assets assets;
    std::unique_ptr<engine::Application> app;
    StorageManager storage;
    // Made with each application: its haptics belong to the running one.
    std::optional<HapticManager> haptics;
    CombatInstaller combat;
    MainMenuInstaller menu;
    Stat damageStat;
    float baseHealth = 100.0f;
    std::function<void(engine::Scene&)> buildBattle;

    ItemRarity* common = nullptr;
    ItemRarity* rare = nullptr;
    ResourceData* silver = nullptr;
    ResourceData* gold = nullptr;
    ResourceData* gems = nullptr;
    ResourceData* hidden = nullptr;

    // The pointers from here down to the recorder own nothing. They are null until the boot or
    // scene load that sets them, and those into a scene are good only as long as that scene is.
    engine::ProjectContext* project = nullptr;
    GameLoader* loader = nullptr;
    TimeManager* timeManager = nullptr;
    ConfirmationView* confirmation = nullptr;
    engine::Button* yes = nullptr;
    engine::Button* no = nullptr;
    SettingView* settings = nullptr;
    PlayerResource* wallet = nullptr;
    ConvertibleResources* converter = nullptr;
    WaveSpawner* spawner = nullptr;
    LevelManager* level = nullptr;
    RewardManager* rewards = nullptr;
    RewardManager* menuRewards = nullptr;
    PlayerHealth* base = nullptr;
    SignalRecorder* recorder = nullptr;
    int menuLoads = 0;
    std::vector<std::string> notes;
};

}  // namespace levelrun
