#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/math/Bounds.hpp"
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
    // A trigger reports overlaps (OnTrigger...) and is never solid; queries see it only when
    // asked to (QueryTriggers).
    bool isTrigger = false;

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

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider() = default;
    // Logs once per enable when an editor-set size is negative (it then counts as 0).
    virtual void ValidateSize() const {}
    void WarnNegative(const char* what) const;
    // The lossy scale without signs: a mirrored object keeps its collider's size.
    Vector3 AbsoluteScale() const;

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNoProxy = 0xFFFFFFFFu;

    PhysicsWorld* _world = nullptr;
    std::uint32_t _proxy = kNoProxy;
};

}  // namespace engine
