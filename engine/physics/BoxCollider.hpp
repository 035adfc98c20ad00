#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// A box of `size` around `center` (local space), turned with the object's rotation and
// stretched by its lossy scale per axis.
class BoxCollider final : public Collider {
public:
    Setting<Vector3> center{this};
    Setting<Vector3> size{this, Vector3::one()};

    WorldShape worldShape() const override;
    ShapeParams shapeParams() const override;

protected:
    void ValidateSize() const override;
};

}  // namespace engine
