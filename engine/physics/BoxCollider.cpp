#include "engine/physics/BoxCollider.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"

namespace engine {

namespace {
float NonNegative(float value) {
    return value > 0.0f ? value : 0.0f;
}
}  // namespace

WorldShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation().Normalized();
    const Vector3 axes[3] = {rotation * Vector3::right(), rotation * Vector3::up(),
                             rotation * Vector3::forward()};
    const Vector3 half{NonNegative(size.x) * 0.5f, NonNegative(size.y) * 0.5f,
                       NonNegative(size.z) * 0.5f};
    return WorldShape::Box(t.TransformPoint(center), axes, Vector3::Scale(AbsoluteScale(), half));
}

void BoxCollider::ValidateSize() const {
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) WarnNegative("size");
}

}  // namespace engine
