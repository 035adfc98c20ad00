#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

#include "engine/routine/CoroutineChain.hpp"

namespace engine {

class Component;

// A frame-spanning routine owned by a component, written as a coroutine:
//
//     engine::Routine Fight() {
//         co_await engine::WaitForSeconds(1.5f);
//         ...
//     }
//     _fight = engine::StartRoutine(*this, Fight());
//
// StartRoutine runs the first step at once, up to the first suspension. Later steps run when
// their wait is over, at these points of a frame (FramePhase::Routines comes after the
// per-frame updates, FramePhase::EndOfFrame after the late updates):
//
//   NextFrame()                  the Routines phase of the next frame.
//   WaitForSeconds(s)            the first Routines phase of a later frame at which the scaled
//                                time elapsed since the await is >= s (a microsecond of slack
//                                absorbs float steps); it stands still while the time scale is 0.
//                                s <= 0 resumes on the next frame.
//   WaitForUnscaledSeconds(s)    the same on the host's unscaled clock (Time::unscaledTime).
//   WaitUntil(p) / WaitWhile(p)  p is tested at the Routines phase of each later frame; the
//                                routine resumes at the first where p() is true (WaitWhile:
//                                false). Never in the frame of the await.
//   WaitForEndOfFrame()          the next EndOfFrame phase that begins after the await: the same
//                                frame unless awaited during that phase or between frames.
//   co_await Nested()            runs Nested's first step at once as part of this routine; this
//                                one continues the moment Nested returns, in that same step.
//
// Within a phase, routines resume in the order they were started. A routine started during the
// Routines phase does its first step at once and resumes on a later pass.
//
// A routine ends, its frames destroyed with no further code of it run, when its owner is
// disabled, deactivated or destroyed: the runner checks the owner at every pass, and an owner
// that was disabled and enabled again (a new enable generation) does not get it back. An
// exception escaping the body is logged and ends the routine.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::ChainPromise<Routine>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _frame = std::exchange(other._frame, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is destroyed without running.
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(_frame); }

    // Nested: `co_await Nested();` inside another routine.
    detail::ChainAwaiter<Routine> operator co_await() && noexcept;

private:
    friend struct detail::ChainPromise<Routine>;
    friend class RoutineRunner;
    using Frame = std::coroutine_handle<promise_type>;

    explicit Routine(Frame frame) : _frame(frame) {}
    Frame Release() { return std::exchange(_frame, {}); }
    void Reset() {
        if (_frame) std::exchange(_frame, {}).destroy();
    }

    Frame _frame;
};

// Names a started routine. Stale-safe: once the routine has ended (or the application that ran
// it is gone) the handle simply matches nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    std::uint32_t slot = 0;
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

// Runs the first step at once. Logs an error and does nothing (the body never runs) when the
// owner is not active and enabled, the routine is empty or there is no application.
RoutineHandle StartRoutine(Component& owner, Routine routine);
// Ends the routine: its frames are destroyed at once, or, when called from inside the routine
// itself, as soon as it next suspends. Returns false for a handle that names nothing running.
bool StopRoutine(RoutineHandle handle);
void StopAllRoutines(const Component& owner);
// True while the routine exists and its owner still holds the enable it was started in.
bool IsRoutineRunning(RoutineHandle handle);

namespace detail {

using RoutineFrame = std::coroutine_handle<ChainPromise<Routine>>;

void AwaitFrame(RoutineFrame frame, WaitKind kind) noexcept;
void AwaitSeconds(RoutineFrame frame, WaitKind kind, float seconds) noexcept;
void AwaitCondition(RoutineFrame frame, WaitKind kind, bool (*test)(void*), void* target) noexcept;

}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineFrame frame) const noexcept {
        detail::AwaitFrame(frame, detail::WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineFrame frame) const noexcept {
        detail::AwaitFrame(frame, detail::WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Can be kept and awaited again: the wait begins at each co_await.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
    float seconds() const { return _seconds; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineFrame frame) const noexcept {
        detail::AwaitSeconds(frame, detail::WaitKind::ScaledSeconds, _seconds);
    }
    void await_resume() const noexcept {}

private:
    float _seconds;
};

class WaitForUnscaledSeconds {
public:
    explicit WaitForUnscaledSeconds(float seconds) : _seconds(seconds) {}
    float seconds() const { return _seconds; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineFrame frame) const noexcept {
        detail::AwaitSeconds(frame, detail::WaitKind::RealSeconds, _seconds);
    }
    void await_resume() const noexcept {}

private:
    float _seconds;
};

// `co_await WaitUntil([&] { return ready; });` The predicate lives in the routine's frame for
// the length of the wait, so testing it allocates nothing.
template <class Predicate>
class WaitUntil {
public:
    explicit WaitUntil(Predicate predicate) : _predicate(std::move(predicate)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineFrame frame) noexcept {
        detail::AwaitCondition(frame, detail::WaitKind::Until, &Test, this);
    }
    void await_resume() const noexcept {}

private:
    static bool Test(void* self) {
        return static_cast<bool>(static_cast<WaitUntil*>(self)->_predicate());
    }
    Predicate _predicate;
};

template <class Predicate>
class WaitWhile {
public:
    explicit WaitWhile(Predicate predicate) : _predicate(std::move(predicate)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineFrame frame) noexcept {
        detail::AwaitCondition(frame, detail::WaitKind::While, &Test, this);
    }
    void await_resume() const noexcept {}

private:
    static bool Test(void* self) {
        return static_cast<bool>(static_cast<WaitWhile*>(self)->_predicate());
    }
    Predicate _predicate;
};

}  // namespace engine
