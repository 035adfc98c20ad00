/*
 * Tests and grows an axis-aligned box held as a center and half-size extents. The tests and the
 * merging work on the min and max corners, while Expand changes only the extents and so keeps the
 * center.
 */
#include "engine/math/Bounds.hpp"

namespace engine {

bool Bounds::Contains(Vector3 point) const {
    Vector3 min = Min();
    Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
           point.z >= min.z && point.z <= max.z;
}

// Boxes overlap only if their ranges meet on all three axes; touching faces count.
bool Bounds::Intersects(const Bounds& other) const {
    Vector3 min = Min();
    Vector3 max = Max();
    Vector3 otherMin = other.Min();
    Vector3 otherMax = other.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y &&
           max.y >= otherMin.y && min.z <= otherMax.z && max.z >= otherMin.z;
}

void Bounds::Encapsulate(Vector3 point) {
    // Recomputing from min and max would nudge the center by rounding.
    if (Contains(point)) return;
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    Vector3 min = Vector3::Min(Min(), other.Min());
    Vector3 max = Vector3::Max(Max(), other.Max());
    // Skipping an unchanged box avoids the same rounding drift as for a point.
    if (min == Min() && max == Max()) return;
    SetMinMax(min, max);
}

// The amount is added to the full size: 2 moves each face out by 1.
void Bounds::Expand(float amount) {
    extents += Vector3{amount, amount, amount} * 0.5f;
}

void Bounds::Expand(Vector3 amount) {
    extents += amount * 0.5f;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    Vector3 min = Min();
    Vector3 max = Max();
    return {Clamp(point.x, min.x, max.x), Clamp(point.y, min.y, max.y),
            Clamp(point.z, min.z, max.z)};
}

// Zero for a point inside, since the clamp returns the point itself.
float Bounds::SqrDistance(Vector3 point) const {
    return (ClosestPoint(point) - point).SqrMagnitude();
}

}  // namespace engine
