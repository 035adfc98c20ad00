/*
 * Fixes the rotation conventions of Quaternion and checks its constructions, interpolation and
 * algebra. Most tests rotate known vectors or use SameRotation, because q and -q stand for the
 * same rotation and their components may differ in sign. Exact equality is kept for results that
 * must be a given value, such as the identity returned for degenerate input or the target returned
 * when a step reaches it. Many expected values are themselves built with Euler, so the tests of
 * its axis directions and order underpin the later ones.
 */
#include "engine/math/Quaternion.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/engine/math/MathTestSupport.hpp"

namespace engine {
namespace {

using math_test::Near;
using math_test::SameRotation;

// A positive turn about y takes forward to right, about x takes forward to down, and about z takes
// right to up. Rows with two angles pin down the order as well, since another order would send the
// input elsewhere.
TEST(QuaternionTest, LeftHandedEulerConventions) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{0, 180, 0}, Vector3::right(), Vector3::left()},
        // Z first, then X, then Y: forward dips down (x) and the turn about y leaves it down.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        // Up rolls to left (z), then turns about y to forward.
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},
        // Right rolls to up (z), then pitches about x to back.
        {{-90, 0, 90}, Vector3::right(), Vector3::back()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected))
            << ::testing::PrintToString(c.euler);
    }
}

// In a product the rightmost factor acts first, so this spells out roll, then pitch, then yaw.
// Three unequal angles are used so that a swapped factor or a flipped sign shows up.
TEST(QuaternionTest, EulerIsYTimesXTimesZ) {
    Quaternion composed = Quaternion::AngleAxis(-70, Vector3::up()) *
                          Quaternion::AngleAxis(25, Vector3::right()) *
                          Quaternion::AngleAxis(130, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(25, -70, 130), composed));
    EXPECT_EQ(Quaternion::Euler(0, 0, 0), Quaternion::Identity());
}

// Each row holds the input angles and the triple expected back. Pitch stays within 90 degrees of
// level, where the triple is unique once wrapped: -30 returns as 330 and 720 as 0.
TEST(QuaternionTest, EulerAnglesRoundTripInto0To360) {
    const Vector3 cases[][2] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, -10}, {330, 200, 350}},
        {{10, -90, 0}, {10, 270, 0}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89, 350, 1}, {271, 350, 1}},
        {{0, 720, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Vector3 angles = Quaternion::Euler(c[0]).EulerAngles();
        // The range is checked apart from the values, because the comparison by DeltaAngle would
        // accept 360 or -10 as well.
        for (float a : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // DeltaAngle compares across the wrap, so 359.999 counts as close to 0.
        EXPECT_NEAR(DeltaAngle(angles.x, c[1].x), 0.0f, 2e-3f) << ::testing::PrintToString(c[0]);
        EXPECT_NEAR(DeltaAngle(angles.y, c[1].y), 0.0f, 2e-3f) << ::testing::PrintToString(c[0]);
        EXPECT_NEAR(DeltaAngle(angles.z, c[1].z), 0.0f, 2e-3f) << ::testing::PrintToString(c[0]);
    }
}

// Pitches past the vertical and straight up or down have other angle triples for the same
// rotation; the triple returned must still rebuild it.
TEST(QuaternionTest, EulerAnglesRebuildTheRotationAtAndPastThePoles) {
    const Vector3 cases[] = {{90, 0, 0},    {90, 30, 40},   {-90, 15, -70}, {120, 0, 0},
                             {200, 50, 10}, {89.99f, 5, 5}, {270, 10, 10},  {45, 180, 180}};
    for (const Vector3& euler : cases) {
        Quaternion q = Quaternion::Euler(euler);
        Vector3 angles = q.EulerAngles();
        // The triples themselves are not compared: a pitch of 120, for instance, is also a pitch
        // of 60 with yaw and roll both turned by 180.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q, 2e-4f))
            << ::testing::PrintToString(euler) << " came back as "
            << ::testing::PrintToString(angles);
    }
    // Looking straight down, yaw and roll turn about the same line and only their difference
    // remains: 30 - 40 = -10, which is 350 after wrapping.
    Vector3 pole = Quaternion::Euler(90, 30, 40).EulerAngles();
    EXPECT_NEAR(pole.x, 90.0f, 1e-3f);
    EXPECT_EQ(pole.z, 0.0f);  // all of the heading goes into y
    EXPECT_NEAR(pole.y, 350.0f, 1e-2f);
}

TEST(QuaternionTest, AngleAxis) {
    // The axis has length 5 and still gives a plain quarter turn, so callers need not normalize
    // it.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(
        Near(Quaternion::AngleAxis(90, Vector3::right()) * Vector3::up(), Vector3::forward()));
    // A zero axis names no direction, and the answer is no rotation whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::Identity());
}

TEST(QuaternionTest, LookRotation) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::Identity()));
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));

    // The input is scaled by 4 to show that only its direction matters. All three components are
    // non-zero, so yaw and pitch are both involved.
    const Vector3 direction = Vector3{1, 2, -3}.Normalized();
    Quaternion look = Quaternion::LookRotation(direction * 4.0f);
    EXPECT_TRUE(Near(look * Vector3::forward(), direction));
    // Its up leans towards world up and its right stays level.
    EXPECT_NEAR((look * Vector3::right()).y, 0.0f, 1e-5f);
    // A level right axis alone would also allow an upside-down view; this rules it out.
    EXPECT_GT((look * Vector3::up()).y, 0.0f);

    // A custom up rolls the view.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(rolled * Vector3::up(), Vector3::right()));
    EXPECT_TRUE(Near(rolled * Vector3::forward(), Vector3::forward()));
}

// When forward and up are parallel, or up is zero, their cross product vanishes and gives no right
// axis. Another axis has to be found, and the result must still look along forward.
TEST(QuaternionTest, LookRotationDegenerateInputs) {
    // Forward along up: it pitches straight up or down without turning or rolling.
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(-90, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down() * 3.0f),
                             Quaternion::Euler(90, 0, 0)));
    const Vector3 diagonal = Vector3{1, 1, 0}.Normalized();
    // Parallel vectors off the main axes: their cross product may leave a rounding residue instead
    // of a clean zero. Only the forward direction is checked, as the roll is open here.
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(diagonal, diagonal * 2.0f) * Vector3::forward(), diagonal));
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(diagonal, Vector3::zero()) * Vector3::forward(), diagonal));

    // The sink is created before the call so that it is in place when the message is logged. A
    // zero forward vector gives the identity and a debug message.
    CapturingLogSink log;
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::Identity());
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "LookRotation: zero forward vector"));
}

TEST(QuaternionTest, FromToRotation) {
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()) * Vector3::forward(),
             Vector3::right()));
    const Vector3 from{1, 2, 3};
    const Vector3 to{-2, 0.5f, 1};
    // Neither input has unit length, and a rotation keeps lengths, so both sides are normalized
    // before comparing.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized()));
    // Opposite directions: a half turn about some perpendicular axis.
    EXPECT_TRUE(Near(
        Quaternion::FromToRotation(Vector3::forward(), Vector3::back() * 2.0f) * Vector3::forward(),
        Vector3::back()));
    // A second opposite pair along another axis: a single fixed fallback axis could be parallel to
    // one of the inputs and fail there.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(),
             Vector3::left()));
    // Same direction with different lengths must give exactly the identity, with no rounding left
    // over.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::up(), Vector3::up() * 3.0f),
              Quaternion::Identity());
}

TEST(QuaternionTest, SlerpAndLerp) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // Slerp turns at constant speed: a quarter of the way through 90 degrees is 22.5. The factor
    // is clamped, while SlerpUnclamped at 2 carries on to 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // Nlerp halfway sits on the arc; off-centre it does not move at constant speed.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3.0f), b));
    // Across the wrap both take the short way round.
    const Quaternion c = Quaternion::Euler(0, 10, 0);
    // From 10 to 350 the short way passes through 0, so the midpoint is the identity; the long way
    // would give 180.
    const Quaternion d = Quaternion::Euler(0, 350, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(c, d, 0.5f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(c, d, 0.5f), a));
    // Nearly equal rotations take the linear path without dividing by a tiny sine.
    const Quaternion e = Quaternion::Euler(0, 0.01f, 0);
    // The tolerance is tightened on purpose. Half of 0.01 degrees moves an axis by only about
    // 8.7e-5, so the default 1e-4 would accept a result that had not turned at all.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, e, 0.5f), Quaternion::Euler(0, 0.005f, 0), 1e-6f));
}

TEST(QuaternionTest, AngleAndRotateTowards) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f,
                1e-4f);
    // Negating all four components leaves the rotation unchanged, so the angle must be 0 and not
    // 360.
    EXPECT_EQ(Quaternion::Angle(b, Quaternion{-b.x, -b.y, -b.z, -b.w}), 0.0f);
    // For so small an angle w rounds to 1 in float, and an acos of it would return 0. The angle
    // has to come from a form that keeps the small x, y and z.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::AngleAxis(0.01f, Vector3::up())), 0.01f, 1e-5f);

    Quaternion step = Quaternion::RotateTowards(a, b, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(a, step), 30.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, b), 60.0f, 1e-3f);
    // A step that reaches the target returns it exactly, so a caller can compare with equality to
    // see that it has arrived.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 90.0f), b);
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 1000.0f), b);
    // Nothing is left to turn and the step is zero, a case where the ratio of step to angle would
    // be 0 / 0.
    EXPECT_EQ(Quaternion::RotateTowards(b, b, 0.0f), b);
}

TEST(QuaternionTest, CompositionInverseAndNormalize) {
    const Quaternion a = Quaternion::Euler(20, 40, 60);
    const Quaternion b = Quaternion::Euler(-15, 100, 5);
    const Vector3 v{1, -2, 3};
    // Rotating by a product equals rotating by b first and then by a.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-5f));
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::Identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v, 1e-5f));
    // A scaled quaternion still inverts.
    Quaternion scaled{a.x * 2, a.y * 2, a.z * 2, a.w * 2};
    // Scaling by 2 makes the squared length 4. The conjugate alone would give w = 4 here, so the
    // inverse has to divide by the squared length.
    Quaternion product = scaled * Quaternion::Inverse(scaled);
    EXPECT_NEAR(product.w, 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(scaled.Normalized(), a, 1e-6f));
    EXPECT_NEAR(Quaternion::Dot(scaled.Normalized(), scaled.Normalized()), 1.0f, 1e-6f);
    // A zero quaternion cannot be scaled to unit length; the identity stands in for it.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
    EXPECT_EQ(Quaternion::Identity() * v, v);
}

}  // namespace
}  // namespace engine
