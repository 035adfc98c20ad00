#include "engine/math/Quaternion.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Past this dot two orientations are close enough that a normalised lerp matches slerp.
constexpr float kSlerpLinearThreshold = 0.9995f;

// Rotation whose matrix has the given columns (orthonormal basis).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest component to stay well conditioned.
    if (trace > 0.0f) {
        float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Any unit vector at right angles to v (v unit length).
Vector3 AnyPerpendicular(Vector3 v) {
    Vector3 p = Vector3::Cross(v, Vector3::right());
    if (p.SqrMagnitude() < 1e-6f) p = Vector3::Cross(v, Vector3::up());
    return p.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    float hx = xDegrees * kDeg2Rad * 0.5f;
    float hy = yDegrees * kDeg2Rad * 0.5f;
    float hz = zDegrees * kDeg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = axis.Normalized();
    if (unit == Vector3::zero()) return Identity();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::zero()) {
        Log::Debug("Quaternion::LookRotation: zero forward vector");
        return Identity();
    }
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Up is parallel to forward (or zero): any roll is as good as another.
        return FromToRotation(Vector3::forward(), f);
    }
    r.Normalize();
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return Identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

SlerpPath::SlerpPath(Quaternion a, Quaternion b) : _a(a), _b(b) {
    float d = Quaternion::Dot(a, b);
    // Take the shorter arc: q and -q are the same rotation.
    if (d < 0.0f) {
        _b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    _linear = d > kSlerpLinearThreshold;
    if (!_linear) {
        _theta = std::acos(d);
        _sinTheta = std::sin(_theta);
    }
}

Quaternion SlerpPath::At(float t) const {
    float wa;
    float wb;
    if (_linear) {
        wa = 1.0f - t;
        wb = t;
    } else {
        wa = std::sin((1.0f - t) * _theta) / _sinTheta;
        wb = std::sin(t * _theta) / _sinTheta;
    }
    return Quaternion{wa * _a.x + wb * _b.x, wa * _a.y + wb * _b.y, wa * _a.z + wb * _b.z,
                      wa * _a.w + wb * _b.w}
        .Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    return SlerpPath(a, b).At(t);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t;
    float wb = t * sign;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w}
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    float t = maxDegreesDelta / angle;
    if (t >= 1.0f) return to;
    return SlerpUnclamped(from, to, t);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Relative rotation conj(a) * b; atan2 of its parts is scale free and precise near 0.
    Quaternion r = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
    float vectorLength = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(vectorLength, std::fabs(r.w)) * kRad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    // Rotation matrix terms, in double: asin near the poles loses too much in float.
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m02 = 2.0 * (qx * qz + qy * qw);
    double m10 = 2.0 * (qx * qy + qz * qw);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qx * qw);
    double m20 = 2.0 * (qx * qz - qy * qw);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // The matrix is Ry * Rx * Rz, so m12 = -sin(x).
    double sinX = -m12;
    if (sinX > 1.0) sinX = 1.0;
    if (sinX < -1.0) sinX = -1.0;
    double ex = std::asin(sinX);
    double ey;
    double ez;
    if (std::fabs(sinX) < 0.9999995) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so put it all in y.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return {NormalizeAngle360(static_cast<float>(ex * kToDegrees)),
            NormalizeAngle360(static_cast<float>(ey * kToDegrees)),
            NormalizeAngle360(static_cast<float>(ez * kToDegrees))};
}

}  // namespace engine
