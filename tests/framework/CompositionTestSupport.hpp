#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/composition/GlobalInstaller.hpp"
#include "framework/composition/HapticInstaller.hpp"
#include "framework/composition/QuarnelLiteInstaller.hpp"
#include "framework/scenes/GameSettings.hpp"

namespace composition_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Resolves one T when injected.
template <class T>
class Wants : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override { got = resolver.Resolve<T>(); }
    T* got = nullptr;
};

// Keeps the context that injected it.
class ContextProbe : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override { context = &resolver.context(); }
    engine::Context* context = nullptr;
};

// One application per test, the log captured, an empty default save store.
class FrameworkFixture : public ::testing::Test {
protected:
    FrameworkFixture() { engine::SaveStore::ResetDefault(); }
    ~FrameworkFixture() override { engine::SaveStore::ResetDefault(); }

    // The project-wide context with its three installers; `build` adds objects under the
    // project's object before it wakes.
    engine::ProjectContext& BootProject(std::function<void(engine::SceneObject&)> build = {}) {
        quarnel.gameSettings = &settings;
        return engine::ProjectContext::Create(app.scenes(), [&](engine::ProjectContext& project) {
            project.installers = {&quarnel, &haptic, &global};
            if (build) build(project.sceneObject());
        });
    }

    // Registers a scene whose context runs `installers`, and runs the frame that loads it.
    engine::Scene& LoadScene(const std::string& name, std::vector<engine::Installer*> installers,
                             std::function<void(engine::Scene&)> build = {}) {
        app.scenes().Register(name, [installers, build](engine::Scene& scene) {
            engine::SceneContext::Create(
                scene, [&](engine::SceneContext& context) { context.installers = installers; });
            if (build) build(scene);
        });
        app.scenes().LoadSceneAsync(name);
        app.Step(kFrame);
        return *app.scenes().activeScene();
    }

    // Warnings and errors.
    std::vector<std::string> Problems() const { return log.Lines(engine::LogLevel::Warning); }

    engine::CapturingLogSink log;  // made first, so it sees the application's shutdown too
    engine::Application app;
    GameSettings settings;
    QuarnelLiteInstaller quarnel;
    HapticInstaller haptic;
    GlobalInstaller global;
};

}  // namespace composition_test
