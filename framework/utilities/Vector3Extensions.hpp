#pragma once

#include "engine/math/Vector3.hpp"

namespace Tolver {

class Vector3Extensions {
public:
    Vector3Extensions() = delete;

    // v turned about the x axis by the angle (y towards -z for a positive angle); x stays.
    static engine::Vector3 RotateAngleX(engine::Vector3 v, float angleInRadians);
};

}  // namespace Tolver
