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
#include "engine/di/ObjectContext.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/di/SceneContext.hpp"

namespace di_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// What the test components and services did, in order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A data-asset installer whose bindings a test writes inline.
class FunctionInstaller : public engine::Installer {
public:
    FunctionInstaller() = default;
    explicit FunctionInstaller(std::function<void(engine::Context&)> install)
        : install(std::move(install)) {}
    void InstallBindings(engine::Context& context) override {
        ++runs;
        if (install) install(context);
    }
    std::function<void(engine::Context&)> install;
    int runs = 0;
};

// The same as a scene-object installer.
class FunctionComponentInstaller : public engine::ComponentInstaller {
public:
    void InstallBindings(engine::Context& context) override {
        ++runs;
        if (install) install(context);
    }
    std::function<void(engine::Context&)> install;
    int runs = 0;
};

// Resolves one T when injected.
template <class T>
class Wants : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override {
        got = resolver.Resolve<T>();
        ++injections;
    }
    T* got = nullptr;
    int injections = 0;
};

// One application per test, with the log captured.
class DiFixture : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    void TearDown() override { Journal().clear(); }

    // Registers a scene and runs the frame that loads it.
    engine::Scene& Load(const std::string& name, engine::SceneManager::SceneBuilder builder) {
        app.scenes().Register(name, std::move(builder));
        app.scenes().LoadSceneAsync(name);
        app.Step(kFrame);
        return *app.scenes().activeScene();
    }
    // A scene with a SceneContext running `install`, plus whatever `build` adds.
    engine::Scene& LoadWithContext(const std::string& name,
                                   std::function<void(engine::Context&)> install,
                                   std::function<void(engine::Scene&)> build = {}) {
        return Load(name, [install = std::move(install),
                           build = std::move(build)](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [&](engine::SceneContext& context) {
                auto& installer = context.sceneObject().AddComponent<FunctionComponentInstaller>();
                installer.install = install;
            });
            if (build) build(scene);
        });
    }
    std::vector<std::string> Errors() const { return log.Lines(engine::LogLevel::Error); }

    engine::CapturingLogSink log;  // made first, so it sees the application's shutdown too
    engine::Application app;
};

}  // namespace di_test
