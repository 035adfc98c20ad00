#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/PhysicsSetting.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/physics/Shape.hpp"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A shape on an object, placed by the object's transform (position, rotation, lossy scale).
// It counts for queries and contacts while the component is active and enabled; its layer is
// its object's layer.
class Collider : public Component {
public:
    // The settings the world keeps a copy of (the shape's fields, isTrigger): a write of other
    // bits has the world read this collider again.
    template <class T>
    using Setting = PhysicsSetting<T, Collider>;

    // A trigger reports overlaps (OnTrigger...) and is never solid; queries see it only when
    // asked to (QueryTriggers).
    Setting<bool> isTrigger{this, false};
    // The surface's grip and bounce for dynamic bodies; null has the material defaults.
    PhysicsMaterial* material = nullptr;

    // The nearest active, enabled Rigidbody on this object or a parent; null when none.
    Rigidbody* attachedRigidbody() const;
    // World bounds of the current shape.
    Bounds bounds() const;
    // The point itself when inside, else the nearest point of the surface (current shape).
    Vector3 ClosestPoint(Vector3 point) const;
    // This collider alone against a ray, with the query rules of Physics::Raycast.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                      float maxDistance = kInfinity) const;
    // The shape where the transform has it now.
    virtual WorldShape worldShape() const = 0;

    // The editor-set fields the shape is made from, so the world can tell an unchanged shape.
    struct ShapeParams {
        float values[8] = {};
        bool operator==(const ShapeParams&) const = default;
    };
    virtual ShapeParams shapeParams() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Engine-internal: one of the settings took other bits.
    void NoteSettingChange();

protected:
    Collider() = default;
    // Logs once per enable when an editor-set size is negative (it then counts as 0).
    virtual void ValidateSize() const {}
    void WarnNegative(const char* what) const;

    // The object's placement in the world, read once per shape: position, unit rotation and
    // the lossy scale without signs (a mirrored object keeps its collider's size).
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool isRoot = true;
    };
    Pose WorldPose() const {
        const Transform& t = transform();
        Pose pose;
        // A root object's world values are its local ones: no walk up the hierarchy.
        pose.isRoot = t.parent() == nullptr;
        pose.position = pose.isRoot ? t.localPosition() : t.position();
        pose.rotation = pose.isRoot ? t.localRotation() : t.rotation();
        const float sqr = Quaternion::Dot(pose.rotation, pose.rotation);
        if (sqr < 1.0f - 1e-5f || sqr > 1.0f + 1e-5f) pose.rotation = pose.rotation.Normalized();
        const Vector3 s = pose.isRoot ? t.localScale() : t.worldScale();
        pose.scale = {s.x < 0.0f ? -s.x : s.x, s.y < 0.0f ? -s.y : s.y, s.z < 0.0f ? -s.z : s.z};
        return pose;
    }
    // Where a local offset of the object lies in the world.
    Vector3 WorldPoint(const Pose& pose, Vector3 local) const {
        if (local == Vector3::zero()) return pose.position;
        if (pose.isRoot)
            return pose.position + pose.rotation * Vector3::Scale(transform().localScale(), local);
        return transform().TransformPoint(local);
    }

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNoProxy = 0xFFFFFFFFu;

    PhysicsWorld* _world = nullptr;
    std::uint32_t _proxy = kNoProxy;
    // Exits waiting for the next step that involve this collider.
    std::uint32_t _pendingExits = 0;
};

}  // namespace engine
