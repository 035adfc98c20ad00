/*
 * Builds the collider's world-space sphere from its pose and settings, and warns when the radius
 * is negative.
 */
#include "engine/physics/SphereCollider.hpp"

#include <algorithm>

namespace engine {

WorldShape SphereCollider::worldShape() const {
    const Pose pose = WorldPose();
    const float largest = std::max({pose.scale.x, pose.scale.y, pose.scale.z});
    // Clamped before scaling: at scale (1, 2, 3), radius 0.5 gives 1.5 and radius -1 gives 0.
    return WorldShape::Sphere(WorldPoint(pose, center), std::max(radius.get(), 0.0f) * largest);
}

void SphereCollider::ValidateSize() const {
    if (radius < 0.0f) WarnNegative("radius");
}

Collider::ShapeParams SphereCollider::shapeParams() const {
    const Vector3 c = center;
    return {{c.x, c.y, c.z, radius}};
}

}  // namespace engine
