/*
 * Turns the box's local settings into a world-space shape, and into the plain numbers that show
 * whether those settings changed.
 */
#include "engine/physics/BoxCollider.hpp"

#include <algorithm>

namespace engine {

WorldShape BoxCollider::worldShape() const {
    const Pose pose = WorldPose();
    const Vector3 axes[3] = {pose.rotation * Vector3::right(), pose.rotation * Vector3::up(),
                             pose.rotation * Vector3::forward()};
    const Vector3 size = this->size;
    // Negative sizes count as 0, matching the warning from ValidateSize.
    const Vector3 half{std::max(size.x, 0.0f) * 0.5f, std::max(size.y, 0.0f) * 0.5f,
                       std::max(size.z, 0.0f) * 0.5f};
    // The box takes half extents, and pose.scale carries no signs, so mirroring cannot make them
    // negative.
    return WorldShape::Box(WorldPoint(pose, center), axes, Vector3::Scale(pose.scale, half));
}

void BoxCollider::ValidateSize() const {
    if (size->x < 0.0f || size->y < 0.0f || size->z < 0.0f) WarnNegative("size");
}

Collider::ShapeParams BoxCollider::shapeParams() const {
    const Vector3 c = center;
    const Vector3 s = size;
    return {{c.x, c.y, c.z, s.x, s.y, s.z}};
}

}  // namespace engine
