/*
 * Checks the ease-in, ease-out and ease-in-out curves against values worked out by hand. Each
 * factory call returns a function of progress from 0 to 1, which the table stores next to the
 * input and the expected result.
 */
#include "framework/animation/LerpCurves.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Veskar::Utils::LerpCurves;

TEST(LerpCurvesTest, EachCurveAtItsKeyPoints) {
    struct Case {
        const char* curve;
        std::function<float(float)> f;
        float progress;
        float value;
    };
    // The second argument of the in and out curves is the amount added to the first, not the end
    // value: 2, 4, 3 at 0.5 gives 2 + 4 * 0.125 = 2.5. Ease-in-out joins two half-size curves:
    // power 3 at 0.25 gives 0.5 cubed, halved, which is 0.0625.
    const Case cases[] = {
        {"in 0 1 2", LerpCurves::EaseIn(0.0f, 1.0f, 2.0f), 0.0f, 0.0f},
        {"in 0 1 2", LerpCurves::EaseIn(0.0f, 1.0f, 2.0f), 0.5f, 0.25f},
        {"in 0 1 2", LerpCurves::EaseIn(0.0f, 1.0f, 2.0f), 1.0f, 1.0f},
        {"in 2 4 3", LerpCurves::EaseIn(2.0f, 4.0f, 3.0f), 0.5f, 2.5f},
        // Ease-out rises like ease-in, fast first: 0 at the start, the full value at the end.
        {"out 0 1 2", LerpCurves::EaseOut(0.0f, 1.0f, 2.0f), 0.0f, 0.0f},
        {"out 0 1 2", LerpCurves::EaseOut(0.0f, 1.0f, 2.0f), 0.25f, 0.4375f},
        {"out 0 1 2", LerpCurves::EaseOut(0.0f, 1.0f, 2.0f), 0.5f, 0.75f},
        {"out 0 1 2", LerpCurves::EaseOut(0.0f, 1.0f, 2.0f), 1.0f, 1.0f},
        {"out 1 2 3", LerpCurves::EaseOut(1.0f, 2.0f, 3.0f), 0.5f, 2.75f},
        {"out 1 2 3", LerpCurves::EaseOut(1.0f, 2.0f, 3.0f), 1.0f, 3.0f},
        {"in-out 2", LerpCurves::EaseInOut(2.0f), 0.0f, 0.0f},
        {"in-out 2", LerpCurves::EaseInOut(2.0f), 0.25f, 0.125f},
        {"in-out 2", LerpCurves::EaseInOut(2.0f), 0.5f, 0.5f},
        {"in-out 2", LerpCurves::EaseInOut(2.0f), 0.75f, 0.875f},
        {"in-out 2", LerpCurves::EaseInOut(2.0f), 1.0f, 1.0f},
        {"in-out 3", LerpCurves::EaseInOut(3.0f), 0.25f, 0.0625f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.f(c.progress), c.value) << c.curve << " @ " << c.progress;
}

}  // namespace
