/*
 * A 3D float vector with its arithmetic and geometric helpers, convertible to and from Vector2
 * without a cast. The conversions let planar code call functions that take a Vector3, with z
 * filled in as 0 and lost on the way back. Operators and small helpers are written inline, and the
 * operations with more cases are declared here and defined in Vector3.cpp.
 */
#pragma once

#include <cmath>

#include "engine/math/MathUtil.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

// Left-handed: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f)
        : x(xValue), y(yValue), z(zValue) {}
    // Planar values lift onto z = 0 and drop z on the way back, as the game's 2D code expects.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    // Since both conversions are implicit, a mixed sum such as Vector2 + Vector3 fits the
    // operators of either type equally well and does not compile; convert one side first.
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 o) { return x += o.x, y += o.y, z += o.z, *this; }
    constexpr Vector3& operator-=(Vector3 o) { return x -= o.x, y -= o.y, z -= o.z, *this; }
    constexpr Vector3& operator*=(float s) { return x *= s, y *= s, z *= s, *this; }
    constexpr Vector3& operator/=(float s) { return x /= s, y /= s, z /= s, *this; }
    // Exact comparison; use Distance or Approximately for tolerance.
    constexpr bool operator==(const Vector3&) const = default;

    // Includes z, so two points equal in x and y can still be apart; convert to Vector2 first for
    // a planar distance.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector, or zero when the length is below kEpsilon.
    Vector3 Normalized() const;
    // A vector too short to normalise becomes zero, so test for that before using the result as a
    // direction.
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping a and b flips the sign: right cross up gives (0, 0, 1), which is
    // forward, and up cross right gives back. Parallel inputs give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    // With Min, this grows a box around points one component at a time; the result need not be one
    // of the inputs.
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Clamping t keeps the result between a and b; t = 1 computes a + (b - a), which rounding can
    // leave slightly off b.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Clamp01(t));
    }
    // Subtracts twice the part along normal, which flips that part and keeps the rest; this holds
    // only for a unit normal.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        float f = -2.0f * Dot(normal, direction);
        return {direction.x + f * normal.x, direction.y + f * normal.y, direction.z + f * normal.z};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude();
    }

    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // With the default infinite maxSpeed the gap to the target is not clamped. The velocity is the
    // caller's to keep, one variable per motion.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = kInfinity);
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle signed by which way it turns around axis; an exact half turn is +180.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Shortens v to maxLength and keeps its direction; a limit of zero or less gives the zero
    // vector.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(Vector3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, Vector3 v) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator/(Vector3 v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}

}  // namespace engine
