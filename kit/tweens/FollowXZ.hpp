#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

// Trails a target on the ground plane at its own height; far behind, it jumps onto it.
class FollowXZ : public engine::Component {
public:
    void Init(float speed, engine::Transform* toFollow, int index, float y);
    void Stop() { _toFollow = nullptr; }
    void OnUpdate() override;
    void UpdatePosition(float deltaTime);
    float Speed() const { return _speed; }

private:
    engine::Transform* _toFollow = nullptr;
    float _speed = 0.0f;
    int _siblingIndex = 0;
    float _y = 0.0f;
};
