/*
 * Pins the frame in which delayed coroutine tasks start, finish and are destroyed, by comparing a
 * shared trace of "what@frame" lines. The helper coroutines write the start and done lines, and
 * the FrameGuard some of them hold writes the gone line when the coroutine frame dies. The tests
 * hand tasks to RunTask, step the fixture's application, then compare the whole trace, so an extra
 * or misplaced resumption shows as well.
 */
#include "engine/routine/Task.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/Cancellation.hpp"
#include "tests/engine/routine/RoutineTestSupport.hpp"

namespace routine_test {
namespace {

using engine::CancellationSource;
using engine::CancellationToken;
using engine::DelaySeconds;
using engine::DelayUnscaled;
using engine::GetDestroyToken;
using engine::RunTask;
using engine::Task;
using engine::Time;

// The guard is a parameter so that it lives in the coroutine frame from its creation and reports
// the end even if the body never ran. A cancelled wait skips the done line but still gives the
// gone line.
Task Delayed(Trace& trace, std::string name, float seconds, bool realtime, CancellationToken token,
             [[maybe_unused]] FrameGuard guard) {
    trace.push_back(At(name + " start"));
    if (realtime)
        co_await DelayUnscaled(seconds, token);
    else
        co_await DelaySeconds(seconds, token);
    trace.push_back(At(name + " done"));
}

// A plain function rather than a coroutine: it only builds the guard and passes it on. The name is
// copied twice, not moved, because the order in which arguments are evaluated is unspecified.
Task Delayed(Trace& trace, std::string name, float seconds, bool realtime = false,
             CancellationToken token = {}) {
    return Delayed(trace, name, seconds, realtime, std::move(token), FrameGuard(trace, name));
}

TEST_F(RoutineFixture, DelaySecondsStandsStillAtTimeScaleZeroAndDelayUnscaledDoesNot) {
    Time::SetTimeScale(0.0f);
    RunTask(Delayed(trace, "scaled", 0.3f));
    RunTask(Delayed(trace, "real", 0.3f, true));
    // The first step ran at once.
    EXPECT_EQ(trace, (Trace{"scaled start@0", "real start@0"}));
    EXPECT_EQ(runner().taskCount(), 2);

    Frames(6);
    EXPECT_EQ(trace, (Trace{"scaled start@0", "real start@0", "real done@3", "real gone@3"}));

    Time::SetTimeScale(1.0f);
    // Six frames went by at scale zero, so the 0.3 s of scaled time is counted over frames 7, 8
    // and 9.
    Frames(4);
    EXPECT_EQ(trace, (Trace{"scaled start@0", "real start@0", "real done@3", "real gone@3",
                            "scaled done@9", "scaled gone@9"}));
    EXPECT_EQ(runner().taskCount(), 0);
    EXPECT_EQ(errors(), 0);
}

TEST_F(RoutineFixture, DelayOfHalfASecondResumesAtTheFifthFrame) {
    RunTask(Delayed(trace, "half", 0.5f));
    Frames(4);
    EXPECT_EQ(trace, (Trace{"half start@0"}));
    Frames(1);
    EXPECT_EQ(trace, (Trace{"half start@0", "half done@5", "half gone@5"}));
}

// Cancelling the inner wait ends this task too: control does not come back here, and the inner
// frame goes before the outer one.
Task Outer(Trace& trace, CancellationToken token, [[maybe_unused]] FrameGuard guard) {
    co_await Delayed(trace, "inner", 1.0f, false, std::move(token));
    trace.push_back(At("outer never"));
}

TEST_F(RoutineFixture, DestroyingTheOwnerOfTheTokenEndsTheTaskQuietly) {
    Hooks& owner = NewOwner("Hero");
    Hooks& sleeper = NewOwner("Sleeper");
    const CancellationToken token = GetDestroyToken(owner);
    RunTask(Delayed(trace, "scaled", 0.5f, false, token));
    RunTask(Delayed(trace, "real", 0.5f, true, token));
    RunTask(Outer(trace, token, FrameGuard(trace, "outer")));
    // Only destruction cancels: a disabled owner's task goes on.
    RunTask(Delayed(trace, "disabled", 0.5f, false, GetDestroyToken(sleeper)));
    sleeper.SetEnabled(false);
    EXPECT_TRUE(token.canBeCancelled());

    Frames(2);
    // Two of the five frames each wait needs have passed. The tasks with this token end in frame
    // 4, one frame before they would have finished.
    engine::Destroy(&owner);
    Frames(1);  // the owner goes at the end of frame 3
    EXPECT_TRUE(token.isCancellationRequested());
    Frames(4);

    EXPECT_EQ(trace, (Trace{"scaled start@0", "real start@0", "inner start@0", "disabled start@0",
                            "scaled gone@4", "real gone@4", "inner gone@4", "outer gone@4",
                            "disabled done@5", "disabled gone@5"}));
    EXPECT_EQ(runner().taskCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(RoutineFixture, CancellationSourceCancelsItsTokensAndAnAlreadyCancelledDelayEndsAtOnce) {
    CancellationSource source;
    const CancellationToken copy = source.Token();
    RunTask(Delayed(trace, "manual", 1.0f, false, source.Token()));
    Frames(2);
    source.Cancel();
    EXPECT_TRUE(copy.isCancellationRequested());
    Frames(2);
    EXPECT_EQ(trace, (Trace{"manual start@0", "manual gone@3"}));

    trace.clear();
    // Even a zero delay ends the task when its token is already cancelled: there is a start line
    // but no done line, and no frame passes in between.
    RunTask(Delayed(trace, "late", 0.0f, true, copy));
    EXPECT_EQ(trace, (Trace{"late start@4", "late gone@4"}));
    EXPECT_EQ(runner().taskCount(), 0);

    const CancellationToken none;
    EXPECT_FALSE(none.canBeCancelled());
    EXPECT_FALSE(none.isCancellationRequested());
}

// Throws if the trace holds a line, which is why the test writes "begin" first; on an empty trace
// it would add a line instead.
Task Throws(Trace& trace) {
    co_await DelaySeconds(0.1f);
    if (!trace.empty()) throw std::runtime_error("boom");
    trace.push_back(At("never"));
}

TEST_F(RoutineFixture, ExceptionInATaskIsLoggedAndEndsOnlyThatTask) {
    trace.push_back("begin");
    RunTask(Throws(trace));
    RunTask(Delayed(trace, "other", 0.2f));
    Frames(3);
    EXPECT_EQ(trace, (Trace{"begin", "other start@0", "other done@2", "other gone@2"}));
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              (std::vector<std::string>{"Task ended by an exception: boom"}));
    EXPECT_EQ(runner().taskCount(), 0);

    RunTask(Task());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RunTask: the task is empty."));
}

// Uses TEST instead of the fixture, so no Application exists. The absent start line shows that the
// body does not run before RunTask accepts the task.
TEST(TaskWithoutApplication, IsDroppedUnrunWithAnError) {
    engine::CapturingLogSink log;
    Trace trace;
    RunTask(Delayed(trace, "orphan", 0.1f));
    EXPECT_EQ(trace, (Trace{At("orphan gone")}));
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              (std::vector<std::string>{"RunTask: no Application exists."}));
}

}  // namespace
}  // namespace routine_test
