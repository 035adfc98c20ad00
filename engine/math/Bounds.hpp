#pragma once

#include "engine/math/Vector3.hpp"

namespace engine {

// Axis-aligned box from its center and half size. Boundaries count as inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    static constexpr Bounds FromCenterSize(Vector3 center, Vector3 size) {
        return {center, size * 0.5f};
    }
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // Grows to include point / other.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on every axis (the extents by half of it).
    void Expand(float amount);
    void Expand(Vector3 amount);
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(Vector3 point) const;
    // Squared distance from point to the box; 0 inside.
    float SqrDistance(Vector3 point) const;

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
