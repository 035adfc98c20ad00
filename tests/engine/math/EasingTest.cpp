/*
 * Checks the easing curves by their end points, by known values and by the symmetry between the
 * In, Out and InOut forms of a family. Evaluate takes a curve and a time, clamps times outside
 * 0..1, and returns exactly 0 and 1 at the ends. Between the ends a result may leave that range,
 * as Back and Elastic do. The table of all curves drives the end point test, while the others list
 * their own cases.
 */
#include "engine/math/Easing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace engine {
namespace {

struct NamedEase {
    Ease ease;
    const char* name;
};

// One row for each curve, with the name printed when a check fails. A new enumerator needs a row
// here to be covered by the end point test.
constexpr NamedEase kAllEases[] = {
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
};
// This compares counts: one linear curve and ten families of three make 31 rows, so InOutElastic
// has to be 30. It relies on InOutElastic staying the last enumerator and on the values running
// from 0 without gaps.
static_assert(std::size(kAllEases) == static_cast<std::size_t>(Ease::InOutElastic) + 1,
              "every curve is listed");

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (const NamedEase& e : kAllEases) {
        // Exact comparison matters for the exponential curves: 2^(10t - 10) is about 0.001 at t =
        // 0, so the ends need handling of their own rather than the formula.
        EXPECT_EQ(Evaluate(e.ease, 0.0f), 0.0f) << e.name;
        EXPECT_EQ(Evaluate(e.ease, 1.0f), 1.0f) << e.name;
        EXPECT_EQ(Evaluate(e.ease, -0.5f), 0.0f) << e.name;
        EXPECT_EQ(Evaluate(e.ease, 1.5f), 1.0f) << e.name;
        // Just inside the ends the curves are continuous.
        EXPECT_NEAR(Evaluate(e.ease, 1e-6f), 0.0f, 2e-3f) << e.name;
        EXPECT_NEAR(Evaluate(e.ease, 1.0f - 1e-6f), 1.0f, 2e-3f) << e.name;
    }
}

TEST(EasingTest, KnownMidValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Expected values can be worked out by hand. InExpo at 0.5 is 2^-5 = 0.03125. InBack at 0.5 is
    // 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975. The OutBounce rows at 0.2, 0.5 and 0.9 fall
    // in three different arcs of the bounce; the first is 7.5625 * 0.2^2 = 0.3025.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        // The in-out elastic has its own, longer period: 0.45.
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InOutElastic, 0.75f, 0.9880306f},
    };
    for (const Case& c : cases) {
        // The tolerance is tight enough to tell similar constants apart, such as a different
        // overshoot or period, while leaving room for float rounding.
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f)
            << static_cast<int>(c.ease) << " at " << c.t;
    }
}

// Out curves mirror their In curves; InOut curves are the In curve squeezed into each half.
TEST(EasingTest, CurvesMirrorTheirPartners) {
    struct Family {
        Ease in;
        Ease out;
        Ease inOut;
        bool inOutIsSqueezedIn;  // Back and Elastic tune their in-out shape separately
    };
    const Family families[] = {
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    };
    for (const Family& f : families) {
        // Starting at 0.05 in steps of 0.1 keeps the samples off the ends and the middle, where
        // the curves are pinned by separate checks.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // An Out curve is its In curve turned by half a circle: OutQuad at 0.25 is 1 - 0.75^2
            // = 0.4375.
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f)
                << static_cast<int>(f.out) << " at " << t;
            // Every in-out curve is point-symmetric about the middle.
            EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-5f)
                << static_cast<int>(f.inOut) << " at " << t;
            // The first half runs the In curve at double speed and half height: InOutQuad at 0.25
            // is 0.5 * InQuad(0.5) = 0.125. Back shows why two families are left out: half of
            // InBack(0.5) is about -0.044, while InOutBack(0.25) is about -0.0997. The second half
            // needs no check here, as the symmetry above covers it.
            if (f.inOutIsSqueezedIn && t < 0.5f) {
                EXPECT_NEAR(Evaluate(f.inOut, t), 0.5f * Evaluate(f.in, 2.0f * t), 1e-5f)
                    << static_cast<int>(f.inOut) << " at " << t;
            }
        }
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-6f) << static_cast<int>(f.inOut);
    }
}

// Results outside 0..1 are part of these curves, so code that uses them must not assume the unit
// range or clamp the result.
TEST(EasingTest, BackAndElasticLeaveTheUnitRange) {
    // Starting from the unit range's own limits means that just a value outside it can move either
    // variable.
    float lowest = 0.0f;
    float highest = 1.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        lowest = std::fmin(lowest, Evaluate(Ease::InBack, t));
        highest = std::fmax(highest, Evaluate(Ease::OutElastic, t));
    }
    // The classic 1.70158 overshoot dips about 10%.
    EXPECT_NEAR(lowest, -0.1f, 2e-3f);
    EXPECT_GT(highest, 1.3f);
}

}  // namespace
}  // namespace engine
