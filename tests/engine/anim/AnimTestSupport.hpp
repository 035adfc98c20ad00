#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace anim_test {

// Runs a callable in its per-frame update, so a test can act in the middle of a frame.
struct UpdateHook : engine::Component {
    std::function<void()> onUpdate;
    void OnUpdate() override {
        if (onUpdate) onUpdate();
    }
};

// One application per test; time advances only through app.Step.
class AnimTest : public ::testing::Test {
protected:
    engine::SceneObject& NewObject(const std::string& name = "figure") {
        return app.scenes().persistentScene().CreateObject(name);
    }
    // Runs `action` once, in the update of the next frame.
    void DuringNextFrame(std::function<void()> action, float step = 0.1f) {
        if (!_hook) _hook = &NewObject("hook").AddComponent<UpdateHook>();
        _hook->onUpdate = [this, action] {
            const std::function<void()> run = action;  // outlives the hook's own copy
            _hook->onUpdate = nullptr;
            run();
        };
        app.Step(step);
    }

    engine::CapturingLogSink log;
    engine::Application app;

private:
    UpdateHook* _hook = nullptr;
};

}  // namespace anim_test
