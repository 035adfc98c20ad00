#pragma once

#include "battle/projectiles/ProjectileSensor.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {
class SphereCollider;
}

// A growing circle: its sphere trigger widens from StartRange to EndRange over its life time and
// hits every enemy it reaches, each once, on first contact. It ends only when its life expires.
class ProjectileSensorCircle : public ProjectileSensor {
public:
    float StartRange = 0.0f;
    float EndRange = 15.0f;
    // The sphere that grows; the one on the same object when empty.
    engine::Ref<engine::SphereCollider> sphereCollider;
    const engine::ObjectTemplate* effectVFX = nullptr;

    ProjectileSensorCircle() { projectileLifeTime = 10.0f; }

    void OnInitialized() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    engine::TweenHandle _growth;
};
