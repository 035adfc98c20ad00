/*
 * Gives tests a loaded scene with its services bound and a running record of the level signals
 * fired in it. LoadDemo registers the bindings and the builder, loads the scene and steps one
 * frame; the recorder, added first, writes to the fixture's `events`. That list, the storage and
 * the haptics belong to the fixture and last through a reload, while the scene's objects are built
 * anew. Time scale, input and layers are global, so the destructor puts them back for the next
 * test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/utilities/UIUtils.hpp"
#include "tests/framework/WalletSceneFixture.hpp"

namespace demo_test {

// An exact binary fraction, so timers land on frames.
inline constexpr float kStep = 1.0f / 64.0f;

// Notes every level signal fired on its scene's bus, from the moment it is created (the first
// object of the scene, so it hears what the others fire as they are made).
class SignalRecorder : public engine::Component {
public:
    // Not owned; the list must outlive the scene. While this is null, signals are heard but not
    // noted.
    std::vector<std::string>* events = nullptr;

    // Injection has to come before OnCreate, which uses the bus without a null test.
    void Inject(engine::Resolver& resolver) override { _bus = &resolver.signalBus(); }
    void OnCreate() override {
        using S = GameSignals;
        engine::SignalBus& b = *_bus;
        _c += b.Connect<S::LevelStartedSignal>(
            [this](const S::LevelStartedSignal& s) { Note("LevelStarted", s.Level); });
        _c += b.Connect<S::LevelCompletedSignal>(
            [this](const S::LevelCompletedSignal& s) { Note("LevelCompleted", s.Level); });
        _c += b.Connect<S::LevelFailedSignal>(
            [this](const S::LevelFailedSignal& s) { Note("LevelFailed", s.Level); });
        _c += b.Connect<S::LevelLoadedSignal>([this] { Add("LevelLoaded"); });
        _c += b.Connect<S::LevelLoadSameSignal>([this] { Add("LevelLoadSame"); });
        _c += b.Connect<S::LevelLoadNextSignal>([this] { Add("LevelLoadNext"); });
        _c += b.Connect<S::SettingsOpenedSignal>([this] { Add("SettingsOpened"); });
        _c += b.Connect<S::PausedGameSignal>([this] { Add("PausedGame"); });
        _c += b.Connect<S::PlayedGameSignal>([this] { Add("PlayedGame"); });
        _c += b.Connect<S::ProgressUpdatedSignal>([this](const S::ProgressUpdatedSignal& s) {
            // Two decimals keep the lines easy to compare: a progress of 0.5 is noted as "Progress
            // 0.50". snprintf cuts longer text to fit the array.
            char text[32];
            std::snprintf(text, sizeof text, "Progress %.2f", static_cast<double>(s.Progress));
            Add(text);
        });
    }

private:
    void Add(std::string line) {
        if (events) events->push_back(std::move(line));
    }
    void Note(const char* what, int level) { Add(std::string(what) + " " + std::to_string(level)); }

    engine::SignalBus* _bus = nullptr;
    // The handlers capture `this`, so the connections are held here and end with the recorder. A
    // reload then leaves none of them calling a destroyed object.
    engine::ScopedConnections _c;
};

// A loaded scene "Demo" whose context binds the storage, haptics, the user-interface helpers and
// the wallet and declares the level signals; every level signal fired on its bus is noted, in
// order ("LevelStarted 3"). The test adds the rest in `build` (run again on every reload).
class DemoFixture : public wallet_test::WalletSceneFixture {
protected:
    DemoFixture() {
        // Timers and events are expected on exact frames, so the application's step is set to the
        // same value that the helpers below pass to Step.
        app->SetFrameStep(kStep);
        engine::Layers::Reset();
        engine::Input::ResetAll();
    }
    ~DemoFixture() override {
        // A test may end with the game paused; left at zero, the scale would stop scaled time in
        // the next test.
        engine::Time::SetTimeScale(1.0f);
        engine::Input::ResetAll();
        // Closed here rather than left to the base class, whose members go after this class's own:
        // the scene's objects still point at `storage`, `haptics` and `events`, which must exist
        // while they are torn down.
        CloseApplication();
        engine::Layers::Reset();
    }

    // `install` runs after the fixture's own bindings and `build` after the services and the
    // canvas exist, so both can rely on them; either may be empty. They are moved into the
    // closures because a reload calls them again after this function has returned.
    engine::Scene& LoadDemo(std::function<void(engine::Scene&)> build,
                            std::function<void(engine::Context&)> install = {}) {
        Register(
            "Demo",
            [this, install = std::move(install)](engine::Context& c) {
                c.Bind<StorageManager>().FromInstance(&storage);
                c.Bind<HapticManager>().FromInstance(&haptics);
                // These two are looked up among the scene's components, so the builder below has
                // to add them. The two above are the fixture's own objects, which is why saved
                // values survive a reload.
                c.Bind<UIUtils>().FromHierarchy();
                c.Bind<PlayerResource>().FromHierarchy();
                using S = GameSignals;
                // The ten signals declared here are the ten the recorder connects to; keep the two
                // lists in step.
                c.DeclareSignal<S::SettingsOpenedSignal>();
                c.DeclareSignal<S::LevelStartedSignal>();
                c.DeclareSignal<S::LevelCompletedSignal>();
                c.DeclareSignal<S::LevelLoadedSignal>();
                c.DeclareSignal<S::LevelFailedSignal>();
                c.DeclareSignal<S::LevelLoadSameSignal>();
                c.DeclareSignal<S::LevelLoadNextSignal>();
                c.DeclareSignal<S::ProgressUpdatedSignal>();
                c.DeclareSignal<S::PausedGameSignal>();
                c.DeclareSignal<S::PlayedGameSignal>();
                if (install) install(c);
            },
            [this, build = std::move(build)](engine::Scene& scene) {
                engine::SceneObject& services = scene.CreateObject("Services");
                services.AddComponent<SignalRecorder>().events = &events;
                // Set again on each build, so after a reload these pointers name the new scene's
                // objects. A copy that a test took earlier does not.
                utils = &services.AddComponent<UIUtils>();
                wallet = &services.AddComponent<PlayerResource>();
                services.AddComponent<engine::EventSystem>();
                canvas = &scene.CreateObject("Canvas");
                canvas->AddComponent<engine::Canvas>();
                canvas->AddComponent<engine::GraphicRaycaster>();
                if (build) build(scene);
            });
        app->scenes().LoadSceneAsync("Demo");
        app->Step(kStep);
        return scene();
    }

    // Runs the frame in which a reload asked for earlier completes.
    void FinishReload() { app->Step(kStep); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) app->Step(kStep);
    }
    // Whole frames of the given seconds.
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    engine::Scene& scene() { return *app->scenes().activeScene(); }
    // Looked up at each call because the active scene changes with a reload, so the reference
    // should not be kept across one. The cast counts on the scene's injector being a SceneContext.
    engine::SignalBus& bus() {
        auto* context = dynamic_cast<engine::SceneContext*>(scene().injector());
        return context->context().signalBus();
    }

    std::vector<std::string> events;
    StorageManager storage;
    // Takes the address of `storage`, so it is declared after it: storage is constructed first and
    // destroyed last.
    HapticManager haptics{&storage};
    UIUtils* utils = nullptr;
    PlayerResource* wallet = nullptr;
    engine::SceneObject* canvas = nullptr;
};

}  // namespace demo_test
