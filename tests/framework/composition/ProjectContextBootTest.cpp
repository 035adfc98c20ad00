/*
 * Checks what the project-wide context offers: which bindings and signals its installers list,
 * whether a scene can resolve the services, and how signals behave with and without subscribers.
 * The tests boot the project, in one case with components placed under its root, then load a scene
 * whose component resolves each service and compare the pointers with the objects that were
 * placed. Settings have to be changed before the boot, since services read them while they are set
 * up. Signals are fired on the project's bus or on a scene's bus, and the results are read from
 * subscriber counts and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/haptics/Haptics.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/GameManager.hpp"
#include "framework/scenes/LoadingView.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/scenes/TransitionView.hpp"
#include "framework/services/AnalyticsManager.hpp"
#include "framework/signals/GameSignals.hpp"
#include "tests/framework/CompositionTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;
using composition_test::Wants;
using engine::LogLevel;

// A scene component asking for everything the project-wide context gives.
class ProjectServicesUser : public engine::Component {
public:
    // The scene using this component has no installers of its own, so each service found here must
    // come from the project's bindings.
    void Inject(engine::Resolver& resolver) override {
        storage = resolver.Resolve<StorageManager>();
        analytics = resolver.Resolve<AnalyticsManager>();
        settings = resolver.Resolve<GameSettings>();
        gameManager = resolver.Resolve<Quarnel::GameManager>();
        timeManager = resolver.Resolve<TimeManager>();
        haptics = resolver.Resolve<HapticManager>();
        loader = resolver.Resolve<GameLoader>();
        transition = resolver.Resolve<TransitionView>();
        loading = resolver.Resolve<LoadingView>();
        // This is the bus of the resolver doing the injection, here the scene's and not the
        // project's.
        bus = &resolver.signalBus();
    }
    StorageManager* storage = nullptr;
    AnalyticsManager* analytics = nullptr;
    GameSettings* settings = nullptr;
    Quarnel::GameManager* gameManager = nullptr;
    TimeManager* timeManager = nullptr;
    HapticManager* haptics = nullptr;
    GameLoader* loader = nullptr;
    TransitionView* transition = nullptr;
    LoadingView* loading = nullptr;
    engine::SignalBus* bus = nullptr;
};

class ProjectContextBootTest : public FrameworkFixture {};

TEST_F(ProjectContextBootTest, TheProjectInstallersBindAndDeclareInTheirOrder) {
    // Order counts as well as content, so a binding added, dropped or moved in an installer has to
    // be changed here too. No signal line ends in "optional", which is why each one logs when
    // nobody listens.
    EXPECT_EQ(quarnel.Bindings().Describe(), (std::vector<std::string>{
                                                 "AnalyticsManager: new + interfaces",
                                                 "StorageManager: new + interfaces",
                                                 "GameSettings: instance",
                                                 "Quarnel::GameManager: hierarchy",
                                                 "signal GameSignals::SettingsOpenedSignal",
                                                 "signal GameSignals::LevelStartedSignal",
                                                 "signal GameSignals::LevelCompletedSignal",
                                                 "signal GameSignals::LevelLoadedSignal",
                                                 "signal GameSignals::LevelFailedSignal",
                                                 "signal GameSignals::LevelLoadSameSignal",
                                                 "signal GameSignals::LevelLoadNextSignal",
                                                 "signal GameSignals::ProgressUpdatedSignal",
                                                 "signal GameSignals::PausedGameSignal",
                                                 "signal GameSignals::PlayedGameSignal",
                                             }));
    EXPECT_EQ(haptic.Bindings().Describe(), (std::vector<std::string>{"HapticManager: new"}));
    // Hierarchy entries are looked up among existing objects and not created, so a component has
    // to be placed under the project root before a scene can receive it.
    EXPECT_EQ(
        global.Bindings().Describe(),
        (std::vector<std::string>{
            "GameLoader: hierarchy", "ConfirmationView: hierarchy", "CelebrationView: hierarchy",
            "RvConfirmationView: hierarchy", "SettingView: hierarchy", "TransitionView: hierarchy",
            "LoadingView: hierarchy", "ToolTipsView: hierarchy", "UICamera: hierarchy",
            "TimeManager: hierarchy", "AdsManager: hierarchy", "InformationView: hierarchy"}));
}

TEST_F(ProjectContextBootTest, EveryProjectServiceReachesTheScenesAndTheAppSettingsAreApplied) {
    // Set before the boot, because the analytics service subscribes to signals during its
    // initialisation only when this is on.
    settings.moduleSettings.useAnalytics = true;
    Quarnel::GameManager* gameManager = nullptr;
    TimeManager* timeManager = nullptr;
    GameLoader* loader = nullptr;
    TransitionView* transition = nullptr;
    LoadingView* loading = nullptr;
    // The callback fills the project's root. Only the components compared below are added; the
    // other hierarchy bindings stay without an object, and the boot still reports no problem.
    engine::ProjectContext& project = BootProject([&](engine::SceneObject& root) {
        gameManager = &root.AddComponent<Quarnel::GameManager>();
        loader = &root.AddComponent<GameLoader>();
        engine::SceneObject& views = root.CreateChild("Views");
        // The views sit in a switched-off child, so the lookup has to reach inactive objects.
        views.SetActive(false);
        transition = &views.AddComponent<TransitionView>();
        loading = &views.AddComponent<LoadingView>();
        // Inactive when the game starts: still found.
        engine::SceneObject& managers = root.CreateChild("Managers");
        managers.SetActive(false);
        timeManager = &managers.AddComponent<TimeManager>();
    });
    // The frame rate and the sleep setting are in place right after the boot, before any scene is
    // loaded.
    EXPECT_EQ(app.targetFrameRate(), 120);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    EXPECT_TRUE(gameManager->SceneInputAllowed());
    // Analytics was initialised after injection: it listens to the three level signals.
    engine::SignalBus& bus = project.context().signalBus();
    // Exactly one subscriber for each signal also shows that the initialisation did not run twice.
    EXPECT_EQ(bus.SubscriberCount<GameSignals::LevelStartedSignal>(), 1);
    EXPECT_EQ(bus.SubscriberCount<GameSignals::LevelCompletedSignal>(), 1);
    EXPECT_EQ(bus.SubscriberCount<GameSignals::LevelFailedSignal>(), 1);
    // This signal is declared as well but has no subscriber: analytics picks its signals and does
    // not take them all.
    EXPECT_EQ(bus.SubscriberCount<GameSignals::PausedGameSignal>(), 0);

    ProjectServicesUser* user = nullptr;
    // The empty installer list leaves the scene with nothing of its own to offer, so resolving has
    // to go on to the project.
    LoadScene("Menu", {}, [&](engine::Scene& scene) {
        user = &scene.CreateObject("User").AddComponent<ProjectServicesUser>();
    });
    ASSERT_NE(user->storage, nullptr);
    ASSERT_NE(user->analytics, nullptr);
    // An instance binding hands out the very object it was given, so the address is that of the
    // fixture's settings and not of a copy.
    EXPECT_EQ(user->settings, &settings);
    EXPECT_EQ(user->gameManager, gameManager);
    EXPECT_EQ(user->timeManager, timeManager);
    EXPECT_EQ(user->loader, loader);
    EXPECT_EQ(user->transition, transition);
    EXPECT_EQ(user->loading, loading);
    ASSERT_NE(user->haptics, nullptr);
    // The project and the scene give the same store, so a switch changed through one is seen
    // through the other.
    EXPECT_EQ(project.context().Resolve<StorageManager>(), user->storage);
    EXPECT_EQ(Problems(), std::vector<std::string>{});

    // The haptic manager was made with the store: it follows its switch, and it has set the
    // device's fallback to the selection pattern.
    engine::Haptics& device = *engine::Haptics::Current();
    EXPECT_EQ(device.fallbackPattern(), engine::HapticPattern::Selection);
    // The first call comes while the switch is off and must leave no trace; only the second one is
    // played, so the list holds a single pattern.
    user->storage->SetIsHapticOn(false);
    user->haptics->HapticSelection();
    user->storage->SetIsHapticOn(true);
    user->haptics->HapticSelection();
    EXPECT_EQ(device.played(),
              (std::vector<engine::HapticPattern>{engine::HapticPattern::Selection}));

    // Scene signals reach the project's subscribers through the scene's bus.
    user->bus->Fire(GameSignals::LevelStartedSignal{7});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Sending level start of level 7"));
}

TEST_F(ProjectContextBootTest, GameSignalsAreDeclaredWithoutTheOptionalFlag) {
    engine::ProjectContext& project = BootProject();
    engine::SignalBus& bus = project.context().signalBus();
    // Without this, messages from the boot would be counted among the lines read below.
    log.Clear();
    // Each of the ten declared signals is fired once. A signal marked optional would leave no
    // line, so ten lines for ten fires show that none carries the flag.
    bus.Fire(GameSignals::SettingsOpenedSignal{});
    bus.Fire(GameSignals::LevelLoadedSignal{});
    bus.Fire(GameSignals::LevelStartedSignal{1});
    bus.Fire(GameSignals::LevelCompletedSignal{1});
    bus.Fire(GameSignals::LevelFailedSignal{1});
    bus.Fire(GameSignals::LevelLoadSameSignal{});
    bus.Fire(GameSignals::LevelLoadNextSignal{});
    bus.Fire(GameSignals::ProgressUpdatedSignal{0.5f});
    bus.Fire(GameSignals::PausedGameSignal{1});
    bus.Fire(GameSignals::PlayedGameSignal{1});
    // Analytics is off, so nobody listens: each fire gets the bus's default response, a Debug
    // line, and nothing reaches Info or above.
    EXPECT_TRUE(log.Lines(LogLevel::Info).empty());
    const std::vector<std::string> lines = log.Lines(LogLevel::Debug);
    ASSERT_EQ(lines.size(), 10u);
    // Lines come in the order of firing, so checking the first and the last by name pins both ends
    // of the list.
    EXPECT_EQ(lines[0], "Signal 'GameSignals::SettingsOpenedSignal' fired with no subscriber.");
    EXPECT_EQ(lines[9], "Signal 'GameSignals::PlayedGameSignal' fired with no subscriber.");
}

}  // namespace
