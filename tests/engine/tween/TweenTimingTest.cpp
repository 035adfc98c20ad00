/*
 * Checks when tweens start, move, loop and finish, by stepping an application by hand and
 * comparing the driven values exactly. The tweens read and write local variables by reference, so
 * a test advances app.Step or calls the handle and then looks at the local, or at the shared
 * `events` list that callbacks append to. Steps are mostly 0.25, 0.5 or 0.75, which binary floats
 * hold exactly, so progress adds up without rounding and EXPECT_EQ works on floats. FloatTween
 * sets a linear ease, so another ease must be set after it.
 */
#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/math/Easing.hpp"
#include "tests/engine/tween/TweenTestSupport.hpp"

namespace tween_test {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Time;
using engine::Tween;
using engine::TweenHandle;
using V = std::vector<float>;

using TweenTimingTest = TweenTest;

TEST_F(TweenTimingTest, EaseShapesProgressAndDefaultIsOutQuad) {
    float eased = 0.0f;
    float byDefault = 0.0f;
    // This replaces the linear ease from FloatTween. At 0.25 InQuad gives 0.0625, and times 10
    // that is 0.625.
    FloatTween(eased, 10.0f, 1.0f).SetEase(Ease::InQuad);
    // Made with Tween::To because FloatTween would set an ease. It runs along in the first four
    // frames and has ended before `out` is created.
    Tween::To<float>([&] { return byDefault; }, [&](float v) { byDefault = v; }, 10.0f, 1.0f);
    EXPECT_EQ(Run(eased, 4, 0.25f), (V{0.625f, 2.5f, 5.625f, 10.0f}));
    // OutQuad at 0.25, 0.5, 0.75 and the end, seen at the same frames.
    float out = 0.0f;
    Tween::To<float>([&] { return out; }, [&](float v) { out = v; }, 8.0f, 1.0f);
    // OutQuad is 1 - (1 - t)^2: at 0.25 that is 0.4375, and times 8 it is 3.5.
    EXPECT_EQ(Run(out, 4, 0.25f), (V{3.5f, 6.0f, 7.5f, 8.0f}));
    EXPECT_EQ(byDefault, 10.0f);
}

TEST_F(TweenTimingTest, CurveEaseMapsProgress) {
    float value = 0.0f;
    // Holds at 0 for the first half, then rises linearly to 1.
    engine::AnimationCurve curve(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 2.0f, 0.0f}});
    // At 0.75 the curve is halfway up its second span, so 0.5 becomes 5. The slope of 2 at both
    // ends of that span keeps it straight, as it climbs 1 in half a unit of time.
    FloatTween(value, 10.0f, 1.0f).SetEase(curve);
    EXPECT_EQ(Run(value, 4, 0.25f), (V{0.0f, 0.0f, 5.0f, 10.0f}));
}

// Tweens stepped side by side share their progress bit for bit; each still shows its own ease,
// whether alone, joined in a sequence, or next to one eased by a curve.
TEST_F(TweenTimingTest, TweensSharingTheirProgressEachKeepTheirOwnEase) {
    float sine = 0.0f;
    float quad = 0.0f;
    float curved = 0.0f;
    float sineAgain = 0.0f;
    float joinedSine = 0.0f;
    float joinedQuad = 0.0f;
    engine::AnimationCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    FloatTween(sine, 1.0f, 1.0f).SetEase(Ease::InOutSine);
    FloatTween(quad, 1.0f, 1.0f).SetEase(Ease::InQuad);
    FloatTween(curved, 1.0f, 1.0f).SetEase(curve);
    // The same ease as the first tween, with two others created in between, so a result kept from
    // a neighbour with equal progress would show up here.
    FloatTween(sineAgain, 1.0f, 1.0f).SetEase(Ease::InOutSine);
    Tween::Sequence()
        .Append(FloatTween(joinedSine, 1.0f, 1.0f).SetEase(Ease::InOutSine))
        .Join(FloatTween(joinedQuad, 1.0f, 1.0f).SetEase(Ease::InQuad));
    // The samples stop before the end because the eases all reach 1 there and could not be told
    // apart.
    for (const float t : {0.25f, 0.5f, 0.75f}) {
        app.Step(0.25f);
        EXPECT_EQ(sine, engine::Evaluate(Ease::InOutSine, t)) << t;
        EXPECT_EQ(quad, t * t) << t;
        EXPECT_EQ(curved, curve.Evaluate(t)) << t;
        EXPECT_EQ(sineAgain, sine) << t;
        EXPECT_EQ(joinedSine, sine) << t;
        EXPECT_EQ(joinedQuad, quad) << t;
    }
    // At the last sample, 0.75, quad is 0.5625 and sine about 0.854. These two checks show that
    // the equalities above compare eases that really differ.
    EXPECT_NE(sine, quad);
    EXPECT_NE(curved, quad);
}

// One way of looping, with the six values a linear 0 to 10 tween of one second must show over
// three loops.
struct LoopCase {
    LoopType type;
    std::vector<float> values;  // after each half second
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ThreeLoopsShowExactValuesAndReportEachLoopEnd) {
    float value = 0.0f;
    TweenHandle tween = FloatTween(value, 10.0f, 1.0f)
                            .SetLoops(3, GetParam().type)
                            .OnLoopComplete([&] { events.push_back("loop"); })
                            .OnComplete([&] { events.push_back("complete"); });
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        app.Step(0.5f);
        seen.push_back(value);
        // Recorded after the step, so the callbacks of a step stand before its loop count. The
        // second step adds "loop" and "1"; the sixth adds "loop", "complete" and then "0", because
        // the handle of a finished tween reports no loops.
        events.push_back(std::to_string(tween.CompletedLoops()));
    }
    EXPECT_EQ(seen, GetParam().values);
    EXPECT_EQ(events, (std::vector<std::string>{"0", "loop", "1", "1", "loop", "2", "2", "loop",
                                                "complete", "0"}));
    EXPECT_FALSE(tween.IsActive());
    // A step past the end must leave the last value alone.
    app.Step(0.5f);
    EXPECT_EQ(value, GetParam().values.back());
}

// A sample that falls on a loop end shows the end of the finished loop, so Restart reads 10 there
// and not 0. Incremental starts each loop where the one before ended: 0 to 10, 10 to 20, 20 to 30.
INSTANTIATE_TEST_SUITE_P(
    LoopTypes, TweenLoopTest,
    ::testing::Values(LoopCase{LoopType::Restart, {5.0f, 10.0f, 5.0f, 10.0f, 5.0f, 10.0f}},
                      LoopCase{LoopType::BackAndForth, {5.0f, 10.0f, 5.0f, 0.0f, 5.0f, 10.0f}},
                      LoopCase{LoopType::Incremental, {5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f}}));

TEST_F(TweenTimingTest, BackAndForthPlaysTheEaseBackwardsInTime) {
    float value = 0.0f;
    // On the way back the ease is applied to the time left: a quarter in, InQuad of 0.75 is
    // 0.5625, and times 16 that is 9. Easing the time spent and mirroring the value would give 15.
    FloatTween(value, 16.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::BackAndForth);
    // Forward InQuad: 1, 4, 9, 16; backward mirrors it: 9, 4, 1, 0.
    EXPECT_EQ(Run(value, 8, 0.25f), (V{1.0f, 4.0f, 9.0f, 16.0f, 9.0f, 4.0f, 1.0f, 0.0f}));
}

TEST_F(TweenTimingTest, StepsAcrossLoopEndsCarryTheRemainder) {
    float value = 0.0f;
    int loopEnds = 0;
    TweenHandle tween =
        FloatTween(value, 10.0f, 1.0f).SetLoops(-1, LoopType::BackAndForth).OnLoopComplete([&] {
            ++loopEnds;
        });
    // The total times are 0.75, 1.5 and 2.25. At 1.5 the second loop is half done on its way back,
    // which gives 5; at 2.25 the third is a quarter done on its way forward, which gives 2.5.
    EXPECT_EQ(Run(value, 3, 0.75f), (V{7.5f, 5.0f, 2.5f}));
    EXPECT_EQ(loopEnds, 2);
    EXPECT_EQ(tween.Elapsed(), 2.25f);
    // With false, Elapsed and Duration speak of the current loop alone: 2.25 less two full loops
    // is 0.25.
    EXPECT_EQ(tween.Elapsed(false), 0.25f);
    EXPECT_EQ(tween.Duration(false), 1.0f);
    EXPECT_EQ(tween.Duration(), std::numeric_limits<float>::infinity());
    // One long step over three loop ends reports one loop end but counts all loops.
    app.Step(3.0f);
    EXPECT_EQ(loopEnds, 3);
    EXPECT_EQ(tween.CompletedLoops(), 5);
    // The total is now 5.25. Five loops are done, so the sixth runs backwards, and a quarter of
    // the way down from 10 is 7.5.
    EXPECT_EQ(value, 7.5f);
}

TEST_F(TweenTimingTest, DelayWaitsOnceNotPerLoopAndCarriesItsRemainder) {
    float value = -1.0f;
    FloatTween(value, 10.0f, 1.0f).SetDelay(0.5f).SetLoops(2).OnStart([&] {
        events.push_back("start at " + std::to_string(value));
    });
    app.Step(0.25f);
    EXPECT_EQ(value, -1.0f);
    EXPECT_TRUE(events.empty());
    app.Step(0.25f);
    // The delay is used up exactly here, so the tween starts with no time left to move: OnStart
    // fires while the value is still the start.
    EXPECT_EQ(events, std::vector<std::string>{"start at -1.000000"});
    EXPECT_EQ(value, -1.0f);
    // From -1 to 10 is 11, so a quarter adds 2.75 and gives 1.75. The fifth sample is 1.75 again
    // because the second loop begins without another delay.
    EXPECT_EQ(Run(value, 5, 0.25f), (V{1.75f, 4.5f, 7.25f, 10.0f, 1.75f}));

    float carried = 0.0f;
    FloatTween(carried, 10.0f, 1.0f).SetDelay(0.25f);
    app.Step(0.5f);
    // Half a second less the 0.25 delay leaves 0.25 for the tween itself, a quarter of 10.
    EXPECT_EQ(carried, 2.5f);
}

TEST_F(TweenTimingTest, RelativeEndIsAddedToTheStartReadWhenItStarts) {
    float value = 3.0f;
    TweenHandle tween = FloatTween(value, 2.0f, 1.0f).SetRelative();
    value = 5.0f;  // before the first update: this is the start
    // The start is read as 5 and the end becomes 5 + 2 = 7, not 3 + 2.
    EXPECT_EQ(Run(value, 2, 0.5f), (V{6.0f, 7.0f}));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, VectorAndColorValuesBlendPerComponent) {
    engine::Vector2 planar{0.0f, 4.0f};
    engine::Vector3 spatial{1.0f, 1.0f, 1.0f};
    engine::Color color = engine::Color::black();
    Tween::To<engine::Vector2>([&] { return planar; }, [&](engine::Vector2 v) { planar = v; },
                               engine::Vector2{2.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To<engine::Vector3>([&] { return spatial; }, [&](engine::Vector3 v) { spatial = v; },
                               engine::Vector3{3.0f, -1.0f, 1.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To<engine::Color>([&] { return color; }, [&](engine::Color c) { color = c; },
                             engine::Color{1.0f, 0.5f, 0.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    std::vector<float> fromTo;
    Tween::Value(2.0f, 4.0f, 1.0f, [&](float v) { fromTo.push_back(v); }).SetEase(Ease::Linear);
    app.Step(0.5f);
    EXPECT_EQ(planar, (engine::Vector2{1.0f, 2.0f}));
    EXPECT_EQ(spatial, (engine::Vector3{2.0f, 0.0f, 1.0f}));
    // Alpha blends like the other channels: black starts at 1 and the end is 0, so halfway it is
    // 0.5.
    EXPECT_EQ(color, (engine::Color{0.5f, 0.25f, 0.0f, 0.5f}));
    app.Step(0.5f);
    EXPECT_EQ(fromTo, (V{3.0f, 4.0f}));
}

TEST_F(TweenTimingTest, TimeScaleZeroStopsScaledTweensAndCallsButNotUnscaledOnes) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    FloatTween(scaled, 10.0f, 1.0f);
    FloatTween(unscaled, 10.0f, 1.0f).SetUnscaled(true);
    Tween::DelayedCall(0.25f, [&] { events.push_back("scaled call"); });
    Tween::DelayedCall(
        0.25f, [&] { events.push_back("unscaled call"); }, true);
    // A delay of zero needs no scaled time to pass, so this call fires even at time scale 0.
    Tween::DelayedCall(0.0f, [&] { events.push_back("instant call"); });
    Time::SetTimeScale(0.0f);
    app.Step(0.25f);
    app.Step(0.25f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 5.0f);
    // What takes no time still happens while the clock stands.
    EXPECT_EQ(events, (std::vector<std::string>{"unscaled call", "instant call"}));
    Time::SetTimeScale(0.5f);
    // Half a second at scale 0.5 is 0.25 scaled: the scaled tween gets its first quarter and the
    // scaled call falls due, while the unscaled tween gets the full half second and ends.
    app.Step(0.5f);
    EXPECT_EQ(scaled, 2.5f);
    EXPECT_EQ(unscaled, 10.0f);
    EXPECT_EQ(events.back(), "scaled call");
}

TEST_F(TweenTimingTest, ZeroLengthTweensNeverHang) {
    float endless = 0.0f;
    int endlessLoops = 0;
    FloatTween(endless, 4.0f, 0.0f).SetLoops(-1).OnLoopComplete([&] { ++endlessLoops; });
    float finite = 0.0f;
    FloatTween(finite, 4.0f, 0.0f)
        .SetLoops(3)
        .OnLoopComplete([&] { events.push_back("loop"); })
        .OnComplete([&] { events.push_back("complete"); });
    int sequenceCalls = 0;
    Tween::Sequence().AppendCall([&] { ++sequenceCalls; }).SetLoops(-1);
    for (int i = 1; i <= 3; ++i) {
        // A loop without length would never use up the step, so an endless one runs once per
        // update. The finite tween gets through its three loops in the first update and reports
        // one loop end before completing.
        app.Step(0.1f);
        EXPECT_EQ(endlessLoops, i);
        EXPECT_EQ(sequenceCalls, i);
    }
    EXPECT_EQ(endless, 4.0f);
    EXPECT_EQ(finite, 4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"loop", "complete"}));
}

TEST_F(TweenTimingTest, TweensMadeDuringAnUpdateStartOnTheNextOne) {
    float first = 0.0f;
    float second = -1.0f;
    FloatTween(first, 1.0f, 0.25f).OnComplete([&] {
        FloatTween(second, 10.0f, 1.0f).OnStart([&] { events.push_back("second started"); });
    });
    // The second tween is created inside this step, by the callback of the first. It must not
    // share the step, so it neither starts nor writes its value until the next one, which takes it
    // from -1 to 1.75.
    app.Step(0.25f);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, -1.0f);
    EXPECT_TRUE(events.empty());
    app.Step(0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"second started"});
    EXPECT_EQ(second, 1.75f);
}

TEST_F(TweenTimingTest, PausePlayRestartAndComplete) {
    float value = 0.0f;
    TweenHandle tween = FloatTween(value, 10.0f, 1.0f)
                            .SetDelay(0.25f)
                            .OnComplete([&] { events.push_back("complete"); })
                            .OnKill([&] { events.push_back("kill"); });
    // The delay takes 0.25 of this step, and the other 0.5 brings the value to 5.
    app.Step(0.75f);
    EXPECT_EQ(value, 5.0f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    app.Step(0.25f);
    EXPECT_EQ(value, 5.0f);
    tween.Play();
    app.Step(0.25f);
    EXPECT_EQ(value, 7.5f);
    // Restart shows the start at once and waits for the delay again.
    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    app.Step(0.5f);
    EXPECT_EQ(value, 2.5f);
    tween.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(tween.IsActive());
    // The handle now refers to a finished tween. Complete and Restart on it change nothing and
    // fire no callback a second time.
    tween.Complete();
    tween.Restart();
    app.Step(0.25f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenTimingTest, CompletingBeforeTheFirstUpdateStartsThenEnds) {
    float value = 2.0f;
    TweenHandle tween = FloatTween(value, 3.0f, 1.0f)
                            .SetRelative()
                            .SetDelay(5.0f)
                            .OnStart([&] { events.push_back("start"); })
                            .OnComplete([&] { events.push_back("complete"); });
    // Kill(true) finishes the tween without any step and skips the 5 second delay. The start still
    // has to be read first, so that the relative end becomes 2 + 3 = 5, and OnStart comes before
    // OnComplete.
    tween.Kill(true);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTimingTest, CallbacksFireInOrderWithinAnUpdate) {
    float value = 0.0f;
    FloatTween(value, 1.0f, 0.5f)
        .OnStart([&] { events.push_back("start"); })
        .OnStep([&] { events.push_back("step " + std::to_string(value)); })
        .OnLoopComplete([&] { events.push_back("loop"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    app.Step(0.25f);
    // In the last update OnStep runs after the value is written, and the loop end, completion and
    // kill follow in that order.
    app.Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "step 0.500000", "step 1.000000", "loop",
                                                "complete", "kill"}));
}

TEST_F(TweenTimingTest, SettingsThatNeedAStartedTweenAreRefusedWithAWarning) {
    engine::CapturingLogSink log;
    float value = 0.0f;
    TweenHandle tween = FloatTween(value, 10.0f, 1.0f);
    app.Step(0.5f);
    // The tween has had its first update, so each of these three calls is refused with a warning
    // of its own. Had the loops or the delay been taken, the tween would still be active after the
    // next half second.
    tween.SetLoops(3).SetDelay(1.0f).SetRelative();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    app.Step(0.5f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace tween_test
