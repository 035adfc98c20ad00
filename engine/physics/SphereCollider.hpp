#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// A sphere around `center` (in the object's local space). The radius scales by the largest
// axis of the object's lossy scale, so the sphere stays round.
class SphereCollider final : public Collider {
public:
    Setting<Vector3> center{this};
    Setting<float> radius{this, 0.5f};

    WorldShape worldShape() const override;
    ShapeParams shapeParams() const override;

protected:
    void ValidateSize() const override;
};

}  // namespace engine
