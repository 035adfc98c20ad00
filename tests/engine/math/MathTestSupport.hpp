/*
 * Gives the math tests readable failure text and tolerance-based comparisons. The PrintTo
 * overloads let GoogleTest print vectors, quaternions and colours as component lists, and the
 * comparison helpers reuse them through PrintToString when they build a failure message. The
 * helpers return an AssertionResult, so a test wraps them in EXPECT_TRUE and still sees both
 * values when the check fails. Rotations are compared by their effect on vectors and not by their
 * components.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Color.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

// Readable failure output for the math types.
namespace engine {

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// namespace of the types they print.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine

namespace math_test {

inline ::testing::AssertionResult Near(const engine::Vector3& actual,
                                       const engine::Vector3& expected, float tolerance = 1e-5f) {
    // The limit applies to each component separately and is inclusive. A NaN component makes its
    // comparison false, so it reports a failure.
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
           << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult Near(const engine::Vector2& actual,
                                       const engine::Vector2& expected, float tolerance = 1e-5f) {
    // Both sides are lifted to Vector3 with z = 0, so the z check adds nothing and a failure
    // prints three components.
    return Near(engine::Vector3(actual), engine::Vector3(expected), tolerance);
}

inline ::testing::AssertionResult Near(const engine::Color& actual, const engine::Color& expected,
                                       float tolerance = 1e-5f) {
    // Alpha counts like the colour channels, so two colours that differ only in opacity are not
    // near.
    if (std::fabs(actual.r - expected.r) <= tolerance &&
        std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance &&
        std::fabs(actual.a - expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
           << ::testing::PrintToString(expected);
}

// Same rotation (q and -q alike): both turn the three axes onto the same directions.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                               const engine::Quaternion& expected,
                                               float tolerance = 1e-4f) {
    using engine::Vector3;
    // A rotation is fixed by where it sends the basis axes, so agreement on these three is enough.
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        Vector3 a = actual * axis;
        Vector3 e = expected * axis;
        if (!Near(a, e, tolerance)) {
            return ::testing::AssertionFailure()
                   << ::testing::PrintToString(actual) << " turns "
                   << ::testing::PrintToString(axis) << " to " << ::testing::PrintToString(a)
                   << ", expected " << ::testing::PrintToString(expected) << " giving "
                   << ::testing::PrintToString(e);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace math_test
