#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Gradient.hpp"
#include "engine/physics/ContactListener.hpp"

namespace engine {
class BoxCollider;
class LineRenderer;
class Rigidbody;
class SceneObject;
}  // namespace engine

// A beam across the lanes, on an object with a rigidbody and a box collider (made a trigger).
// While it is on it hurts units that walk through it from one lane to another.
class LaneLaserController : public engine::Component, public engine::ContactListener {
public:
    // The visible beam, shown exactly while the laser is on.
    engine::Ref<engine::SceneObject> laserView;
    // Optional; coloured by the multiplier.
    engine::Ref<engine::LineRenderer> laserLineRenderer;
    // The multiplier range mapped onto the colour gradient.
    float minDamageMulti = 0.2f;
    float maxDamageMulti = 0.5f;
    engine::Gradient rayColorDamage;
    // Handed to the units it hits.
    float damageMultiplier = 0.0f;

    void OnCreate() override;

    void SetLaser(bool state, float damageMulti);
    bool IsOn() const { return _isOn; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::BoxCollider> _bc;
    bool _isOn = false;
};
