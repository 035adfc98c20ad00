/*
 * Checks how a sequence lays tweens, waits and callbacks on one timeline and plays it: looping,
 * backwards, restarted, nested, completed early or killed. Tests of callbacks build them with
 * Logger and Logged and advance through StepFrames, so each event carries the number of the frame
 * it fired in. An expected entry such as "4 b done" therefore fixes the time as well as the order.
 * Tests that look at values alone may call app.Step directly, which leaves the frame count as it
 * is.
 */
#include "engine/core/Log.hpp"
#include "tests/engine/tween/TweenTestSupport.hpp"

namespace tween_test {
namespace {

using engine::LoopType;
using engine::Tween;
using engine::TweenHandle;
using engine::TweenSequence;
using Events = std::vector<std::string>;

class TweenSequenceTest : public TweenTest {
protected:
    // A linear float tween that logs its start and completion.
    TweenHandle Logged(const std::string& name, float& value, float end, float duration) {
        // The callbacks hold a copy of the name, because the argument is often a temporary that is
        // gone by the time they run.
        return FloatTween(value, end, duration)
            .OnStart([this, name] { Log(name + " start"); })
            .OnComplete([this, name] { Log(name + " done"); });
    }
    std::function<void()> Logger(const std::string& name) {
        return [this, name] { Log(name); };
    }
    // The frame number is read when the event fires, not when the callback is made.
    void Log(const std::string& what) { events.push_back(std::to_string(frame) + " " + what); }
    void StepFrames(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so what happens in the first step is logged as frame 1.
            ++frame;
            app.Step(seconds);
        }
    }

    int frame = 0;
};

// Before the prepend, a runs from 0 to 1, b from 0 to 0.5 and c from 1.5 to 2, with the inserted
// call at 1.25. PrependWait shifts everything already placed by 0.5, so that call moves to 1.75,
// which is frame 7.
TEST_F(TweenSequenceTest, AppendJoinInsertIntervalsAndCallbacksKeepTheirTimes) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Tween::Sequence()
        .AppendCall(Logger("cb first"))
        .Append(Logged("a", a, 10.0f, 1.0f))
        .Join(Logged("b", b, 4.0f, 0.5f))
        .AppendWait(0.5f)
        .Append(Logged("c", c, 1.0f, 0.5f))
        .InsertCall(1.25f, Logger("cb inserted"))
        .AppendCall(Logger("cb last"))
        .PrependWait(0.5f)
        .OnComplete(Logger("sequence done"));
    // Frames of a quarter second; after the prepend: a and b at 0.5, c at 2.0, end at 2.5.
    StepFrames(3, 0.25f);
    // At 0.75 s both have run for 0.25 s: a is a quarter of the way to 10, b half of the way to 4.
    EXPECT_EQ(a, 2.5f);
    EXPECT_EQ(b, 2.0f);
    StepFrames(7, 0.25f);
    // Entries that fall on the same time keep a fixed order: in frame 10 the tween completes
    // first, then the call placed at its end runs, then the sequence completes.
    EXPECT_EQ(events, (Events{"2 cb first", "2 a start", "2 b start", "4 b done", "6 a done",
                              "7 cb inserted", "8 c start", "10 c done", "10 cb last",
                              "10 sequence done"}));
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 4.0f);
    EXPECT_EQ(c, 1.0f);
}

// Join takes the start of the item placed last, so c starts with b at 0.5 and not with a at 0. The
// duration is the latest end, 0.5 + 1 = 1.5. At 0.75 s c has run half of its 0.5 s; joined to a it
// would already be at 1.
TEST_F(TweenSequenceTest, InsertPlacesAtAnAbsoluteTimeAndJoinFollowsIt) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    TweenSequence sequence = Tween::Sequence()
                                 .Append(FloatTween(a, 1.0f, 1.0f))
                                 .Insert(0.5f, FloatTween(b, 1.0f, 1.0f))
                                 .Join(FloatTween(c, 1.0f, 0.5f));
    EXPECT_EQ(sequence.Duration(), 1.5f);
    app.Step(0.75f);
    EXPECT_EQ(a, 0.75f);
    EXPECT_EQ(b, 0.25f);
    EXPECT_EQ(c, 0.5f);
}

TEST_F(TweenSequenceTest, RestartLoopsRewindEveryTween) {
    float x = 0.0f;
    float y = 0.0f;
    Tween::Sequence()
        .Append(FloatTween(x, 1.0f, 1.0f))
        .Append(FloatTween(y, 1.0f, 1.0f))
        .SetLoops(2)
        .OnLoopComplete(Logger("loop"));
    StepFrames(4, 0.5f);
    // A loop's end still shows the end values; the rewind waits for the step that enters the next
    // loop.
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    // The second loop begins: y shows its start again although its tween has not begun.
    StepFrames(1, 0.5f);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.0f);
    StepFrames(3, 0.5f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    // OnLoopComplete fires for the last loop too, so two loops give two events.
    EXPECT_EQ(events, (Events{"4 loop", "8 loop"}));
}

TEST_F(TweenSequenceTest, BackAndForthPlaysBackAndCallbacksFireEachWayTheyAreCrossed) {
    float x = 0.0f;
    float y = 0.0f;
    Tween::Sequence()
        .Append(Logged("x", x, 10.0f, 1.0f))
        .AppendCall(Logger("middle"))
        .Append(FloatTween(y, 10.0f, 1.0f))
        .SetLoops(2, LoopType::BackAndForth)
        .OnComplete(Logger("done"));
    std::vector<std::pair<float, float>> seen;
    for (int i = 0; i < 8; ++i) {
        StepFrames(1, 0.5f);
        seen.emplace_back(x, y);
    }
    // The second loop plays the timeline from 2 s back to 0, so the values mirror the first four
    // frames and end at the start.
    EXPECT_EQ(seen, (std::vector<std::pair<float, float>>{
                        {5, 0}, {10, 0}, {10, 5}, {10, 10}, {10, 5}, {10, 0}, {5, 0}, {0, 0}}));
    // The call at 1 s is crossed forwards in frame 2 and backwards in frame 6, and fires both
    // times. The nested tween logs its start and completion on the way out and nothing on the way
    // back.
    EXPECT_EQ(events, (Events{"1 x start", "2 x done", "2 middle", "6 middle", "8 done"}));
}

// A step starts past the entries that ended behind the playhead; a long one placed after a
// short one keeps moving, and every loop and restart brings the ended ones back.
TEST_F(TweenSequenceTest, EndedEntriesComeBackWithEachLoopAndRestart) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Tween::Sequence()
        .Append(FloatTween(b, 1.0f, 1.0f))
        .Join(FloatTween(a, 4.0f, 4.0f))
        .Insert(1.0f, FloatTween(c, 1.0f, 1.0f))
        .InsertCall(2.0f, Logger("call"))
        .SetLoops(2)
        .OnComplete(Logger("done"));
    using Seen = std::vector<std::vector<float>>;
    // One loop in steps of 0.5 s, listing a, b and c. The long tween gains 1 each second for 4 s,
    // b ends after 1 s, and c runs from 1 to 2 s. The first row of the next loop must show c at 0
    // again.
    const Seen loop{{0.5f, 0.5f, 0.0f}, {1, 1, 0}, {1.5f, 1, 0.5f}, {2, 1, 1},
                    {2.5f, 1, 1},       {3, 1, 1}, {3.5f, 1, 1},    {4, 1, 1}};
    Seen seen;
    for (int i = 0; i < 16; ++i) {
        StepFrames(1, 0.5f);
        seen.push_back({a, b, c});
    }
    Seen expected = loop;
    expected.insert(expected.end(), loop.begin(), loop.end());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(events, (Events{"4 call", "12 call", "16 done"}));

    // Restarted from outside once its first entries have ended, they play again.
    events.clear();
    // The first sequence left b and c at 1, which is also where the new tweens end, so without
    // this reset no movement would show.
    a = b = c = 0.0f;
    TweenSequence again = Tween::Sequence()
                              .Append(Logged("b", b, 1.0f, 1.0f))
                              .Append(FloatTween(c, 1.0f, 1.0f))
                              .AppendCall(Logger("call"));
    StepFrames(3, 0.5f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 0.5f);
    // Takes effect at once: both values show their start again before any further step.
    again.Restart();
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(c, 0.0f);
    StepFrames(1, 0.5f);
    EXPECT_EQ(b, 0.5f);
    StepFrames(3, 0.5f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
    // The frame count carries on from the 16 frames above. After the restart b completes a second
    // time in frame 21, but its start is not logged again. The call falls at 2 s of the new run,
    // frame 23.
    EXPECT_EQ(events, (Events{"17 b start", "18 b done", "21 b done", "23 call"}));
}

TEST_F(TweenSequenceTest, NestedTweensDoNotRunOnTheirOwnNorObeyTheirHandles) {
    engine::CapturingLogSink log;
    float value = 0.0f;
    // Made as a free-standing tween and then handed over. From then on only the sequence drives
    // it, so with the sequence paused its value stays at 0.
    TweenHandle inner = FloatTween(value, 10.0f, 1.0f);
    TweenSequence sequence = Tween::Sequence().Append(inner).Pause();
    app.Step(0.5f);
    EXPECT_EQ(value, 0.0f);
    inner.Kill();
    inner.Complete();
    // One warning for each refused call. Both were ignored: the tween is still active, and its
    // value has not jumped to 10.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(inner.IsActive());
    // Nested tweens are not counted, so only the sequence is.
    EXPECT_EQ(runner().ActiveCount(), 1);
    sequence.Play();
    app.Step(0.5f);
    EXPECT_EQ(value, 5.0f);
    sequence.Kill();
    EXPECT_FALSE(inner.IsActive());
}

// Nesting takes a tween out of the step's walk; done from a callback in the middle of a step,
// it must neither step the nested tween nor skip one made after it.
TEST_F(TweenSequenceTest, TweensNestedDuringAStepLeaveItWithoutDisturbingTheRest) {
    float first = 0.0f;
    float nested = 0.0f;
    float later = 0.0f;
    float last = 0.0f;
    TweenHandle nestedTween;
    TweenHandle laterTween;
    // The first to step nests two made after it, before the step reaches them.
    FloatTween(first, 10.0f, 1.0f).OnStart([&] {
        // Runs inside the step, while the two later tweens are still waiting for their turn in it.
        // They are taken out before they have moved, and the paused sequence then holds them at 0.
        Tween::Sequence().Append(nestedTween).Append(laterTween).Pause();
    });
    nestedTween = FloatTween(nested, 10.0f, 1.0f).SetTarget(&nested);
    laterTween = FloatTween(later, 10.0f, 1.0f);
    FloatTween(last, 10.0f, 1.0f);
    app.Step(0.5f);
    EXPECT_EQ(first, 5.0f);
    EXPECT_EQ(nested, 0.0f);
    EXPECT_EQ(later, 0.0f);
    EXPECT_EQ(last, 5.0f);
    // The first, the last and the sequence; the nested ones only through it.
    EXPECT_EQ(runner().ActiveCount(), 3);
    // Once nested, a tween no longer answers to its own key, although it was given this one by
    // SetTarget.
    EXPECT_EQ(Tween::KillOn(&nested), 0);
    app.Step(0.5f);
    EXPECT_EQ(nested, 0.0f);
    EXPECT_EQ(last, 10.0f);
    // The first and the last have completed, which leaves the paused sequence. Its nested tweens
    // stay alive along with it.
    EXPECT_EQ(runner().ActiveCount(), 1);
    EXPECT_TRUE(nestedTween.IsActive());
}

TEST_F(TweenSequenceTest, SequencesNestInSequences) {
    float a = 0.0f;
    float b = 0.0f;
    TweenSequence inner =
        Tween::Sequence().Append(FloatTween(a, 1.0f, 0.5f)).Append(FloatTween(b, 1.0f, 0.5f));
    // One outer loop lasts 1.5 s: the wait, then a, then b, at 0.5 s each.
    Tween::Sequence().AppendWait(0.5f).Append(inner).SetLoops(2);
    StepFrames(3, 0.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    StepFrames(1, 0.25f);
    // This is 0.25 s into the second loop and still inside the wait, but the values of the inner
    // sequence are already rewound.
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    StepFrames(1, 0.5f);
    // At 0.75 s of the loop the inner sequence is 0.25 s in, halfway through a, and b has not
    // begun.
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
}

TEST_F(TweenSequenceTest, CompleteRunsTheRestOfTheTimelineInOrder) {
    float a = 0.0f;
    float b = 0.0f;
    TweenSequence sequence = Tween::Sequence()
                                 .Append(Logged("a", a, 1.0f, 1.0f))
                                 .AppendCall(Logger("between"))
                                 .Append(Logged("b", b, 1.0f, 1.0f))
                                 .OnComplete(Logger("done"))
                                 .OnKill(Logger("killed"));
    StepFrames(1, 0.5f);
    sequence.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    // Complete does not jump to the end silently: every callback still ahead fires in timeline
    // order. All carry frame 1, because the call comes between two steps. The sequence's own
    // OnComplete follows its entries, and OnKill comes last.
    EXPECT_EQ(events, (Events{"1 a start", "1 a done", "1 between", "1 b start", "1 b done",
                              "1 done", "1 killed"}));
}

TEST_F(TweenSequenceTest, KillingTheSequenceFromANestedCallbackStopsItThere) {
    float a = 0.0f;
    float b = 0.0f;
    // Declared before it is assigned, so that the nested callback can capture it by reference.
    TweenSequence sequence;
    sequence = Tween::Sequence()
                   .Append(FloatTween(a, 1.0f, 0.5f).OnComplete([&] { sequence.Kill(); }))
                   .AppendCall(Logger("never"))
                   .Append(Logged("b", b, 1.0f, 0.5f))
                   .OnComplete(Logger("never done"))
                   .OnKill(Logger("killed"));
    // One step spans the whole one-second timeline, so the kill comes while the rest of it is
    // still due in the same step. What lies behind the kill must not run: b stays at 0, and
    // neither of the later callbacks is logged.
    StepFrames(1, 1.0f);
    StepFrames(1, 1.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(events, (Events{"1 killed"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, ItemsAreRefusedOnceStartedOrWhenAlreadyNested) {
    engine::CapturingLogSink log;
    float a = 0.0f;
    float b = 0.0f;
    TweenHandle shared = FloatTween(a, 1.0f, 1.0f);
    TweenSequence first = Tween::Sequence().Append(shared);
    TweenSequence second = Tween::Sequence().Append(first);
    // Nesting a tween and nesting a sequence that already holds one are both accepted, so the
    // warnings counted below come from the refused calls.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    second.Append(shared);
    first.Append(FloatTween(b, 1.0f, 1.0f));  // first is nested now
    // A sequence cannot hold itself.
    second.Append(second);
    // The first step starts the sequence and closes it to new items, so the call added next is
    // refused as well.
    app.Step(0.5f);
    second.AppendCall(Logger("late"));
    // One warning each for the tween that is already nested, the nested sequence that was appended
    // to, the sequence given to itself and the late call. The duration of 1 shows that none of
    // them was placed on the timeline.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);
    EXPECT_EQ(second.Duration(), 1.0f);
    EXPECT_EQ(a, 0.5f);
}

}  // namespace
}  // namespace tween_test
