#pragma once

#include "engine/math/Vector3.hpp"

namespace engine {

// A half line from an origin along a unit direction (a zero direction stays zero).
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(Vector3 rayOrigin, Vector3 rayDirection)
        : origin(rayOrigin), direction(rayDirection.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
