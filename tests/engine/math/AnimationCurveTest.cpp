/*
 * Pins down how AnimationCurve stores keys and evaluates between them. Keys stay sorted by time,
 * and those added as plain time and value pairs get smooth tangents worked out from their
 * neighbours, renewed as keys are added or removed around them. Keys given with tangents, or set
 * through SmoothTangents with a weight, keep theirs. Evaluate then joins neighbouring keys with a
 * cubic Hermite segment and holds the end values outside the range. Invalid edits are logged and
 * leave the curve unchanged.
 */
#include "engine/math/AnimationCurve.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

std::vector<float> Times(const AnimationCurve& curve) {
    std::vector<float> times;
    for (const Keyframe& key : curve.Keys()) times.push_back(key.time);
    return times;
}

TEST(AnimationCurveTest, EmptyAndSingleKey) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(curve.Length(), 0);
    curve.AddKey(1.0f, 7.0f);
    // With a single key there is no segment to interpolate, so its value applies before, at and
    // after its time.
    for (float t : {-5.0f, 1.0f, 3.0f}) EXPECT_EQ(curve.Evaluate(t), 7.0f) << t;
    EXPECT_EQ(curve.Keys()[0].inTangent, 0.0f);
}

TEST(AnimationCurveTest, SmoothTangentsBlendsTheNeighbourSlopesByWeight) {
    // Keys (0,0), (1,2), (4,5): left slope 2 over 1 s, right slope 1 over 3 s.
    struct Case {
        int index;
        float weight;
        float tangent;
    };
    // The tangent is the weighted rise over the weighted run of both sides: ((1 - w) * 2 + w * 3)
    // / ((1 - w) * 1 + w * 3). For w = 0.25 that is 2.25 / 1.5 = 1.5. Blending the two slopes
    // directly would give 1.75, because it ignores that the right side lasts three times as long.
    const Case cases[] = {
        {1, 0.0f, 2.0f},
        {1, 1.0f, 1.0f},
        {1, 0.5f, 1.25f},  // (5 - 0) / (4 - 0), the smooth key's slope
        {1, 0.25f, (0.75f * 2.0f + 0.25f * 3.0f) / (0.75f + 0.75f)},
        {1, 7.0f, 1.0f},  // clamped to 1
        {0, 0.3f, 2.0f},  // end keys take their one slope
        {2, 0.3f, 1.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve;
        curve.AddKey(0.0f, 0.0f);
        curve.AddKey(1.0f, 2.0f);
        curve.AddKey(4.0f, 5.0f);
        curve.SmoothTangents(c.index, c.weight);
        EXPECT_FLOAT_EQ(curve.Keys()[c.index].inTangent, c.tangent) << c.index << " " << c.weight;
        EXPECT_FLOAT_EQ(curve.Keys()[c.index].outTangent, c.tangent);
    }
    AnimationCurve smooth;
    smooth.AddKey(0.0f, 0.0f);
    smooth.AddKey(1.0f, 2.0f);
    smooth.AddKey(4.0f, 5.0f);
    AnimationCurve weighted = smooth;
    weighted.SmoothTangents(1, 0.5f);
    EXPECT_FLOAT_EQ(weighted.Keys()[1].inTangent, smooth.Keys()[1].inTangent);
    // The weighted key keeps its tangent when a later key would refresh a smooth one.
    weighted.SmoothTangents(1, 0.0f);
    // A smooth key at time 1 would now take (0 - 0) / (2 - 0) = 0, so the 2 that remains shows the
    // key has stopped following its neighbours.
    weighted.AddKey(2.0f, 0.0f);
    EXPECT_FLOAT_EQ(weighted.Keys()[1].inTangent, 2.0f);
}

TEST(AnimationCurveTest, SmoothTangentsOutOfRangeIsLoggedAndIgnored) {
    AnimationCurve curve;
    curve.AddKey(0.0f, 1.0f);
    CapturingLogSink log;
    curve.SmoothTangents(3, 0.5f);
    curve.SmoothTangents(-1, 0.5f);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(curve.Keys()[0].inTangent, 0.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsKeysSortedAndReturnsTheIndex) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    // Returned indices hold until the next insertion: the key at time 1 was given index 0 and
    // moves to 1 here.
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(2.0f, 0.0f), 2);
    EXPECT_EQ(curve.AddKey(Keyframe{1.5f, 4.0f, 1.0f, 2.0f}), 2);
    EXPECT_EQ(Times(curve), (std::vector<float>{0.0f, 1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(curve.Length(), 4);
}

TEST(AnimationCurveTest, SmoothTangentsFollowTheNeighboursAndRefreshOnAdd) {
    AnimationCurve curve;
    curve.AddKey(0.0f, 0.0f);
    curve.AddKey(1.0f, 10.0f);
    curve.AddKey(2.0f, 0.0f);
    // This refers to the curve's own list, so the checks below see each later edit without
    // fetching the keys again.
    const auto& keys = curve.Keys();
    EXPECT_EQ(keys[0].outTangent, 10.0f);  // one-sided at the ends
    EXPECT_EQ(keys[1].inTangent, 0.0f);    // (0 - 0) / (2 - 0)
    EXPECT_EQ(keys[2].inTangent, -10.0f);

    curve.AddKey(3.0f, 5.0f);
    EXPECT_EQ(keys[2].inTangent, -2.5f);  // (5 - 10) / (3 - 1)
    EXPECT_EQ(keys[2].outTangent, -2.5f);
    EXPECT_EQ(keys[3].inTangent, 5.0f);

    // A key with its own tangents keeps them; its smooth neighbours still see its value.
    curve.AddKey(Keyframe{4.0f, 5.0f, 9.0f, -9.0f});
    EXPECT_EQ(keys[4].inTangent, 9.0f);
    EXPECT_EQ(keys[4].outTangent, -9.0f);
    EXPECT_EQ(keys[3].inTangent, 2.5f);  // (5 - 0) / (4 - 2)
    curve.AddKey(5.0f, 0.0f);
    EXPECT_EQ(keys[4].inTangent, 9.0f);

    // Removing the peak at 1 re-smooths its old neighbours, now at 0 and 2.
    curve.RemoveKey(1);
    EXPECT_EQ(Times(curve), (std::vector<float>{0.0f, 2.0f, 3.0f, 4.0f, 5.0f}));
    EXPECT_EQ(keys[0].outTangent, 0.0f);              // (0 - 0) / (2 - 0)
    EXPECT_FLOAT_EQ(keys[1].inTangent, 5.0f / 3.0f);  // (5 - 0) / (3 - 0)
    // With the key at time 1 gone, index 3 is now the key at time 4, which still has its own
    // tangent.
    EXPECT_EQ(keys[3].outTangent, -9.0f);
}

TEST(AnimationCurveTest, EvaluateHitsKeysExactlyAndClampsOutside) {
    AnimationCurve curve;
    curve.AddKey(0.1f, 0.3f);
    curve.AddKey(0.7f, -1.7f);
    curve.AddKey(1.3f, 2.9f);
    curve.AddKey(Keyframe{2.0f, 0.123f, 5.0f, -3.0f});
    // The comparison is exact on purpose: at a key's time the stored value must come back without
    // any rounding from the interpolation.
    for (const Keyframe& key : curve.Keys()) EXPECT_EQ(curve.Evaluate(key.time), key.value);
    EXPECT_EQ(curve.Evaluate(-10.0f), 0.3f);
    EXPECT_EQ(curve.Evaluate(10.0f), 0.123f);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), 0.123f);
}

TEST(AnimationCurveTest, EvaluateIsCubicHermiteBetweenKeys) {
    // Flat tangents: the classic smoothstep shape.
    AnimationCurve flat{Keyframe{0, 0}, Keyframe{1, 1}};
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);

    // Tangents are slopes per unit time, so they scale with the span (2 here).
    AnimationCurve sloped{Keyframe{0, 0, 0, 1}, Keyframe{2, 0, 0, 0}};
    EXPECT_FLOAT_EQ(sloped.Evaluate(0.5f), 0.28125f);
    AnimationCurve arriving{Keyframe{0, 0, 0, 0}, Keyframe{2, 0, -1, 0}};
    EXPECT_FLOAT_EQ(arriving.Evaluate(1.5f), 0.28125f);

    AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    for (float t : {1.25f, 2.0f, 2.9f}) EXPECT_FLOAT_EQ(line.Evaluate(t), 2.0f + 2.0f * (t - 1.0f));

    // The same flat shape scaled to 10..20 over 4 seconds: time 1 is s = 0.25, so 10 + 10 *
    // 0.15625 = 11.5625.
    AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 10.0f, 4.0f, 20.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(2.0f), 15.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 11.5625f);
}

TEST(AnimationCurveTest, SmoothKeysThroughALineStayOnIt) {
    AnimationCurve curve;
    // Both the one-sided end slopes and the inner slopes come out as 3 here, so the cubic has to
    // collapse to the line, within rounding.
    for (int i = 0; i <= 4; ++i) curve.AddKey(static_cast<float>(i), 3.0f * i - 1.0f);
    for (float t = 0.0f; t <= 4.0f; t += 0.37f)
        EXPECT_NEAR(curve.Evaluate(t), 3.0f * t - 1.0f, 1e-5f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // The out tangent of the first key and the in tangent of the second are infinite, which turns
    // the segment into a step: it stays at 1 up to time 1 and jumps to 5 exactly there.
    AnimationCurve steps{Keyframe{0, 1, 0, inf}, Keyframe{1, 5, inf, 0}};
    EXPECT_EQ(steps.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(steps.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(steps.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, BadEditsAreLoggedAndIgnored) {
    CapturingLogSink log;
    AnimationCurve curve;
    curve.AddKey(1.0f, 2.0f);
    // A second key at an existing time is refused and the first value stays. Two keys at one time
    // would leave a segment of zero length to divide by.
    EXPECT_EQ(curve.AddKey(1.0f, 9.0f), -1);
    EXPECT_EQ(curve.AddKey(Keyframe{1.0f, 9.0f}), -1);
    // NaN compares false with every number, so such a key would have no place in the sorted order.
    EXPECT_EQ(curve.AddKey(std::nanf(""), 1.0f), -1);
    EXPECT_EQ(curve.Length(), 1);
    EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a key already exists at time 1"));

    // Index 1 equals Length() and is one past the last key. Together with -1 it raises the warning
    // count from 3 to 5.
    curve.RemoveKey(1);
    curve.RemoveKey(-1);
    EXPECT_EQ(curve.Length(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AnimationCurve::RemoveKey: index 1 out of range"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);

    curve.ClearKeys();
    EXPECT_EQ(curve.Length(), 0);
    EXPECT_EQ(curve.Evaluate(1.0f), 0.0f);
}

}  // namespace
}  // namespace engine
