#include "framework/utilities/Vector3Extensions.hpp"

#include <cmath>

namespace Tolver {

engine::Vector3 Vector3Extensions::RotateAngleX(engine::Vector3 v, float angleInRadians) {
    const float c = std::cos(angleInRadians);
    const float s = std::sin(angleInRadians);
    // A turn about x leaves x alone; dropping it would flatten every vector onto the yz plane.
    return {v.x, v.y * c + v.z * s, v.z * c - v.y * s};
}

}  // namespace Tolver
