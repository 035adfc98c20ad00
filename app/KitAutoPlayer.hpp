#pragma once

#include <string>
#include <vector>

#include "app/TouchDriver.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class Application;
class SceneObject;
class RectTransform;
}  // namespace engine
class TriggerBase;

// Plays the kit's sample course through the input layer: it presses in the joystick's area,
// drags toward the next station and re-aims the held finger as the character walks, lifts it
// inside the station and waits there until the station is satisfied.
class KitAutoPlayer {
public:
    // `stationBudgetSeconds`: game seconds a station may take before the run gives up on it.
    KitAutoPlayer(engine::Application& app, float stationBudgetSeconds);

    // Decides and feeds this frame's touch; call before every application step.
    void BeforeFrame(float frameSeconds);

    bool finished() const { return _next >= static_cast<int>(_stations.size()) && _found; }
    bool failed() const { return !_failure.empty(); }
    const std::string& failure() const { return _failure; }

private:
    struct Station {
        std::string name;
        engine::Ref<engine::SceneObject> object;
        engine::Ref<TriggerBase> zone;
        bool satisfied = false;
        engine::ScopedConnection connection;
    };

    bool Find();

    engine::Application* _app;
    float _budget;
    TouchDriver _touch;
    std::vector<Station> _stations;
    engine::Ref<engine::SceneObject> _player;
    engine::Ref<engine::RectTransform> _joystick;
    bool _found = false;
    int _next = 0;
    float _spent = 0.0f;
    bool _arrived = false;
    std::string _failure;
};
