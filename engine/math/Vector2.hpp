/*
 * A 2D float vector with its arithmetic, interpolation and geometric helpers. The compound
 * operators and Normalize change the vector in place, while the free operators and static helpers
 * return a new one. SmoothDamp also writes to its velocity argument, which the caller has to keep
 * between steps.
 */
#pragma once

#include <cmath>

#include "engine/math/MathUtil.hpp"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    // The operand is a copy, so adding a vector to itself reads unchanged values; the comma chain
    // updates both components before returning the vector.
    constexpr Vector2& operator+=(Vector2 o) { return x += o.x, y += o.y, *this; }
    constexpr Vector2& operator-=(Vector2 o) { return x -= o.x, y -= o.y, *this; }
    constexpr Vector2& operator*=(float s) { return x *= s, y *= s, *this; }
    constexpr Vector2& operator/=(float s) { return x /= s, y /= s, *this; }
    // Exact comparison; use Distance or Approximately for tolerance.
    constexpr bool operator==(const Vector2&) const = default;

    // Saves the square root when only comparing lengths, but the limit must then be squared too:
    // (3, 4) gives 25, to be held against 5 * 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector, or zero when the length is below kEpsilon.
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Each component is picked on its own, so the result can differ from both inputs: (1, 5) and
    // (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // v turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // A t outside 0..1 runs past the ends: from 2 to 6 with t = 1.5 gives 8.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Clamp01(t));
    }
    // The normal must have unit length, since its length is not divided out. For (1, -1) against
    // (0, 1) the dot is -1, f is 2 and the result is (1, 1).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        float f = -2.0f * Dot(normal, direction);
        return {direction.x + f * normal.x, direction.y + f * normal.y};
    }
    static float Distance(Vector2 a, Vector2 b) {
        return Vector2{a.x - b.x, a.y - b.y}.Magnitude();
    }

    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Pass the same velocity variable on every step of one motion; it is both read and rewritten,
    // and a fresh one restarts the easing from rest if zero.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = kInfinity);
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to);
    // Positive when to is counter-clockwise from from; an exact half turn is +180.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static Vector2 Project(Vector2 v, Vector2 onNormal);
    // What is left of v once its part along planeNormal is taken away; in 2D the plane is a line
    // through the origin.
    static Vector2 ProjectOnPlane(Vector2 v, Vector2 planeNormal);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(Vector2 v, float s) {
    return {v.x / s, v.y / s};
}

}  // namespace engine
