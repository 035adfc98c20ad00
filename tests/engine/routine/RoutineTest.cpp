/*
 * Checks how routines start, wait, nest, stop and fail. The coroutines write "label@frame" entries
 * to a trace or fill a Resumed record, and the tests step frames and compare the result exactly. A
 * FrameGuard passed by value lives in the coroutine's frame and writes "name gone@frame" when that
 * frame is destroyed, which makes the moment of cleanup visible next to the steps of the body. A
 * routine belongs to the component it was started on and ends with it; the handle serves to stop
 * it or to ask whether it still runs.
 */
#include "engine/routine/Routine.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/routine/RoutineTestSupport.hpp"

namespace routine_test {
namespace {

using engine::IsRoutineRunning;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::StartRoutine;
using engine::StopAllRoutines;
using engine::StopRoutine;
using engine::Time;
using engine::WaitForEndOfFrame;
using engine::WaitForSeconds;
using engine::WaitForUnscaledSeconds;
using engine::WaitUntil;
using engine::WaitWhile;

Routine TwoSteps(Trace& trace) {
    trace.push_back(At("first"));
    co_await NextFrame();
    trace.push_back(At("second"));
}

Routine NeverSuspends(Trace& trace) {
    trace.push_back(At("instant"));
    // This makes the function a coroutine. Without it the function would be an ordinary one that
    // returns no Routine.
    co_return;
}

// The guard is never read. It is a parameter so that it is stored in the coroutine's frame and
// destroyed with it, even while the loop is suspended.
Routine Ticker(Trace& trace, [[maybe_unused]] FrameGuard guard) {
    for (;;) {
        trace.push_back(At("tick"));
        co_await NextFrame();
    }
}

// The name and the awaitable are taken by value so that they are kept in the coroutine's frame.
// References to the caller's temporaries would dangle once the body suspends.
template <class Awaitable>
Routine AwaitThenTrace(Trace& trace, std::string name, Awaitable awaitable) {
    co_await awaitable;
    trace.push_back(At(name));
}

TEST_F(RoutineFixture, FirstStepRunsAtOnceUpToTheFirstSuspension) {
    Hooks& owner = NewOwner("Hero");
    const RoutineHandle handle = StartRoutine(owner, TwoSteps(trace));
    // No frame has been stepped yet: the body ran inside StartRoutine as far as its first
    // co_await.
    EXPECT_EQ(trace, (Trace{"first@0"}));
    EXPECT_TRUE(IsRoutineRunning(handle));
    EXPECT_EQ(runner().routineCount(), 1);

    Frames(2);
    EXPECT_EQ(trace, (Trace{"first@0", "second@1"}));
    EXPECT_FALSE(IsRoutineRunning(handle));
    EXPECT_EQ(runner().routineCount(), 0);

    // A body that never suspends is over before StartRoutine returns.
    const RoutineHandle instant = StartRoutine(owner, NeverSuspends(trace));
    // Two frames have passed by now, hence the stamp 2.
    EXPECT_EQ(trace.back(), "instant@2");
    EXPECT_FALSE(IsRoutineRunning(instant));
    EXPECT_EQ(runner().routineCount(), 0);
    EXPECT_EQ(errors(), 0);
}

// The resume rules, with the host stepping 0.1 s: every wait is checked at the Routines phase
// of frames after the one it was awaited in, and a wait of s seconds resumes at the first such
// phase where the elapsed time is >= s.
struct Resumed {
    int updates = 0;  // OnUpdate calls of the owner so far
    int tests = 0;    // calls of a wait condition
    // Must end at exactly 1, which catches both a wait that never resumes and one that resumes
    // twice.
    int count = 0;
    // The -1 values mean "not resumed", because frame 0 and time 0 are real readings.
    std::int64_t frame = -1;
    float time = -1.0f;
    float unscaledTime = -1.0f;
};

template <class Awaitable>
Routine AwaitThenRecord(Resumed& resumed, Awaitable awaitable) {
    co_await awaitable;
    ++resumed.count;
    // The clocks are read in the same step as the resume, so they show the moment at which the
    // wait ended.
    resumed.frame = Time::frameCount();
    resumed.time = Time::time();
    resumed.unscaledTime = Time::unscaledTime();
}

struct ResumeCase {
    const char* name;
    // A factory and not a ready routine, because the coroutine needs the test's own Resumed and
    // must be made at the start frame.
    std::function<Routine(Resumed&)> make;
    int startFrame;  // 0: before the first frame; N: from the owner's OnUpdate of frame N
    float timeScale;
    // From here on, the expected values at the resume. The time is scaled time, so it lags behind
    // the frame count when timeScale is below 1.
    std::int64_t frame;
    float time;
    int tests;
};

void PrintTo(const ResumeCase& c, std::ostream* out) {
    *out << c.name;
}

class ResumeRuleTest : public RoutineFixture, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeRuleTest, ResumesAtTheExactFrameAndTime) {
    const ResumeCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Resumed resumed;
    Hooks& owner = NewOwner("Hero");
    owner.onUpdate = [&] {
        // Updates run before the wait conditions are tested in a frame, so a condition that reads
        // this counter already sees the current frame's update.
        ++resumed.updates;
        // Inside an update the frame count is at least 1, so a startFrame of 0 never matches here
        // and is handled below.
        if (Time::frameCount() == c.startFrame) (void)StartRoutine(owner, c.make(resumed));
    };
    if (c.startFrame == 0) (void)StartRoutine(owner, c.make(resumed));

    // The latest expected resume is at frame 10. The frames after it would expose a second one.
    Frames(12);
    EXPECT_EQ(resumed.count, 1);
    EXPECT_EQ(resumed.frame, c.frame);
    EXPECT_FLOAT_EQ(resumed.time, c.time);
    // Unscaled time ignores the time scale, so it is the frame number times the step in every
    // case.
    EXPECT_FLOAT_EQ(resumed.unscaledTime, static_cast<float>(c.frame) * kStep);
    EXPECT_EQ(resumed.tests, c.tests);
    EXPECT_EQ(errors(), 0);
}

// An ordinary function, not a coroutine: it builds the wait and passes on the routine that
// AwaitThenRecord returns.
Routine Seconds(Resumed& r, float s) {
    return AwaitThenRecord(r, WaitForSeconds(s));
}
Routine Unscaled(Resumed& r, float s) {
    return AwaitThenRecord(r, WaitForUnscaledSeconds(s));
}

// After the factory come the start frame and the time scale, then the expected frame, scaled time
// and number of condition calls. For example, at half scale a step adds 0.05 s, so 0.5 s takes 10
// frames and the scaled time then reads 0.5, while the unscaled wait is over at frame 5 with
// scaled time 0.25.
INSTANTIATE_TEST_SUITE_P(
    Awaitables, ResumeRuleTest,
    ::testing::Values(
        ResumeCase{"NextFrameFromBeforeTheFirstFrame",
                   [](Resumed& r) { return AwaitThenRecord(r, NextFrame()); }, 0, 1.0f, 1, 0.1f, 0},
        ResumeCase{"NextFrameFromAnUpdate",
                   [](Resumed& r) { return AwaitThenRecord(r, NextFrame()); }, 2, 1.0f, 3, 0.3f, 0},
        // 5 steps of 0.1 s from t = 0: the 5th frame.
        ResumeCase{"HalfSecondFromBeforeTheFirstFrame", [](Resumed& r) { return Seconds(r, 0.5f); },
                   0, 1.0f, 5, 0.5f, 0},
        // Started at t = 0.1 in frame 1: elapsed reaches 0.5 at frame 6.
        ResumeCase{"HalfSecondFromAnUpdate", [](Resumed& r) { return Seconds(r, 0.5f); }, 1, 1.0f,
                   6, 0.6f, 0},
        ResumeCase{"QuarterSecondGoesToTheNextWholeStep",
                   [](Resumed& r) { return Seconds(r, 0.25f); }, 0, 1.0f, 3, 0.3f, 0},
        ResumeCase{"ZeroSecondsIsTheNextFrame", [](Resumed& r) { return Seconds(r, 0.0f); }, 2,
                   1.0f, 3, 0.3f, 0},
        ResumeCase{"NegativeSecondsIsTheNextFrame", [](Resumed& r) { return Seconds(r, -1.0f); }, 0,
                   1.0f, 1, 0.1f, 0},
        ResumeCase{"ScaledSecondsAtHalfScale", [](Resumed& r) { return Seconds(r, 0.5f); }, 0, 0.5f,
                   10, 0.5f, 0},
        ResumeCase{"UnscaledSecondsAtHalfScale", [](Resumed& r) { return Unscaled(r, 0.5f); }, 0,
                   0.5f, 5, 0.25f, 0},
        // 3 x 0.1f summed is a hair under 0.3f; that is still the 3rd frame.
        ResumeCase{"UnscaledSumOfStepsJustUnder", [](Resumed& r) { return Unscaled(r, 0.3f); }, 0,
                   1.0f, 3, 0.3f, 0},
        ResumeCase{"UntilAlreadyTrueIsTestedFromTheNextFrame",
                   [](Resumed& r) {
                       return AwaitThenRecord(r, WaitUntil([&r] {
                                                  // Started in frame 2's update but first tested in
                                                  // frame 3, so one call is expected and not two.
                                                  ++r.tests;
                                                  return true;
                                              }));
                   },
                   2, 1.0f, 3, 0.3f, 1},
        ResumeCase{"UntilTestedOncePerFrame",
                   [](Resumed& r) {
                       return AwaitThenRecord(r, WaitUntil([&r] {
                                                  ++r.tests;
                                                  // False in frames 1 and 2 and true in frame 3, where
                                                  // the third update has already been counted: three
                                                  // calls.
                                                  return r.updates >= 3;
                                              }));
                   },
                   0, 1.0f, 3, 0.3f, 3},
        ResumeCase{"WhileTestedOncePerFrame",
                   [](Resumed& r) {
                       return AwaitThenRecord(r, WaitWhile([&r] {
                                                  ++r.tests;
                                                  // True for updates 1 to 3 and false at the fourth,
                                                  // so the wait ends in frame 4 after four calls.
                                                  return r.updates < 4;
                                              }));
                   },
                   0, 1.0f, 4, 0.4f, 4}),
    [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineFixture, TimeScaleZeroStopsScaledWaitsButNotUnscaledOnes) {
    Hooks& owner = NewOwner("Hero");
    Time::SetTimeScale(0.0f);
    (void)StartRoutine(owner, AwaitThenTrace(trace, "scaled", WaitForSeconds(0.3f)));
    (void)StartRoutine(owner, AwaitThenTrace(trace, "realtime", WaitForUnscaledSeconds(0.3f)));
    // The unscaled wait ends at frame 3. The scaled one has not moved after six frames, because no
    // scaled time has passed.
    Frames(6);
    EXPECT_EQ(trace, (Trace{"realtime@3"}));
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);

    // Scaled time starts to run after frame 6, so the full 0.3 s is still to come: frames 7, 8 and
    // 9.
    Time::SetTimeScale(1.0f);
    Frames(4);
    EXPECT_EQ(trace, (Trace{"realtime@3", "scaled@9"}));
}

Routine EndOfFrameTwice(Trace& trace) {
    co_await WaitForEndOfFrame();
    trace.push_back(At("eof"));
    co_await WaitForEndOfFrame();  // awaited during the end-of-frame phase: the next frame's
    trace.push_back(At("eof again"));
}

TEST_F(RoutineFixture, EndOfFrameResumesAfterTheLateUpdates) {
    Hooks& owner = NewOwner("Hero");
    owner.onUpdate = [&] {
        trace.push_back(At("update"));
        // Started in an update, before the end of the same frame, so this wait resumes in frame 3
        // itself. A NextFrame wait started here would have to go on to frame 4.
        if (Time::frameCount() == 3)
            (void)StartRoutine(owner,
                               AwaitThenTrace(trace, "eof from update", WaitForEndOfFrame()));
    };
    owner.onLateUpdate = [&] { trace.push_back(At("late")); };
    (void)StartRoutine(owner, EndOfFrameTwice(trace));
    (void)StartRoutine(owner, AwaitThenTrace(trace, "next frame", NextFrame()));

    Frames(3);
    // Gives the order of phases within a frame: updates, then routine resumes, then late updates,
    // then the end of the frame.
    EXPECT_EQ(trace, (Trace{"update@1", "next frame@1", "late@1", "eof@1", "update@2", "late@2",
                            "eof again@2", "update@3", "late@3", "eof from update@3"}));
}

// The owner's end is applied between frames 2 and 3; `restore` then tries to give it back.
struct OwnerCase {
    const char* name;
    std::function<void(Hooks& owner, engine::SceneObject& squad)> end;
    // May be null, in which case the test skips this step.
    std::function<void(Hooks& owner, engine::SceneObject& squad)> restore;
    // True for the destroying cases: destruction is put off to the end of the frame, so the
    // routine still counts as running right after the call.
    bool runningAfterEnd;
    Trace trace;
};

void PrintTo(const OwnerCase& c, std::ostream* out) {
    *out << c.name;
}

class OwnerLifeTest : public RoutineFixture, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnerLifeTest, RoutineEndsWithItsOwnerAndDoesNotComeBack) {
    const OwnerCase& c = GetParam();
    engine::SceneObject& squad = NewObject("Squad");
    // The owner sits on a child object, so that a case can act on the owner, on its object or on
    // the parent.
    Hooks& owner = squad.CreateChild("Hero").AddComponent<Hooks>();
    const RoutineHandle handle = StartRoutine(owner, Ticker(trace, FrameGuard(trace, "ticker")));
    Frames(2);

    c.end(owner, squad);
    // Asked before another frame runs: disabling or deactivating ends the routine for its handle
    // at once, even though its frame is destroyed later.
    EXPECT_EQ(IsRoutineRunning(handle), c.runningAfterEnd);
    Frames(2);
    // By now the routine has ended in each case, so giving the owner back must not revive it.
    if (c.restore) c.restore(owner, squad);
    Frames(3);

    EXPECT_EQ(trace, c.trace);
    EXPECT_FALSE(IsRoutineRunning(handle));
    EXPECT_EQ(runner().routineCount(), 0);
    EXPECT_EQ(errors(), 0);
}

// The end is applied after frame 2, but the guard reports frame 3: the coroutine's frame is
// destroyed in the next pass, not inside the disabling call.
const Trace kEndedBeforeFrame3{"tick@0", "tick@1", "tick@2", "ticker gone@3"};
// Destruction happens at the end of frame 3, so frame 3 still ticks.
const Trace kEndedAfterFrame3{"tick@0", "tick@1", "tick@2", "tick@3", "ticker gone@4"};

INSTANTIATE_TEST_SUITE_P(
    ThroughItsOwner, OwnerLifeTest,
    ::testing::Values(
        OwnerCase{"Disabled", [](Hooks& o, engine::SceneObject&) { o.SetEnabled(false); },
                  [](Hooks& o, engine::SceneObject&) { o.SetEnabled(true); }, false,
                  kEndedBeforeFrame3},
        OwnerCase{"DisabledAndEnabledBeforeTheResume",
                  [](Hooks& o, engine::SceneObject&) {
                      // The owner is enabled again by the time of the next pass. The routine must
                      // end all the same, so looking at the owner's state at the resume would not
                      // be enough.
                      o.SetEnabled(false);
                      o.SetEnabled(true);
                  },
                  nullptr, false, kEndedBeforeFrame3},
        OwnerCase{"ObjectDeactivated",
                  [](Hooks& o, engine::SceneObject&) { o.sceneObject().SetActive(false); },
                  [](Hooks& o, engine::SceneObject&) { o.sceneObject().SetActive(true); }, false,
                  kEndedBeforeFrame3},
        OwnerCase{"ParentDeactivated",
                  [](Hooks&, engine::SceneObject& squad) { squad.SetActive(false); },
                  [](Hooks&, engine::SceneObject& squad) { squad.SetActive(true); }, false,
                  kEndedBeforeFrame3},
        OwnerCase{"ComponentDestroyed", [](Hooks& o, engine::SceneObject&) { engine::Destroy(&o); },
                  nullptr, true, kEndedAfterFrame3},
        OwnerCase{"ParentDestroyed",
                  [](Hooks&, engine::SceneObject& squad) { engine::Destroy(&squad); }, nullptr,
                  true, kEndedAfterFrame3}),
    [](const ::testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

Routine EndOfFrameTicker(Trace& trace, [[maybe_unused]] FrameGuard guard) {
    for (;;) {
        co_await WaitForEndOfFrame();
        trace.push_back(At("eof"));
    }
}

TEST_F(RoutineFixture, OwnerDisabledInALateUpdateMissesTheEndOfThatFrame) {
    Hooks& owner = NewOwner("Hero");
    Hooks& other = NewOwner("Director");
    other.onLateUpdate = [&] {
        // Late updates come before the end-of-frame phase, so the routine is already ended when
        // its wait would have resumed. That phase drops it, hence "gone@2" and no "eof@2".
        if (Time::frameCount() == 2) owner.SetEnabled(false);
    };
    (void)StartRoutine(owner, EndOfFrameTicker(trace, FrameGuard(trace, "ticker")));
    Frames(3);
    EXPECT_EQ(trace, (Trace{"eof@1", "ticker gone@2"}));
}

// Calling a coroutine of this kind creates its frame and stores the guard without running the
// body. So a refused start shows "gone" but never "ran".
Routine MustNotRun(Trace& trace, [[maybe_unused]] FrameGuard guard) {
    trace.push_back(At("ran"));
    co_await NextFrame();
}

TEST_F(RoutineFixture, StartingOnAnInactiveOrDisabledOwnerLogsAndNeverRunsTheBody) {
    Hooks& disabled = NewOwner("Disabled");
    disabled.SetEnabled(false);
    Hooks& asleep = NewOwner("Asleep");
    asleep.sceneObject().SetActive(false);

    // The owner is checked before the first step. The routine handed over is destroyed within the
    // call, which is why the stamps read frame 0.
    const RoutineHandle a = StartRoutine(disabled, MustNotRun(trace, FrameGuard(trace, "a")));
    const RoutineHandle b = StartRoutine(asleep, MustNotRun(trace, FrameGuard(trace, "b")));
    Frames(2);

    // The frames are dropped at once, unrun.
    EXPECT_EQ(trace, (Trace{"a gone@0", "b gone@0"}));
    EXPECT_FALSE(IsRoutineRunning(a));
    EXPECT_FALSE(IsRoutineRunning(b));
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "StartRoutine on 'Disabled': the component is inactive or disabled; the "
                  "routine does not run.",
                  "StartRoutine on 'Asleep': the component is inactive or disabled; the routine "
                  "does not run."}));

    // A default-made Routine holds no coroutine. It gets an error of its own, and the handle
    // returned names nothing that runs.
    EXPECT_FALSE(IsRoutineRunning(StartRoutine(disabled, Routine())));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the routine is empty"));
}

Routine Waiter(Trace& trace, std::string name, int frames, [[maybe_unused]] FrameGuard guard) {
    trace.push_back(At(name + " start"));
    // With frames at 0 the loop is skipped, so the body finishes without suspending once.
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    trace.push_back(At(name + " end"));
}

Routine Outer(Trace& trace, int innerFrames) {
    trace.push_back(At("outer start"));
    // Awaiting a routine runs it inside this one. It is never passed to StartRoutine and has no
    // handle of its own.
    co_await Waiter(trace, "inner", innerFrames, FrameGuard(trace, "inner"));
    trace.push_back(At("outer after inner"));
    co_await NextFrame();
    trace.push_back(At("outer end"));
}

TEST_F(RoutineFixture, NestedRoutineRunsToCompletionAsPartOfTheOuterOne) {
    Hooks& owner = NewOwner("Hero");
    (void)StartRoutine(owner, Outer(trace, 2));
    // The nested body starts in the same step, so both entries are there before the first frame.
    EXPECT_EQ(trace, (Trace{"outer start@0", "inner start@0"}));
    Frames(4);
    // The inner routine waits two frames and ends at frame 2. Its frame is destroyed before the
    // outer body goes on, and the outer body goes on in that same frame; its own NextFrame then
    // leads to frame 3.
    EXPECT_EQ(trace, (Trace{"outer start@0", "inner start@0", "inner end@2", "inner gone@2",
                            "outer after inner@2", "outer end@3"}));

    // A nested routine that never suspends: the outer one goes on in the same step.
    trace.clear();
    (void)StartRoutine(owner, Outer(trace, 0));
    // Without a suspension in the inner body, control comes straight back, and the outer body runs
    // on to its own NextFrame inside StartRoutine.
    EXPECT_EQ(trace, (Trace{"outer start@4", "inner start@4", "inner end@4", "inner gone@4",
                            "outer after inner@4"}));
    EXPECT_EQ(errors(), 0);
}

Routine Middle(Trace& trace, [[maybe_unused]] FrameGuard guard) {
    // 100 frames is far more than the test steps, so the chain is still suspended here when it is
    // stopped.
    co_await Waiter(trace, "inner", 100, FrameGuard(trace, "inner"));
    trace.push_back(At("middle after inner"));
}

Routine Top(Trace& trace, [[maybe_unused]] FrameGuard guard) {
    co_await Middle(trace, FrameGuard(trace, "middle"));
    trace.push_back(At("top after middle"));
}

TEST_F(RoutineFixture, StoppingTheOuterRoutineDestroysTheNestedFramesInnermostFirst) {
    Hooks& owner = NewOwner("Hero");
    const RoutineHandle handle = StartRoutine(owner, Top(trace, FrameGuard(trace, "top")));
    Frames(2);
    EXPECT_TRUE(StopRoutine(handle));
    // The guards write during StopRoutine itself, from the innermost frame outwards. No "after"
    // line appears, because the bodies are destroyed and not resumed.
    EXPECT_EQ(trace, (Trace{"inner start@0", "inner gone@2", "middle gone@2", "top gone@2"}));
    Frames(2);
    // Still the same four entries: the later frames found nothing left to resume.
    EXPECT_EQ(trace.size(), 4u);
}

TEST_F(RoutineFixture, StopRoutineAndStopAllRoutinesEndExactlyTheirRoutines) {
    Hooks& hero = NewOwner("Hero");
    Hooks& foe = NewOwner("Foe");
    const RoutineHandle a1 = StartRoutine(hero, Ticker(trace, FrameGuard(trace, "a1")));
    const RoutineHandle a2 = StartRoutine(hero, Ticker(trace, FrameGuard(trace, "a2")));
    const RoutineHandle b1 = StartRoutine(foe, Ticker(trace, FrameGuard(trace, "b1")));
    // Removes the three "tick@0" entries written by the first steps.
    trace.clear();

    EXPECT_TRUE(StopRoutine(a1));
    EXPECT_EQ(trace, (Trace{"a1 gone@0"}));
    // A handle whose routine has ended, like a default-made one, stops nothing and returns false.
    EXPECT_FALSE(StopRoutine(a1));
    EXPECT_FALSE(StopRoutine(RoutineHandle{}));
    Frames(1);
    // The two ticks are from a2 and b1.
    EXPECT_EQ(trace, (Trace{"a1 gone@0", "tick@1", "tick@1"}));

    trace.clear();
    // Ends the routines of this component alone; b1 on the other one goes on ticking.
    StopAllRoutines(hero);
    EXPECT_EQ(trace, (Trace{"a2 gone@1"}));
    EXPECT_FALSE(IsRoutineRunning(a2));
    EXPECT_TRUE(IsRoutineRunning(b1));
    Frames(1);
    EXPECT_EQ(trace, (Trace{"a2 gone@1", "tick@2"}));

    // A slot freed by a1 is reused; the old handle still names nothing.
    const RoutineHandle c = StartRoutine(hero, Ticker(trace, FrameGuard(trace, "c")));
    // Either freed slot may be taken, so the check accepts both. At least one old handle then
    // shares its slot number with c, yet stopping through it must not touch c.
    EXPECT_TRUE(c.slot == a1.slot || c.slot == a2.slot);
    EXPECT_FALSE(StopRoutine(a1));
    EXPECT_FALSE(StopRoutine(a2));
    EXPECT_TRUE(IsRoutineRunning(c));
    EXPECT_EQ(runner().routineCount(), 2);
}

// The handle is taken by reference because it is not known until StartRoutine returns. The body
// reads it after its first suspension, when the caller has assigned it. A copy would hold the
// empty handle from before the start.
Routine StopsItself(Trace& trace, const RoutineHandle& self, bool all, Hooks& owner,
                    [[maybe_unused]] FrameGuard guard) {
    co_await NextFrame();
    // The flag picks the way to stop: through the owner, or through the routine's own handle.
    if (all)
        StopAllRoutines(owner);
    else
        trace.push_back(At(StopRoutine(self) ? "stopped" : "not stopped"));
    // The step goes on to its next suspension; nothing after that runs.
    trace.push_back(At("rest of the step"));
    co_await NextFrame();
    trace.push_back(At("never"));
}

TEST_F(RoutineFixture, RoutineStoppingItselfEndsAtItsNextSuspension) {
    Hooks& owner = NewOwner("Hero");
    RoutineHandle self;
    self = StartRoutine(owner, StopsItself(trace, self, false, owner, FrameGuard(trace, "one")));
    RoutineHandle other;
    other = StartRoutine(owner, StopsItself(trace, other, true, owner, FrameGuard(trace, "all")));
    Frames(3);
    // A running body cannot be destroyed under itself, so the stop takes effect when it suspends
    // next. The guard therefore writes after "rest of the step", still in frame 1.
    EXPECT_EQ(trace, (Trace{"stopped@1", "rest of the step@1", "one gone@1", "rest of the step@1",
                            "all gone@1"}));
    EXPECT_EQ(runner().routineCount(), 0);
}

Routine ThrowsAtOnce(Trace& trace) {
    trace.push_back(At("first step"));
    // The entry just added makes this condition true, so the body throws on its first step. The
    // co_await below still matters: it makes this a coroutine, so that the throw happens inside
    // the routine.
    if (!trace.empty()) throw std::runtime_error("first step");
    co_await NextFrame();
    trace.push_back(At("never"));
}

Routine ThrowsAfterAFrame(Trace& trace, const char* what) {
    co_await NextFrame();
    trace.push_back(At(std::string(what) + " throws"));
    if (!trace.empty()) throw std::runtime_error(what);
    trace.push_back(At("never"));
}

Routine ThrowsInNested(Trace& trace) {
    // The exception of the nested body comes out of this co_await and ends the outer one too, so
    // the next line is not reached.
    co_await ThrowsAfterAFrame(trace, "nested step");
    trace.push_back(At("outer never"));
}

Routine ThrowsInCondition(Trace& trace) {
    // The exception comes from the condition while the routine is suspended, not from its body,
    // and the log words this case differently. The return type is spelled out because a lambda
    // that only throws would otherwise return void.
    co_await WaitUntil([]() -> bool { throw std::runtime_error("condition"); });
    trace.push_back(At("never"));
}

TEST_F(RoutineFixture, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    Hooks& first = NewOwner("First");
    Hooks& later = NewOwner("Later");
    Hooks& nested = NewOwner("Nested");
    Hooks& condition = NewOwner("Condition");
    const RoutineHandle h1 = StartRoutine(first, ThrowsAtOnce(trace));
    // The throw happened inside StartRoutine, which still returned normally, with a handle to a
    // routine that has ended.
    EXPECT_FALSE(IsRoutineRunning(h1));
    const RoutineHandle h2 = StartRoutine(later, ThrowsAfterAFrame(trace, "later step"));
    const RoutineHandle h3 = StartRoutine(nested, ThrowsInNested(trace));
    const RoutineHandle h4 = StartRoutine(condition, ThrowsInCondition(trace));
    // Shares its owner with the routine that throws in frame 1. Its later ticks show that the
    // failure ends the one routine and not the others on that component.
    const RoutineHandle survivor =
        StartRoutine(later, Ticker(trace, FrameGuard(trace, "survivor")));
    Frames(3);

    // Within frame 1 the routines resume in the order they were started. The failing condition
    // leaves no entry here and shows only in the log.
    EXPECT_EQ(trace, (Trace{"first step@0", "tick@0", "later step throws@1", "nested step throws@1",
                            "tick@1", "tick@2", "tick@3"}));
    EXPECT_EQ(
        log.Lines(engine::LogLevel::Error),
        (std::vector<std::string>{
            "Routine on 'First' ended by an exception: first step",
            "Routine on 'Later' ended by an exception: later step",
            "Routine on 'Nested' ended by an exception: nested step",
            "Routine on 'Condition' ended by an exception in its wait condition: condition"}));
    EXPECT_FALSE(IsRoutineRunning(h2));
    EXPECT_FALSE(IsRoutineRunning(h3));
    EXPECT_FALSE(IsRoutineRunning(h4));
    EXPECT_TRUE(IsRoutineRunning(survivor));
    EXPECT_EQ(runner().routineCount(), 1);
}

// Writes one entry before the wait and one after it, so the trace shows both the frame of the
// start and that of the resume.
template <class Awaitable>
Routine Announced(Trace& trace, std::string name, Awaitable awaitable) {
    trace.push_back(At(name + " first step"));
    co_await awaitable;
    trace.push_back(At(name + " resumed"));
}

Routine Starter(Trace& trace, Hooks& owner) {
    // Puts the starts below inside a running pass, in the middle of this routine's own step.
    co_await NextFrame();
    trace.push_back(At("starter resumed"));
    (void)StartRoutine(owner, Announced(trace, "next", NextFrame()));
    (void)StartRoutine(owner, Announced(trace, "until", WaitUntil([] { return true; })));
    (void)StartRoutine(owner, Announced(trace, "zero", WaitForSeconds(0.0f)));
    trace.push_back(At("starter goes on"));
    // Moves on to the end-of-frame phase, so that the last start happens while that phase is
    // running.
    co_await WaitForEndOfFrame();
    trace.push_back(At("starter at eof"));
    (void)StartRoutine(owner, Announced(trace, "eof", WaitForEndOfFrame()));
}

TEST_F(RoutineFixture, RoutinesStartedDuringAPassStepAtOnceAndResumeOnALaterPass) {
    Hooks& owner = NewOwner("Hero");
    (void)StartRoutine(owner, Starter(trace, owner));
    Frames(3);
    // The first steps fall between "starter resumed" and "starter goes on", since they run inside
    // StartRoutine. The condition that is already true and the zero wait still resume in frame 2,
    // as the pass that started them does not pick them up. The same holds for the routine started
    // at the end of frame 1, which resumes at the end of frame 2.
    EXPECT_EQ(trace, (Trace{"starter resumed@1", "next first step@1", "until first step@1",
                            "zero first step@1", "starter goes on@1", "starter at eof@1",
                            "eof first step@1", "next resumed@2", "until resumed@2",
                            "zero resumed@2", "eof resumed@2"}));
}

}  // namespace
}  // namespace routine_test
