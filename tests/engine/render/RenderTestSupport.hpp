#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace render_test {

// Runs a callable in its per-frame update, so a test can act in the middle of a frame.
struct UpdateHook : engine::Component {
    std::function<void()> onUpdate;
    void OnUpdate() override {
        if (onUpdate) onUpdate();
    }
};

// One application per test; time advances only through app.Step.
class RenderTest : public ::testing::Test {
protected:
    engine::SceneObject& NewObject(const std::string& name = "object") {
        return app.scenes().persistentScene().CreateObject(name);
    }
    // An object that wakes only when activated, so its editor-set fields can be filled first.
    engine::SceneObject& NewInactiveObject(const std::string& name = "object") {
        engine::SceneObject& object = NewObject(name);
        object.SetActive(false);
        return object;
    }

    engine::CapturingLogSink log;
    engine::Application app;
};

}  // namespace render_test
