/*
 * Runs endless routines, a task and two streams side by side and checks that, after a warm-up, 60
 * frames make no heap allocation. The bodies share one Counts object by reference, and its totals
 * prove that the work went on while allocations were being counted.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/routine/Cancellation.hpp"
#include "tests/engine/routine/RoutineTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace routine_test {
namespace {

struct Counts {
    long ticks = 0;
    long seconds = 0;
    long realtime = 0;
    long until = 0;
    long endOfFrame = 0;
    long delays = 0;
    long intervals = 0;
    long updates = 0;
};

engine::Routine Ticks(Counts& c) {
    for (;;) {
        co_await engine::NextFrame();
        ++c.ticks;
    }
}

engine::Routine Seconds(Counts& c) {
    // One wait object is awaited again on each lap, while the unscaled wait below is built anew,
    // so both uses are measured.
    const engine::WaitForSeconds wait(0.2f);
    for (;;) {
        co_await wait;
        ++c.seconds;
        co_await engine::WaitForUnscaledSeconds(0.3f);
        ++c.realtime;
    }
}

engine::Routine Conditions(Counts& c) {
    for (;;) {
        co_await engine::WaitUntil([&c] { return c.ticks % 3 == 0; });
        ++c.until;
        // Holds until ticks has left the multiple of three, so that one multiple is not counted
        // twice.
        co_await engine::WaitWhile([&c] { return c.ticks % 3 == 0; });
    }
}

engine::Routine EndOfFrames(Counts& c) {
    for (;;) {
        co_await engine::WaitForEndOfFrame();
        ++c.endOfFrame;
    }
}

// RunTask takes no owner, so the token passed to both delays is what ties this loop to the
// component's life.
engine::Task Delays(Counts& c, engine::CancellationToken token) {
    for (;;) {
        co_await engine::DelaySeconds(0.2f, token);
        co_await engine::DelayUnscaled(0.1f, token);
        ++c.delays;
    }
}

TEST_F(RoutineFixture, SteadyStateFramesAllocateNothing) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";

    Counts c;
    Hooks& owner = NewOwner("Hero");
    (void)engine::StartRoutine(owner, Ticks(c));
    (void)engine::StartRoutine(owner, Seconds(c));
    (void)engine::StartRoutine(owner, Conditions(c));
    (void)engine::StartRoutine(owner, EndOfFrames(c));
    engine::RunTask(Delays(c, engine::GetDestroyToken(owner)));
    engine::Subscription interval =
        engine::Observable::Interval(0.25f).Subscribe([&c](std::int64_t) { ++c.intervals; });
    engine::Subscription every =
        engine::Observable::EveryUpdate().Subscribe([&c](std::int64_t) { ++c.updates; });
    // Routines that come and go leave slots behind for the next ones.
    (void)engine::StartRoutine(owner, Ticks(c));
    engine::StopAllRoutines(owner);
    (void)engine::StartRoutine(owner, Ticks(c));
    (void)engine::StartRoutine(owner, Seconds(c));
    (void)engine::StartRoutine(owner, Conditions(c));
    (void)engine::StartRoutine(owner, EndOfFrames(c));
    // Warm-up frames, so that storage can reach its working size before counting begins.
    Frames(10);

    // Reset in place, because the running bodies hold references to this object.
    c = Counts{};
    test_support::AllocationCounter counter;
    Frames(60);
    // Stopped before the checks, so that what they allocate is not counted.
    const long allocations = counter.Stop();

    EXPECT_EQ(allocations, 0);
    // Everything kept running meanwhile.
    EXPECT_EQ(c.ticks, 60);
    EXPECT_EQ(c.endOfFrame, 60);
    EXPECT_EQ(c.updates, 60);
    // 60 frames of 0.1 s are 6 s, and 6 / 0.25 = 24.
    EXPECT_EQ(c.intervals, 24);
    // These loops mix waits of different lengths, so the checks ask only that they moved on.
    EXPECT_GT(c.seconds, 0);
    EXPECT_GT(c.realtime, 0);
    EXPECT_GT(c.until, 0);
    EXPECT_GT(c.delays, 0);
}

}  // namespace
}  // namespace routine_test
