#pragma once

#include "engine/math/Vector3.hpp"

namespace engine {

// Rotation in the left-handed, y-up, z-forward space: +90 degrees about up turns forward to right,
// about right turns forward to down, about forward turns right to up.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees; applied about z first, then x, then y.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Turns forward onto forward and up as close to up as it can go. A zero forward gives the
    // identity (logged at debug level).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation taking the direction of from onto the direction of to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear blend along the shorter arc; cheaper than Slerp, uneven speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Steps from towards to by at most maxDegreesDelta; lands exactly on to.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Angle in degrees between two orientations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Unit quaternion, or the identity when the length is below kEpsilon.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
    // Degrees, each in [0, 360); Euler(EulerAngles()) gives back the same rotation.
    Vector3 EulerAngles() const;

    // Exact comparison; use Angle for tolerance (q and -q are the same rotation).
    constexpr bool operator==(const Quaternion&) const = default;
};

// Composition: (a * b) * v rotates v by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q expected to be unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 axis{q.x, q.y, q.z};
    Vector3 t = 2.0f * Vector3::Cross(axis, v);
    return v + q.w * t + Vector3::Cross(axis, t);
}

}  // namespace engine
