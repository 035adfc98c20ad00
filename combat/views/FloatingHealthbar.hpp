#pragma once

#include "combat/TeamData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Camera;
class Image;
class SceneObject;
}  // namespace engine

class Damageable;
class DamageType;

// A world-space health bar over a damageable: hidden until its first hit, then following its
// health and facing the camera, hidden again at death.
class FloatingHealthbar : public engine::Component {
public:
    // Editor-set.
    engine::Ref<Damageable> damageable;
    engine::Ref<engine::SceneObject> canvas;
    // A filled image: 0 empty, 1 full.
    engine::Ref<engine::Image> healthFillImage;
    bool rotateToCamera = true;

    // Seconds the fill takes to reach a new health.
    static constexpr float kFillDuration = 0.1f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void Damaged(Damageable* target, const DamageType* damageType, const ::TeamData* fromTeam,
                 float hitAmount);
    void HealthEnd(Damageable* target, const ::TeamData* fromTeam, float hitAmount);

private:
    void SetCanvasShown(bool shown);

    engine::Ref<engine::Camera> _targetCamera;
    // The fill's way to the last health shown; stepped here rather than by a tween, so a hit
    // allocates nothing.
    float _fillFrom = 0.0f;
    float _fillTo = 0.0f;
    float _fillElapsed = kFillDuration;
    // What the last turn to the camera was made from, and what it gave.
    struct Facing {
        bool valid = false;
        engine::Vector3 at;
        engine::Vector3 eye;
        engine::Quaternion parentRotation;
        engine::Quaternion local;
    };
    Facing _facing;
    // Below this squared distance Transform::LookAt does not turn.
    static constexpr float kMinLookDistanceSq = 1e-12f;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
