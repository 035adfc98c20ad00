#pragma once

#include "engine/core/Component.hpp"

namespace Quarnel {

// The application's settings: 120 frames a second, a screen that never sleeps, and whether the
// scene takes touches (the tutorial's focus mask blocks it).
class GameManager : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 120;

    void OnCreate() override;

    bool SceneInputAllowed() const { return _sceneInputAllowed; }
    void AllowSceneInput(bool state) { _sceneInputAllowed = state; }

private:
    bool _sceneInputAllowed = true;
};

}  // namespace Quarnel
