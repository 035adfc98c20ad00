#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/PhysicsSetting.hpp"

namespace engine {

class PhysicsWorld;
class PointJoint;

// How an added force reaches the body's velocity over one physics step.
enum class ForceMode : std::uint8_t {
    Force,           // newtons, spread over the step and divided by the mass
    Acceleration,    // spread over the step, whatever the mass
    Impulse,         // at once, divided by the mass
    VelocityChange,  // at once, whatever the mass
};

// A body: colliders on its object and below (down to the next body) attach to it.
//
// A kinematic body (the default) is moved by game code through its transform: it takes part
// in contacts, pushes dynamic bodies and is never pushed. A dynamic one is moved by the world
// each physics step: forces, gravity and damping change its velocities, its solid contacts
// with boxes, spheres and capsules push it out, slow it with friction and turn it, and
// joints hold it. Its inertia follows from its colliders' shapes and its mass.
//
// A trigger contact needs a rigidbody on one side; a collision contact needs a dynamic one
// on one side, or a kinematic one that asks for them (reportsSolidContacts). Counts while
// active and enabled.
class Rigidbody final : public Component {
public:
    // What the world keeps a copy of for its colliders: a write of other bits has the world
    // read them again.
    template <class T>
    using Setting = PhysicsSetting<T, Rigidbody>;

    Setting<bool> isKinematic{this, true};
    // A kinematic body that hears collision contacts with solid colliders as a dynamic one
    // does, while still moved only by game code.
    Setting<bool> reportsSolidContacts{this, false};
    float mass = 1.0f;
    // Per second: velocity × (1 − damping × step) each step, never below 0.
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool usesGravity = true;
    // No turning at all: contacts and torques leave the rotation alone.
    bool freezeRotation = false;

    Vector3 linearVelocity() const { return _linearVelocity; }
    void SetLinearVelocity(Vector3 velocity) { _linearVelocity = velocity; }
    // Radians per second about the world axes.
    Vector3 angularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vector3 velocity) { _angularVelocity = velocity; }

    // Gathered until the next physics step, which applies and clears them. Ignored while
    // kinematic.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // What the next step will add, as a force and as an acceleration (tests read them).
    Vector3 pendingForce() const { return _force; }
    // The world's centre of the body this step (its object's position).
    Vector3 worldCenterOfMass() const;

    // The joints that hold this body (as its own or as the connected one).
    const std::vector<PointJoint*>& joints() const { return _joints; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Engine-internal: isKinematic or reportsSolidContacts took other bits.
    void NoteSettingChange();

private:
    friend class PhysicsWorld;
    friend class PointJoint;
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

    Vector3 _linearVelocity;
    Vector3 _angularVelocity;
    Vector3 _force;
    Vector3 _acceleration;
    Vector3 _torque;
    Vector3 _angularAcceleration;
    Vector3 _impulse;
    Vector3 _velocityChange;
    Vector3 _angularImpulse;
    Vector3 _angularVelocityChange;
    std::vector<PointJoint*> _joints;
    PhysicsWorld* _world = nullptr;
    std::uint32_t _slot = kNoSlot;
    std::int32_t _state = -1;  // the solver's index during a step
};

}  // namespace engine
