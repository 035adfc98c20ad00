#pragma once

#include <cstdint>

#include "engine/math/Bounds.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// Axis-aligned box by its corners, the broad phase's currency.
struct Aabb {
    Vector3 min;
    Vector3 max;

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x &&
               max.y >= o.max.y && max.z >= o.max.z;
    }
    Aabb Expanded(float amount) const {
        const Vector3 grow{amount, amount, amount};
        return {min - grow, max + grow};
    }
    void Encapsulate(const Aabb& o) {
        min = Vector3::Min(min, o.min);
        max = Vector3::Max(max, o.max);
    }
    bool IsFinite() const;
    Bounds ToBounds() const { return Bounds::FromMinMax(min, max); }
};

enum class ShapeKind : std::uint8_t { Sphere, Capsule, Box };

// A collider's shape placed in the world: a sphere (center, radius), a capsule (segment a-b,
// radius) or an oriented box (center, unit axes, half extents).
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;
    float radius = 0.0f;
    Vector3 a;
    Vector3 b;
    // Capsule: unit direction from a to b and the distance between them (0 for a sphere).
    Vector3 axis = Vector3::up();
    float length = 0.0f;
    // Box only (left zero otherwise).
    Vector3 axes[3];
    Vector3 halfExtents;

    static WorldShape Sphere(Vector3 center, float radius) {
        WorldShape s;
        s.kind = ShapeKind::Sphere;
        s.center = center;
        s.a = center;
        s.b = center;
        s.radius = radius;
        return s;
    }
    static WorldShape Capsule(Vector3 a, Vector3 b, float radius);
    // Around center along a unit axis, halfLength to each end of the segment.
    static WorldShape CapsuleAlong(Vector3 center, Vector3 unitAxis, float halfLength,
                                   float radius) {
        WorldShape s;
        s.kind = ShapeKind::Capsule;
        s.center = center;
        s.a = center - unitAxis * halfLength;
        s.b = center + unitAxis * halfLength;
        s.radius = radius;
        if (halfLength > 0.0f) {
            s.axis = unitAxis;
            s.length = 2.0f * halfLength;
        }
        return s;
    }
    static WorldShape Box(Vector3 center, const Vector3 (&axes)[3], Vector3 halfExtents) {
        WorldShape s;
        s.kind = ShapeKind::Box;
        s.center = center;
        s.a = center;
        s.b = center;
        for (int i = 0; i < 3; ++i) s.axes[i] = axes[i];
        s.halfExtents = halfExtents;
        return s;
    }
};

// Where a ray or a swept sphere first touches a shape.
struct ShapeHit {
    float distance = 0.0f;
    Vector3 point;   // on the shape's surface
    Vector3 normal;  // the shape's outward normal there
};

// How two overlapping shapes touch: normal points from the second shape towards the first,
// point lies between their surfaces, penetration is how deep they overlap (0 when touching).
struct ShapeContact {
    Vector3 point;
    Vector3 normal;
    float penetration = 0.0f;
};

namespace geometry {

Aabb BoundsOf(const WorldShape& shape);

// The point itself when inside (boundary included), else the nearest point of the surface.
Vector3 ClosestPoint(const WorldShape& shape, Vector3 point);

// Does the sphere touch the shape? Touching surfaces count.
bool OverlapsSphere(const WorldShape& shape, Vector3 center, float radius);

// A sphere of `radius` (0 for a ray) swept from origin along the unit direction up to
// maxDistance. A shape the start already overlaps (a ray starting strictly inside) is not hit;
// one the start only touches is hit at distance 0 when the sweep heads into it.
bool Cast(const WorldShape& shape, Vector3 origin, Vector3 direction, float radius,
          float maxDistance, ShapeHit& hit);

// Do two shapes overlap (touching counts)? Fills contact when given.
bool Overlap(const WorldShape& first, const WorldShape& second, ShapeContact* contact);

// Where two overlapping shapes touch, as up to four points with their depths, for the
// solver: a box lying on a face gets its corners, a capsule lying on a box its two ends.
// `contact` is what Overlap gave for the pair (normal from second towards first).
int ContactPoints(const WorldShape& first, const WorldShape& second, const ShapeContact& contact,
                  Vector3 (&points)[4], float (&depths)[4]);

// Closest points of segments p1-q1 and p2-q2; returns their squared distance.
float ClosestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1,
                              Vector3& c2);
Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 point);

}  // namespace geometry

}  // namespace engine
