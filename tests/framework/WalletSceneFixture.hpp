#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/save/SaveStore.hpp"

namespace wallet_test {

// An exact binary fraction, so timers count down without rounding.
inline constexpr float kStep = 0.25f;
inline constexpr std::uint32_t kSeed = 20240611u;

// A scene installer whose bindings a test writes inline.
class InlineInstaller : public engine::ComponentInstaller {
public:
    std::function<void(engine::Context&)> install;
    void InstallBindings(engine::Context& context) override {
        if (install) install(context);
    }
};

// One application per test (closable, for the quit path), a clean default store, a seeded
// random stream and the log captured.
class WalletSceneFixture : public ::testing::Test {
protected:
    WalletSceneFixture() {
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(kSeed);
        app->SetFrameStep(kStep);
    }
    ~WalletSceneFixture() override { engine::SaveStore::ResetDefault(); }

    // Registers a scene with a SceneContext running `install`, plus what `build` adds.
    void Register(const std::string& name, std::function<void(engine::Context&)> install,
                  std::function<void(engine::Scene&)> build) {
        app->scenes().Register(
            name, [install = std::move(install), build = std::move(build)](engine::Scene& scene) {
                engine::SceneContext::Create(scene, [&](engine::SceneContext& context) {
                    context.sceneObject().AddComponent<InlineInstaller>().install = install;
                });
                if (build) build(scene);
            });
    }
    // Runs the frame in which the scene loads and starts.
    engine::Scene& Load(const std::string& name) {
        app->scenes().LoadSceneAsync(name);
        app->Step(kStep);
        return *app->scenes().activeScene();
    }
    engine::Scene& RegisterAndLoad(const std::string& name,
                                   std::function<void(engine::Context&)> install,
                                   std::function<void(engine::Scene&)> build) {
        Register(name, std::move(install), std::move(build));
        return Load(name);
    }
    void CloseApplication() { app.reset(); }

    engine::SaveStore& store() { return engine::SaveStore::Default(); }

    engine::CapturingLogSink log;  // made first, so it sees the application's end too
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
};

}  // namespace wallet_test
