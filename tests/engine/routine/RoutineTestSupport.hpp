#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/routine/RoutineRunner.hpp"

namespace routine_test {

// Lines of "what@frame", so every assertion pins the frame something happened in.
using Trace = std::vector<std::string>;

inline std::string At(const std::string& what) {
    return what + "@" + std::to_string(engine::Time::frameCount());
}

// Records when the coroutine frame that holds it is destroyed.
class FrameGuard {
public:
    FrameGuard(Trace& trace, std::string name) : _trace(&trace), _name(std::move(name)) {}
    FrameGuard(FrameGuard&& other) noexcept
        : _trace(std::exchange(other._trace, nullptr)), _name(std::move(other._name)) {}
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    FrameGuard& operator=(FrameGuard&&) = delete;
    ~FrameGuard() {
        if (_trace) _trace->push_back(At(_name + " gone"));
    }

private:
    Trace* _trace;
    std::string _name;
};

// A component whose per-frame hooks the test sets.
class Hooks : public engine::Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void OnUpdate() override {
        if (onUpdate) onUpdate();
    }
    void OnLateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

// One application per test, stepped by 0.1 s. The trace is declared before the application so
// that frames destroyed at shutdown can still write to it.
class RoutineFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.1f;

    engine::SceneObject& NewObject(const std::string& name) {
        return app.scenes().persistentScene().CreateObject(name);
    }
    Hooks& NewOwner(const std::string& name) { return NewObject(name).AddComponent<Hooks>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app.Step(kStep);
    }
    engine::RoutineRunner& runner() { return app.GetSystem<engine::RoutineRunner>(); }
    int errors() const { return log.Count(engine::LogLevel::Error); }

    Trace trace;
    engine::CapturingLogSink log;
    engine::Application app;
};

}  // namespace routine_test
