/*
 * Checks when timed streams and subjects emit and when their subscriptions end. The fixture tests
 * subscribe, step frames of 0.1 s and compare a trace of "value@frame" entries, so an expected
 * trace fixes the order, the count and the frame of the emissions together. A Subscription owns
 * its stream: it has to be kept in a variable or handed to a component with AddTo, because
 * dropping it disposes it. The runner's subscriptionCount shows whether an ended stream was really
 * released. Subjects emit straight from OnNext and need no application, so their own tests do
 * without the fixture.
 */
#include "engine/routine/Observable.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/routine/RoutineTestSupport.hpp"

namespace routine_test {
namespace {

using engine::Observable;
using engine::Subject;
using engine::Subscription;
using engine::Time;
using engine::Unit;

// Each emission as "value@frame".
auto Into(Trace& trace) {
    // The trace is captured by reference, so it must outlive the subscription. The tests declare
    // their local traces before the subscriptions, which destroys them afterwards.
    return [&trace](std::int64_t value) { trace.push_back(At(std::to_string(value))); };
}

TEST_F(RoutineFixture, TimerEmitsOnceAtTheFirstFrameItsSecondsHavePassed) {
    Trace scaled;
    Trace unscaled;
    Trace stopped;
    Subscription a = Observable::Timer(0.3f).Subscribe(Into(scaled));
    Frames(2);
    EXPECT_TRUE(scaled.empty());
    // The timer is due at frame 3. Running on to frame 6 shows that it does not emit again.
    Frames(4);
    EXPECT_EQ(scaled, (Trace{"0@3"}));
    EXPECT_TRUE(a.isDisposed());  // completed

    // Set after frame 6, so the unscaled timer is due at 6 + 3 = 9. The scaled one sees no time
    // pass and stays pending.
    Time::SetTimeScale(0.0f);
    Subscription b = Observable::Timer(0.3f, true).Subscribe(Into(unscaled));
    Subscription c = Observable::Timer(0.3f).Subscribe(Into(stopped));
    Frames(6);
    EXPECT_EQ(unscaled, (Trace{"0@9"}));
    EXPECT_TRUE(stopped.empty());
    EXPECT_FALSE(c.isDisposed());
    // The first two timers have completed and been released, which leaves only c.
    EXPECT_EQ(runner().subscriptionCount(), 1);
}

struct IntervalCase {
    const char* name;
    float period;
    Trace emissions;  // over 10 frames of 0.1 s
};

// GoogleTest finds this by argument type and prints the case name in failure messages instead of
// the bytes of the struct.
void PrintTo(const IntervalCase& c, std::ostream* out) {
    *out << c.name;
}

class IntervalTest : public RoutineFixture, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTest, EmitsOnAFixedScheduleFromTheSubscription) {
    Subscription subscription = Observable::Interval(GetParam().period).Subscribe(Into(trace));
    Frames(10);
    EXPECT_EQ(trace, GetParam().emissions);
    EXPECT_FALSE(subscription.isDisposed());
}

INSTANTIATE_TEST_SUITE_P(
    Periods, IntervalTest,
    ::testing::Values(
        IntervalCase{"WholeSteps", 0.2f, {"0@2", "1@4", "2@6", "3@8", "4@10"}},
        // Due at 0.25, 0.5, 0.75, 1.0: the schedule does not drift by the frame it fired in.
        IntervalCase{"BetweenSteps", 0.25f, {"0@3", "1@5", "2@8", "3@10"}},
        // Shorter than a step: every emission that came due goes out in the pass.
        IntervalCase{
            "ShorterThanAStep", 0.05f, {"0@1",  "1@1",  "2@2",  "3@2",  "4@3",   "5@3",  "6@4",
                                        "7@4",  "8@5",  "9@5",  "10@6", "11@6",  "12@7", "13@7",
                                        "14@8", "15@8", "16@9", "17@9", "18@10", "19@10"}},
        IntervalCase{"ZeroIsEveryFrame",
                     0.0f,
                     {"0@1", "1@2", "2@3", "3@4", "4@5", "5@6", "6@7", "7@8", "8@9", "9@10"}}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) {
        // GoogleTest puts this into the test name, so case names must be unique and use only
        // letters, digits and underscores.
        return std::string(info.param.name);
    });

TEST_F(RoutineFixture, EveryUpdateEmitsOncePerFrameFromTheNextFrame) {
    Trace early;
    Trace fromUpdate;
    Subscription a = Observable::EveryUpdate().Subscribe(Into(early));
    // Empty until the hook fills it in frame 2. Keeping it outside the hook lets the subscription
    // live on after that update returns.
    std::optional<Subscription> b;
    Hooks& owner = NewOwner("Hero");
    owner.onUpdate = [&] {
        // The stream pass of frame 2 comes after this update, yet the first emission waits for
        // frame 3. The count starts at 0 for each subscription, whatever the frame number.
        if (Time::frameCount() == 2) b = Observable::EveryUpdate().Subscribe(Into(fromUpdate));
    };
    Frames(4);
    EXPECT_EQ(early, (Trace{"0@1", "1@2", "2@3", "3@4"}));
    EXPECT_EQ(fromUpdate, (Trace{"0@3", "1@4"}));
}

TEST_F(RoutineFixture, DisposingInsideItsOwnCallbackStopsAtOnce) {
    // Declared before it is assigned so that the callback can refer to its own subscription.
    Subscription every;
    every = Observable::EveryUpdate().Subscribe([&](std::int64_t value) {
        trace.push_back(At("every " + std::to_string(value)));
        if (value == 1) every.Dispose();
    });
    // A burst of due emissions stops at the dispose too.
    Subscription burst;
    // With a period of 0.02 s, several emissions fall due in the first 0.1 s step. Only the first
    // may go out.
    burst = Observable::Interval(0.02f).Subscribe([&](std::int64_t value) {
        trace.push_back(At("burst " + std::to_string(value)));
        // Assigning an empty subscription drops the held one, which disposes it while its own
        // callback is still running.
        burst = Subscription();
    });
    Frames(4);
    EXPECT_EQ(trace, (Trace{"every 0@1", "burst 0@1", "every 1@2"}));
    EXPECT_TRUE(every.isDisposed());
    EXPECT_TRUE(burst.isDisposed());
    EXPECT_EQ(runner().subscriptionCount(), 0);
}

TEST_F(RoutineFixture, DroppingTheSubscriptionDisposesIt) {
    {
        // Leaving this scope after frame 2 runs the destructor, so frames 3 and 4 add nothing to
        // the trace.
        Subscription scoped = Observable::EveryUpdate().Subscribe(Into(trace));
        Frames(2);
    }
    Frames(2);
    EXPECT_EQ(trace, (Trace{"0@1", "1@2"}));
    EXPECT_EQ(runner().subscriptionCount(), 0);
}

TEST_F(RoutineFixture, AddToEndsTheSubscriptionWithTheComponent) {
    Hooks& owner = NewOwner("Hero");
    // The use count tells whether the callback still exists: 2 is this pointer plus the callback's
    // copy, 1 means that the callback has been destroyed.
    auto captured = std::make_shared<int>(0);
    // The subscription is a temporary here. Without AddTo it would be disposed at the end of the
    // statement.
    Observable::Interval(0.1f)
        .Subscribe([&trace = trace, captured](std::int64_t value) {
            (void)captured;
            trace.push_back(At(std::to_string(value)));
        })
        .AddTo(owner);
    Subject<int> hits;
    hits.Subscribe([&](const int& hit) { trace.push_back(At("hit " + std::to_string(hit))); })
        .AddTo(owner);
    EXPECT_EQ(captured.use_count(), 2);

    Frames(2);
    hits.OnNext(7);
    // Destruction waits for the end of the next frame, so the interval still emits "2@3". The
    // second OnNext then finds no observer.
    engine::Destroy(&owner);
    Frames(1);  // the owner goes at the end of frame 3
    hits.OnNext(8);
    Frames(2);

    EXPECT_EQ(trace, (Trace{"0@1", "1@2", "hit 7@2", "2@3"}));
    EXPECT_EQ(captured.use_count(), 1);  // the callback is released, not just muted
    EXPECT_FALSE(hits.hasObservers());
    EXPECT_EQ(runner().subscriptionCount(), 0);
}

engine::Task TaskStep(Trace& trace) {
    // Even a delay of zero seconds suspends, so the entry is written in the next pass and not
    // inside RunTask.
    co_await engine::DelaySeconds(0.0f);
    trace.push_back(At("task"));
}

engine::Routine RoutineStep(Trace& trace) {
    co_await engine::NextFrame();
    trace.push_back(At("routine"));
}

TEST_F(RoutineFixture, RoutinesResumeBeforeTasksAndStreamsEmitLastInAPass) {
    Hooks& owner = NewOwner("Hero");
    // Started in the reverse of the order they run in.
    Subscription stream = Observable::EveryUpdate().Subscribe(Into(trace));
    engine::RunTask(TaskStep(trace));
    (void)engine::StartRoutine(owner, RoutineStep(trace));
    Frames(1);
    EXPECT_EQ(trace, (Trace{"routine@1", "task@1", "0@1"}));
}

TEST_F(RoutineFixture, CallbackThatThrowsIsLoggedAndDisposedAlone) {
    Subscription bad = Observable::EveryUpdate().Subscribe(
        [](std::int64_t) -> void { throw std::runtime_error("bad tick"); });
    Subscription good = Observable::EveryUpdate().Subscribe(Into(trace));
    Frames(2);
    EXPECT_EQ(trace, (Trace{"0@1", "1@2"}));
    EXPECT_TRUE(bad.isDisposed());
    // One line after two frames: the failing stream was disposed at its first throw and not called
    // again in frame 2.
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "A subscription ended by an exception in its callback: bad tick"}));
}

TEST(SubjectTest, OnNextReachesSubscribersInOrderAndHonoursChangesMadeDuringIt) {
    Subject<int> subject;
    std::vector<std::string> calls;
    // The callback of first uses both of these by reference, so they are declared ahead of it and
    // filled in later.
    Subscription late;
    Subscription second;
    Subscription first = subject.Subscribe([&](const int& v) {
        calls.push_back("first " + std::to_string(v));
        if (v == 1) {
            second.Dispose();  // not yet reached in this OnNext: it gets nothing
            // Added while OnNext(1) is going through the subscribers. The running call must not
            // reach it, so its first value is 2.
            late = subject.Subscribe(
                [&](const int& w) { calls.push_back("late " + std::to_string(w)); });
        }
    });
    second =
        subject.Subscribe([&](const int& v) { calls.push_back("second " + std::to_string(v)); });
    subject.OnNext(0);
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first 0", "second 0", "first 1", "first 2", "late 2"}));

    Subject<Unit> ping;
    int pings = 0;
    // A subject of Unit also accepts a callback without parameters.
    Subscription counter = ping.Subscribe([&] { ++pings; });
    ping.OnNext(Unit{});
    counter.Dispose();
    ping.OnNext(Unit{});
    EXPECT_EQ(pings, 1);
    EXPECT_FALSE(ping.hasObservers());
}

TEST(SubjectTest, SubscriptionOutlivingItsSubjectDisposesSafely) {
    Subscription kept;
    {
        Subject<int> subject;
        kept = subject.Subscribe([](const int&) {});
    }
    // The end of the subject does not mark the subscription as disposed, so the Dispose below runs
    // with the subject already gone and must not reach into it.
    EXPECT_FALSE(kept.isDisposed());
    kept.Dispose();
    EXPECT_TRUE(kept.isDisposed());
}

// Uses no fixture, so no application exists to run the stream. The caller gets a subscription that
// already reads as disposed and can be dropped like any other.
TEST(ObservableWithoutApplication, SubscribeLogsAndReturnsAnEmptySubscription) {
    engine::CapturingLogSink log;
    Subscription subscription = Observable::EveryUpdate().Subscribe([](std::int64_t) {});
    EXPECT_TRUE(subscription.isDisposed());
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              (std::vector<std::string>{"Observable::Subscribe: no Application exists."}));
}

}  // namespace
}  // namespace routine_test
