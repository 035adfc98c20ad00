/*
 * Checks the scalar math helpers: float comparison, angle wrapping, interpolation, rounding to int
 * and the damped spring. Most tests call a helper with fixed numbers, and tables stream the input
 * into the message so that a failing row can be found. EXPECT_EQ is used where the result must be
 * exact, such as a clamp or a stop on the target, and EXPECT_FLOAT_EQ where a few units of
 * rounding are accepted. The spring tests instead run a loop that feeds position and velocity from
 * one step into the next.
 */
#include "engine/math/MathUtil.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(MathUtilTest, ApproximatelyUsesRelativeToleranceAndAFloorNearZero) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {0.0f, 0.0f, true},
        {0.0f, -0.0f, true},
        {1.0f, 1.0f + FLT_EPSILON, true},
        // Near zero the floor is 8 float epsilons.
        {0.0f, FLT_EPSILON * 7.0f, true},
        {0.0f, FLT_EPSILON * 9.0f, false},
        {1e-10f, -1e-10f, true},
        // Large values compare relative to their size (1e-6 of 1e6 is 1).
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},
        {-1e6f, -1e6f - 0.5f, true},
        {100.0f, 100.001f, false},
        {-1.0f, 1.0f, false},
        {std::nanf(""), std::nanf(""), false},
    };
    for (const Case& c : cases) {
        // Both argument orders are tried because the tolerance must not depend on which value
        // comes first.
        EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

// The two ranges keep opposite ends: a half turn is +180 in the signed range, so -180 becomes 180,
// and a full turn becomes 0. For example -725 is two turns back plus -5, which gives -5 signed and
// 355 unsigned.
TEST(MathUtilTest, NormalizeAngleTable) {
    struct Case {
        float degrees;
        float signedRange;  // (-180, 180]
        float fullTurn;     // [0, 360)
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},        {90.0f, 90.0f, 90.0f},     {180.0f, 180.0f, 180.0f},
        {-180.0f, 180.0f, 180.0f}, {190.0f, -170.0f, 190.0f}, {-190.0f, 170.0f, 170.0f},
        {-90.0f, -90.0f, 270.0f},  {360.0f, 0.0f, 0.0f},      {-360.0f, 0.0f, 0.0f},
        {540.0f, 180.0f, 180.0f},  {725.0f, 5.0f, 5.0f},      {-725.0f, -5.0f, 355.0f},
        {1080.5f, 0.5f, 0.5f},     {359.5f, -0.5f, 359.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(NormalizeAngle(c.degrees), c.signedRange) << c.degrees;
        EXPECT_FLOAT_EQ(NormalizeAngle360(c.degrees), c.fullTurn) << c.degrees;
    }
}

TEST(MathUtilTest, NormalizeAngle360StaysBelow360AndPositiveZero) {
    // 360 - 1e-6 rounds to 360 in float; it must wrap to 0.
    EXPECT_EQ(NormalizeAngle360(-1e-6f), 0.0f);
    // EXPECT_EQ treats -0 and 0 as equal, so the sign bit has to be tested on its own.
    EXPECT_FALSE(std::signbit(NormalizeAngle360(-0.0f)));
    EXPECT_FALSE(std::signbit(NormalizeAngle360(-720.0f)));
    // The signed version also gives exactly 0 for this tiny negative angle, not -1e-6.
    EXPECT_EQ(NormalizeAngle(-1e-6f), 0.0f);
}

// The result is the signed turn from the first angle to the second. From 10 to 350 the plain
// difference is 340, which wraps to -20. An exact half turn comes out as +180 whichever way the
// target is written.
TEST(MathUtilTest, DeltaAngleTakesTheShortWayRound) {
    EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, -180.0f), 180.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(-720.0f, 90.0f), 90.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 540.0f), 180.0f);
}

TEST(MathUtilTest, AngleHelpersCrossTheWrap) {
    // The result is not wrapped back into one turn: the short way from 350 to 10 is +20, and half
    // of it gives 360.
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);  // t clamped to 1
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step that covers the remaining 20 degrees returns the target as it was passed, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(Atan2Deg(1.0f, 0.0f), 90.0f);
    EXPECT_FLOAT_EQ(Atan2Deg(-1.0f, -1.0f), -135.0f);
}

TEST(MathUtilTest, RepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Repeat(7.0f, 3.0f), 1.0f);
    // Negative input wraps upwards, so -1 becomes 2; std::fmod alone would give -1.
    EXPECT_FLOAT_EQ(Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Repeat(3.0f, 3.0f), 0.0f);
    EXPECT_EQ(Repeat(-1e-7f, 360.0f), 0.0f);  // would round to 360
    // A zero length gives 0 and not the NaN that a modulo by zero would produce.
    EXPECT_EQ(Repeat(5.0f, 0.0f), 0.0f);
    // With length 3 the wave repeats every 6: 4 is one past the peak and gives 2, 7 is one into
    // the next wave and gives 1, and -1 mirrors to 1.
    const float pingPong[][2] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {3.0f, 3.0f}, {4.0f, 2.0f},
                                 {6.0f, 0.0f}, {7.0f, 1.0f}, {-1.0f, 1.0f}};
    for (const auto& c : pingPong) EXPECT_FLOAT_EQ(PingPong(c[0], 3.0f), c[1]) << c[0];
}

TEST(MathUtilTest, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // The range may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 5.0f), 1.0f);
    // Equal ends would divide zero by zero; the expected answer is 0.
    EXPECT_EQ(InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
    EXPECT_EQ(SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is t * t * (3 - 2t): at t = 0.25 that is 0.0625 * 2.5 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    // The third argument is the interpolation factor, not a value between the first two, so 3 is
    // clamped to 1 and returns the end value.
    EXPECT_EQ(SmoothStep(2.0f, 4.0f, 3.0f), 4.0f);
}

TEST(MathUtilTest, MoveTowardsStopsOnTarget) {
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, -3.0f), -3.0f);  // negative delta backs away
}

// Sign has no zero result, so callers can multiply by it without losing a value. Negative zero
// counts as positive too.
TEST(MathUtilTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(2.5f), 1.0f);
    EXPECT_EQ(Sign(-1e-30f), -1.0f);
}

// Halves round to the even neighbour: 2.5 goes to 2 but 3.5 to 4, and -1.5 and -2.5 both go to -2.
// Floor and ceil move towards negative and positive infinity, so they differ from truncation on
// opposite sides of zero.
TEST(MathUtilTest, RoundingToIntTable) {
    struct Case {
        float value;
        int round;
        int floor;
        int ceil;
    };
    const Case cases[] = {
        {2.4f, 2, 2, 3},     {2.5f, 2, 2, 3},   {2.6f, 3, 2, 3},     {3.5f, 4, 3, 4},
        {0.5f, 0, 0, 1},     {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2},
        {-2.6f, -3, -3, -2}, {7.0f, 7, 7, 7},   {-7.0f, -7, -7, -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(CeilToInt(c.value), c.ceil) << c.value;
    }
}

// Converting a float outside the int range is undefined in C++, so the helpers must limit the
// value before the cast. NaN has no nearest integer and maps to 0.
TEST(MathUtilTest, RoundingToIntSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(CeilToInt(std::numeric_limits<float>::infinity()), INT_MAX);
    EXPECT_EQ(RoundToInt(std::nanf("")), 0);
    // This is exactly INT_MIN and still in range, so it must come through unchanged.
    EXPECT_EQ(FloorToInt(-2147483648.0f), INT_MIN);
}

// The parameter is the time step in seconds.
class SmoothDampTest : public ::testing::TestWithParam<float> {};

// The spring reaches the target from either side without ever passing it, for small and large
// steps alike.
TEST_P(SmoothDampTest, ConvergesWithoutOvershoot) {
    const float deltaTime = GetParam();
    for (float target : {10.0f, -10.0f}) {
        float current = 0.0f;
        float velocity = 0.0f;
        float previousDistance = std::fabs(target);
        for (float elapsed = 0.0f; elapsed < 3.0f; elapsed += deltaTime) {
            // The call updates velocity in place; the same variable must be passed on every step,
            // or the spring would start from rest each time.
            current = SmoothDamp(current, target, velocity, 0.3f, deltaTime);
            float distance = std::fabs(target - current);
            ASSERT_LE(distance, previousDistance) << "moved away at " << elapsed;
            // Multiplying by the target's sign folds the -10 run onto the +10 run, so one pair of
            // bounds serves both: -4 on the way to -10 is checked as 4.
            ASSERT_GE(current * Sign(target), 0.0f);
            ASSERT_LE(current * Sign(target), 10.0f) << "overshot at " << elapsed;
            previousDistance = distance;
        }
        EXPECT_NEAR(current, target, 1e-3f) << "dt " << deltaTime;
    }
}

// The longest step runs the loop only twice, at 0 and 2 seconds, so the spring has to settle in
// very few calls.
INSTANTIATE_TEST_SUITE_P(Steps, SmoothDampTest, ::testing::Values(1.0f / 60.0f, 0.1f, 0.5f, 2.0f));

TEST(MathUtilTest, SmoothDampMaxSpeedArrivalAndZeroStep) {
    float current = 0.0f;
    float velocity = 0.0f;
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 300; ++frame) {
        float before = current;
        current = SmoothDamp(current, 100.0f, velocity, 0.5f, dt, 2.0f);
        // The speed is measured from the distance really covered in the frame. The factor 1.001
        // leaves room for rounding in the subtraction and division.
        ASSERT_LE((current - before) / dt, 2.0f * 1.001f) << "frame " << frame;
    }
    // Five seconds at up to 2 units per second, after a short ramp up.
    EXPECT_GT(current, 8.0f);
    EXPECT_LE(current, 10.0f);

    // Arriving fast, the spring would fly past: it stops on the target instead.
    velocity = 100.0f;
    // At 100 units per second a step of 0.1 covers about 10 units, far past a target 1 away. The
    // velocity must be cleared as well, or the next step would leave the target again.
    EXPECT_EQ(SmoothDamp(0.0f, 1.0f, velocity, 0.3f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = -100.0f;
    EXPECT_EQ(SmoothDamp(0.0f, -1.0f, velocity, 0.3f, 0.1f), -1.0f);

    // With no time passed nothing may change: position and velocity both keep their values, and
    // the step must not be divided by.
    velocity = 3.0f;
    EXPECT_EQ(SmoothDamp(4.0f, 100.0f, velocity, 0.5f, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 3.0f);
}

}  // namespace
}  // namespace engine
