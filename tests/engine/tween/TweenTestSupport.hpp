#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenRunner.hpp"
#include "tests/engine/math/MathTestSupport.hpp"

namespace tween_test {

// A component that counts what is done to it.
struct Probe : engine::Component {
    int pings = 0;
    void Ping() { ++pings; }
};

// One application per test; time advances only through app.Step.
class TweenTest : public ::testing::Test {
protected:
    engine::SceneObject& NewObject(const std::string& name = "object") {
        return app.scenes().persistentScene().CreateObject(name);
    }

    // A linear float tween from `value`'s current contents to `end`.
    static engine::TweenHandle FloatTween(float& value, float end, float duration) {
        return engine::Tween::To<float>([&value] { return value; },
                                        [&value](float v) { value = v; }, end, duration)
            .SetEase(engine::Ease::Linear);
    }

    // Steps `count` frames of `seconds`, recording `value` after each.
    std::vector<float> Run(const float& value, int count, float seconds) {
        std::vector<float> seen;
        for (int i = 0; i < count; ++i) {
            app.Step(seconds);
            seen.push_back(value);
        }
        return seen;
    }

    engine::TweenRunner& runner() { return app.GetSystem<engine::TweenRunner>(); }

    engine::Application app;
    std::vector<std::string> events;
};

}  // namespace tween_test
