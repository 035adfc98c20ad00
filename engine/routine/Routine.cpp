/*
 * Connects the public routine functions and the awaitable types to the current application's
 * RoutineRunner. An await here does not schedule anything itself: it writes the suspended frame
 * and a wait record into the chain's entry, and the runner reads that record on later passes to
 * decide when to resume the frame.
 */
#include "engine/routine/Routine.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/routine/RoutineRunner.hpp"

namespace engine {

detail::ChainAwaiter<Routine> Routine::operator co_await() && noexcept {
    if (!_frame) Log::Error("A routine awaited an empty routine; it goes on at once.");
    return detail::ChainAwaiter<Routine>(Release());
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    RoutineRunner* runner = RoutineRunner::Find("StartRoutine");
    return runner ? runner->Start(owner, std::move(routine)) : RoutineHandle{};
}

bool StopRoutine(RoutineHandle handle) {
    // Id 0 is the default handle and names nothing. HasCurrent has to be asked before Current, so
    // a handle used after the application is gone gives false.
    if (handle.id == 0 || !Application::HasCurrent()) return false;
    return Application::Current().GetSystem<RoutineRunner>().Stop(handle);
}

void StopAllRoutines(const Component& owner) {
    if (!Application::HasCurrent()) return;
    Application::Current().GetSystem<RoutineRunner>().StopAll(owner);
}

bool IsRoutineRunning(RoutineHandle handle) {
    if (handle.id == 0 || !Application::HasCurrent()) return false;
    return Application::Current().GetSystem<RoutineRunner>().IsRunning(handle);
}

namespace detail {

namespace {

// Clears the old record first, so no test or duration from an earlier wait survives. The frame
// number keeps timed waits from ending in their own frame; the pass number does the same for
// end-of-frame waits within one pass.
void Stamp(RoutineFrame frame, WaitKind kind) {
    ChainEntry& entry = *frame.promise().entry;
    entry.leaf = frame;
    entry.wait = {};
    entry.wait.kind = kind;
    entry.wait.frame = Time::frameCount();
    entry.wait.pass = entry.runner->passSerial();
}

}  // namespace

void AwaitFrame(RoutineFrame frame, WaitKind kind) noexcept {
    Stamp(frame, kind);
}

void AwaitSeconds(RoutineFrame frame, WaitKind kind, float seconds) noexcept {
    Stamp(frame, kind);
    double wait = seconds;
    if (std::isnan(seconds)) {
        Log::Error("A routine waited for a number of seconds that is not a number; it waits 0.");
        wait = 0.0;
    }
    ChainEntry& entry = *frame.promise().entry;
    // Negative waits become 0. The runner still asks for a later frame, so 0 means the next frame,
    // not an immediate resume.
    entry.wait.seconds = wait > 0.0 ? wait : 0.0;
    entry.wait.start =
        kind == WaitKind::RealSeconds ? Time::unscaledTimePrecise() : Time::timePrecise();
}

// The target is the awaiter object inside the suspended frame, so the pointer is good only until
// that frame resumes or is destroyed.
void AwaitCondition(RoutineFrame frame, WaitKind kind, bool (*test)(void*), void* target) noexcept {
    Stamp(frame, kind);
    ChainEntry& entry = *frame.promise().entry;
    entry.wait.test = test;
    entry.wait.target = target;
}

}  // namespace detail

}  // namespace engine
