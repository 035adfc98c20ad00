#include "engine/physics/CapsuleCollider.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"

namespace engine {

namespace {
float NonNegative(float value) {
    return value > 0.0f ? value : 0.0f;
}
}  // namespace

WorldShape CapsuleCollider::worldShape() const {
    const Transform& t = transform();
    const Vector3 scale = AbsoluteScale();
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
    const float r = NonNegative(radius) * across;
    const float half = NonNegative(height) * along * 0.5f;
    const float segmentHalf = half > r ? half - r : 0.0f;
    const Vector3 c = t.TransformPoint(center);
    const Vector3 worldAxis = t.rotation().Normalized() * axis;
    return WorldShape::Capsule(c - worldAxis * segmentHalf, c + worldAxis * segmentHalf, r);
}

void CapsuleCollider::ValidateSize() const {
    if (radius < 0.0f) WarnNegative("radius");
    if (height < 0.0f) WarnNegative("height");
}

}  // namespace engine
