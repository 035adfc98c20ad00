/*
 * Declares static helpers that take a vector by value and return the changed one, so the caller's
 * own vector stays as it was and the result must be used.
 */
#pragma once

#include "engine/math/Vector3.hpp"

namespace Tolver {

// A vector with one component replaced or moved.
class TransformUtils {
public:
    TransformUtils() = delete;

    static engine::Vector3 WithX(engine::Vector3 v, float newX);
    static engine::Vector3 WithY(engine::Vector3 v, float newY);
    static engine::Vector3 WithZ(engine::Vector3 v, float newZ);
    static engine::Vector3 AddX(engine::Vector3 v, float toAddX);
    static engine::Vector3 AddY(engine::Vector3 v, float toAddY);
    static engine::Vector3 AddZ(engine::Vector3 v, float toAddZ);
};

}  // namespace Tolver
