/*
 * Checks Vector2 and Vector3: handedness, arithmetic, lengths, angles, projection and movement
 * towards a target. The basis is pinned at compile time, so a wrong cross product stops the build
 * before a test runs. Inputs are often chosen so that the result is exact in float, which allows
 * EXPECT_EQ; elsewhere Near takes over. Degenerate input, such as a zero vector, a negative limit
 * or a zero distance, is tested beside the ordinary cases.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "tests/engine/math/MathTestSupport.hpp"

namespace engine {
namespace {

using math_test::Near;

// Left-handed basis: right x up = forward.
static_assert(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());
// The other two cyclic pairs complete the basis. Being static_asserts, these lines also require
// the functions and operators used to stay constexpr.
static_assert(Vector3::Cross(Vector3::up(), Vector3::forward()) == Vector3::right());
static_assert(Vector3::Cross(Vector3::forward(), Vector3::right()) == Vector3::up());
// 1 * 4 + 2 * -5 + 3 * 6 = 12.
static_assert(Vector3::Dot({1, 2, 3}, {4, -5, 6}) == 12.0f);
// The perpendicular is the vector turned by 90 degrees counterclockwise; the clockwise one would
// point down.
static_assert(Vector2::Perpendicular(Vector2::right()) == Vector2::up());

TEST(VectorTest, ArithmeticAndComparison) {
    Vector3 a{1, 2, 3};
    Vector3 b{4, -5, 6};
    EXPECT_EQ(a + b, Vector3(5, -3, 9));
    EXPECT_EQ(a - b, Vector3(-3, 7, -3));
    EXPECT_EQ(a * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * a, Vector3(2, 4, 6));
    EXPECT_EQ(b / 2.0f, Vector3(2, -2.5f, 3));
    EXPECT_EQ(-a, Vector3(-1, -2, -3));
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(4, -10, 18));
    EXPECT_EQ(Vector3::Min(a, b), Vector3(1, -5, 3));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(4, 2, 6));
    // A difference of about 1e-4 in one component is enough to make vectors unequal.
    EXPECT_NE(a, Vector3(1, 2, 3.0001f));
    // The compound operators change a itself: the sum (5, -3, 9) is halved to (2.5, -1.5, 4.5).
    a += b;
    a *= 0.5f;
    EXPECT_EQ(a, Vector3(2.5f, -1.5f, 4.5f));
    EXPECT_EQ(Vector2(1, 2) + Vector2(3, 4), Vector2(4, 6));
    EXPECT_EQ(Vector2::Scale({2, 3}, {4, 5}), Vector2(8, 15));
}

// Both conversions are written as copy initialization, which compiles only while they are
// implicit.
TEST(VectorTest, ConversionsDropOrZeroZ) {
    Vector3 lifted = Vector2{3, 4};
    EXPECT_EQ(lifted, Vector3(3, 4, 0));
    Vector2 flattened = Vector3{3, 4, 5};
    EXPECT_EQ(flattened, Vector2(3, 4));
}

TEST(VectorTest, MagnitudeAndNormalized) {
    EXPECT_EQ(Vector3(3, 4, 0).Magnitude(), 5.0f);
    EXPECT_EQ(Vector3(1, 2, 2).SqrMagnitude(), 9.0f);
    EXPECT_TRUE(Near(Vector3(0, 3, 4).Normalized(), {0, 0.6f, 0.8f}));
    EXPECT_TRUE(Near(Vector2(3, -4).Normalized(), {0.6f, -0.8f}));
    // Tiny vectors have no direction.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::zero());
    // Normalizing must not blow up a length close to zero into a unit vector, so this input gives
    // zero. Callers have to expect a zero result and not count on length 1.
    EXPECT_EQ(Vector2(0, 5e-6f).Normalized(), Vector2::zero());
    Vector3 v{0, 0, 7};
    // Normalize works in place, whereas Normalized returns the result.
    v.Normalize();
    EXPECT_EQ(v, Vector3::forward());
    EXPECT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
}

TEST(VectorTest, AngleIsUnsignedAndPreciseForSmallAngles) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f);
    // The inputs need not have unit length or equal lengths; only their directions count.
    EXPECT_FLOAT_EQ(Vector3::Angle({2, 0, 0}, {1, 1, 0}), 45.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::forward(), Vector3::forward() * 3.0f), 0.0f);
    // acos of a float dot rounds this to 0.
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1e-4f, 0}), 0.0057295779f, 1e-6f);
    // A zero vector has no angle, even where its dot is -0 (atan2(0, -0) is 180).
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), {-1, -2, -3}), 0.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), {-1, -1}), 0.0f);
    EXPECT_EQ(Vector2::SignedAngle(Vector2::zero(), {-1, -1}), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {-1, 1}), 135.0f);
}

// In the plane, counterclockwise is positive and opposite vectors give +180. In space the sign
// depends on the axis passed last, so turning that axis over from up to down flips the result from
// 90 to -90.
TEST(VectorTest, SignedAngle) {
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {1, -1}), -45.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::left()), 180.0f);
    // Turning forward to right about up is the positive direction (matches the rotations).
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()),
                    90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()),
                    -90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()),
                    -90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::back(), Vector3::up()),
                    180.0f);
}

TEST(VectorTest, ClampMagnitude) {
    // Length 5 is cut to 2.5, so each component is halved and the direction stays.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    // A vector exactly at the limit is returned unchanged, without the rounding a rescale could
    // add.
    EXPECT_EQ(Vector3::ClampMagnitude({1, 2, 2}, 3.0f), Vector3(1, 2, 2));
    EXPECT_EQ(Vector3::ClampMagnitude({1, 2, 2}, 10.0f), Vector3(1, 2, 2));
    // A negative limit gives zero; scaling by it would turn the vector round.
    EXPECT_EQ(Vector3::ClampMagnitude({1, 2, 2}, -1.0f), Vector3::zero());
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({0, -10}, 2.0f), {0, -2}));
    EXPECT_EQ(Vector2::ClampMagnitude({0, -10}, -2.0f), Vector2::zero());
}

TEST(VectorTest, ProjectReflect) {
    // The vector projected onto has length 5, so the squared length must be divided out: the dot
    // is 10, 10 / 25 = 0.4, and 0.4 * 5 = 2.
    EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, Vector3::up() * 5.0f), {0, 2, 0}));
    EXPECT_TRUE(Near(Vector3::Project({2, 0, 0}, {1, 1, 0}), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up() * 5.0f), {1, 0, 3}));
    // Projecting onto a zero vector would divide by zero. It gives zero instead, and the plane
    // version therefore removes nothing and returns its input.
    EXPECT_EQ(Vector3::Project({1, 2, 3}, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::zero()), Vector3(1, 2, 3));
    // The part along the normal changes sign and the rest is kept: v - 2 * dot * n with dot = -1
    // turns y from -1 to 1.
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect({3, -2}, Vector2::up()), Vector2(3, 2));
    EXPECT_TRUE(Near(Vector2::Project({3, 4}, {2, 0}), {3, 0}));
}

TEST(VectorTest, LerpAndMoveTowards) {
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f), Vector3(5, 10, 15));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2.0f), Vector3(10, 20, 30));
    // Without the clamp a negative factor extends the line backwards past the start.
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, -1.0f), Vector3(-10, -20, -30));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 8}, -1.0f), Vector2(0, 0));

    // The target is 5 away and the step is 2.5, so the result is the midpoint.
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 2.5f), {0, 1.5f, 2}));
    // Within reach it lands exactly on the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 5.0f), Vector3(0, 3, 4));
    // Start and target coincide, so there is no direction to divide out and the point must stay
    // put.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0.0f), Vector3(1, 1, 1));
    // A negative step moves directly away from the target.
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, 10}, -1.0f), {0, -1}));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 5.0f), Vector2(3, 4));
}

// The vector counterpart of the scalar spring test. The target has a different size and sign on
// each axis, so a spring that treated the axes unequally would leave the straight path.
TEST(VectorTest, SmoothDampReachesTargetWithoutOvershoot) {
    for (float dt : {1.0f / 60.0f, 0.25f, 1.5f}) {
        const Vector3 target{4, -3, 12};
        Vector3 current{};
        Vector3 velocity{};
        float previousDistance = Vector3::Distance(current, target);
        for (float elapsed = 0.0f; elapsed < 4.0f; elapsed += dt) {
            current = Vector3::SmoothDamp(current, target, velocity, 0.4f, dt);
            float distance = Vector3::Distance(current, target);
            // Once the spring has settled the distance is mostly rounding noise, and the small
            // allowance keeps that from counting as moving away.
            ASSERT_LE(distance, previousDistance + 1e-6f) << "dt " << dt << " at " << elapsed;
            // Stays on the segment from the start: never past the target.
            ASSERT_LE(Vector3::Dot(current, target), target.SqrMagnitude() * (1.0f + 1e-6f));
            previousDistance = distance;
        }
        EXPECT_TRUE(Near(current, target, 1e-3f)) << "dt " << dt;
    }
    // Arriving fast, the spring would fly past: it stops on the target instead.
    Vector3 fast{0, 0, 50};
    // At speed 50 a step of 0.1 covers about 5 units with the target 1 away. The position snaps to
    // the target and the velocity is cleared.
    EXPECT_EQ(Vector3::SmoothDamp({0, 0, 0}, {0, 0, 1}, fast, 0.3f, 0.1f), Vector3(0, 0, 1));
    EXPECT_EQ(fast, Vector3::zero());
    Vector2 velocity2{};
    Vector2 current2{};
    // 240 steps of 1/60 make four seconds of motion.
    for (int i = 0; i < 240; ++i)
        current2 = Vector2::SmoothDamp(current2, {1, 1}, velocity2, 0.2f, 1 / 60.0f);
    EXPECT_TRUE(Near(current2, {1, 1}, 1e-4f));
    // Coming to rest matters as much as arriving: a remaining velocity would carry the point off
    // again.
    EXPECT_LT(velocity2.Magnitude(), 1e-2f);
}

}  // namespace
}  // namespace engine
