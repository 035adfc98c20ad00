#pragma once

#include "engine/core/Component.hpp"
#include "engine/physics/ContactListener.hpp"

// Pushes the obstacles inside its trigger backwards (against its forward axis), a little every
// physics step, while it is active.
class ForceEffector : public engine::Component, public engine::ContactListener {
public:
    static constexpr const char* kObstaclesLayer = "Obstacles";

    float forcePerFrame = 2.0f;

    void SetActive(bool active) { _active = active; }
    bool active() const { return _active; }

    void OnTriggerStay(engine::Collider& other) override;

private:
    bool _active = false;
    // Looked up on the first push: the layer names are set up with the scene.
    int _obstaclesLayer = -2;
};
