/*
 * Turns the capsule's local settings into a world-space segment with a radius, and lists those
 * settings for change detection.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include <algorithm>

namespace engine {

WorldShape CapsuleCollider::worldShape() const {
    const Pose pose = WorldPose();
    const Vector3 scale = pose.scale;
    Vector3 axis = Vector3::up();
    float along = scale.y;
    float across = std::max(scale.x, scale.z);
    if (direction == CapsuleAxis::X) {
        axis = Vector3::right();
        along = scale.x;
        across = std::max(scale.y, scale.z);
    } else if (direction == CapsuleAxis::Z) {
        axis = Vector3::forward();
        along = scale.z;
        across = std::max(scale.x, scale.y);
    }
    const float r = std::max(radius.get(), 0.0f) * across;
    // Half the full height, caps included. Taking r off leaves the half length of the inner
    // segment: height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5, and a height of 1 or less
    // gives 0, a sphere.
    const float half = std::max(height.get(), 0.0f) * along * 0.5f;
    return WorldShape::CapsuleAlong(WorldPoint(pose, center), pose.rotation * axis,
                                    half > r ? half - r : 0.0f, r);
}

void CapsuleCollider::ValidateSize() const {
    if (radius < 0.0f) WarnNegative("radius");
    if (height < 0.0f) WarnNegative("height");
}

Collider::ShapeParams CapsuleCollider::shapeParams() const {
    const Vector3 c = center;
    return {{c.x, c.y, c.z, radius, height, static_cast<float>(direction.get())}};
}

}  // namespace engine
