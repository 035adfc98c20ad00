#include "engine/physics/SphereCollider.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"

namespace engine {

namespace {
float NonNegative(float value) {
    return value > 0.0f ? value : 0.0f;
}
}  // namespace

WorldShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    const Vector3 scale = AbsoluteScale();
    const float largest = std::max({scale.x, scale.y, scale.z});
    return WorldShape::Sphere(t.TransformPoint(center), NonNegative(radius) * largest);
}

void SphereCollider::ValidateSize() const {
    if (radius < 0.0f) WarnNegative("radius");
}

}  // namespace engine
