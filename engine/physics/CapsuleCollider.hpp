#pragma once

#include <cstdint>

#include "engine/physics/Collider.hpp"

namespace engine {

// The local axis a capsule's height runs along.
enum class CapsuleAxis : std::uint8_t { X, Y, Z };

// A capsule around `center` (local space): `height` end to end, rounded caps included, along
// `direction`. The height scales by the scale along that axis, the radius by the larger of the
// other two; a height below twice the radius leaves a sphere.
class CapsuleCollider final : public Collider {
public:
    Setting<Vector3> center{this};
    Setting<float> radius{this, 0.5f};
    Setting<float> height{this, 2.0f};
    Setting<CapsuleAxis> direction{this, CapsuleAxis::Y};

    WorldShape worldShape() const override;
    ShapeParams shapeParams() const override;

protected:
    void ValidateSize() const override;
};

}  // namespace engine
