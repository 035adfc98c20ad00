/*
 * Starts tasks on the current application's runner and records their delays. A delay stores its
 * clock, start and token in the chain's entry, which the runner polls after the routines of a
 * pass.
 */
#include "engine/routine/Task.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/routine/RoutineRunner.hpp"

namespace engine {

detail::ChainAwaiter<Task> Task::operator co_await() && noexcept {
    if (!_frame) Log::Error("A task awaited an empty task; it goes on at once.");
    return detail::ChainAwaiter<Task>(Release());
}

void RunTask(Task task) {
    if (RoutineRunner* runner = RoutineRunner::Find("RunTask")) runner->Run(std::move(task));
}

namespace detail {

// The token must not be null. It is borrowed from the awaiter in the suspended frame, so the entry
// may use it only until the task resumes or is destroyed.
void AwaitDelay(TaskFrame frame, float seconds, bool unscaled,
                const CancellationToken* token) noexcept {
    ChainEntry& entry = *frame.promise().entry;
    entry.leaf = frame;
    entry.wait = {};
    entry.wait.kind = unscaled ? WaitKind::RealSeconds : WaitKind::ScaledSeconds;
    entry.wait.frame = Time::frameCount();
    entry.wait.pass = entry.runner->passSerial();
    // The start is read from the same clock that the wait kind selects, because the runner later
    // subtracts it from that clock.
    entry.wait.start = unscaled ? Time::unscaledTimePrecise() : Time::timePrecise();
    double wait = seconds;
    if (std::isnan(seconds)) {
        Log::Error("A task delayed for a number of seconds that is not a number; it waits 0.");
        wait = 0.0;
    }
    entry.wait.seconds = wait > 0.0 ? wait : 0.0;
    entry.token = token;
    // Already cancelled: the task stays suspended and whoever resumed it ends it.
    if (token->isCancellationRequested()) entry.stopRequested = true;
}

}  // namespace detail

}  // namespace engine
