#pragma once

#include <cmath>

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
    static Quaternion Inverse(Quaternion q) {
        float sqrLength = Dot(q, q);
        if (sqrLength < kEpsilon * kEpsilon) return Identity();
        float k = 1.0f / sqrLength;
        return {-q.x * k, -q.y * k, -q.z * k, q.w * k};
    }
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Unit quaternion, or the identity when the length is below kEpsilon.
    Quaternion Normalized() const {
        float length = std::sqrt(Dot(*this, *this));
        if (length < kEpsilon) return Identity();
        return {x / length, y / length, z / length, w / length};
    }
    void Normalize() { *this = Normalized(); }
    // Degrees, each in [0, 360); Euler(EulerAngles()) gives back the same rotation.
    Vector3 EulerAngles() const;

    // Exact comparison; use Angle for tolerance (q and -q are the same rotation).
    constexpr bool operator==(const Quaternion&) const = default;
};

// SlerpUnclamped from one fixed rotation to another, with what depends only on the two (their
// angle and its sine) worked out once: every t gives what SlerpUnclamped(a, b, t) gives, bit for
// bit. For a tween that turns between the same two rotations every frame.
class SlerpPath {
public:
    SlerpPath() : SlerpPath(Quaternion{}, Quaternion{}) {}
    SlerpPath(Quaternion a, Quaternion b);
    Quaternion At(float t) const;

private:
    Quaternion _a;
    Quaternion _b;  // on the shorter arc from a
    float _theta = 0.0f;
    float _sinTheta = 0.0f;
    bool _linear = true;  // close enough for a normalised lerp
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
