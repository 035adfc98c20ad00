#pragma once

#include <coroutine>
#include <utility>

#include "engine/routine/Cancellation.hpp"
#include "engine/routine/CoroutineChain.hpp"

namespace engine {

// An asynchronous job that is not owned by a component: it waits scaled or real seconds with
// a cancellation token and then goes on.
//
//     engine::Task Respawn(engine::CancellationToken token) {
//         co_await engine::DelaySeconds(3.0f, token);
//         ...
//     }
//     engine::RunTask(Respawn(engine::GetDestroyToken(*this)));
//
// RunTask runs the first step at once. A delay resumes by the same rule as the routines'
// WaitForSeconds / WaitForUnscaledSeconds (the Routines phase of a later frame at which the
// elapsed time has reached it), after the routines of that phase. When the delay's token is
// cancelled (already at the await, or at any pass while waiting) the task ends quietly: its
// frames are destroyed and no further code of it runs, including any task awaiting it.
// `co_await Nested()` runs another task as part of this one. An exception escaping the body is
// logged and ends the task.
class [[nodiscard]] Task {
public:
    using promise_type = detail::ChainPromise<Task>;

    Task() = default;
    Task(Task&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _frame = std::exchange(other._frame, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(_frame); }

    detail::ChainAwaiter<Task> operator co_await() && noexcept;

private:
    friend struct detail::ChainPromise<Task>;
    friend class RoutineRunner;
    using Frame = std::coroutine_handle<promise_type>;

    explicit Task(Frame frame) : _frame(frame) {}
    Frame Release() { return std::exchange(_frame, {}); }
    void Reset() {
        if (_frame) std::exchange(_frame, {}).destroy();
    }

    Frame _frame;
};

// Fire and forget. Logs an error (and drops the task unrun) when it is empty or there is no
// application.
void RunTask(Task task);

namespace detail {

using TaskFrame = std::coroutine_handle<ChainPromise<Task>>;

void AwaitDelay(TaskFrame frame, float seconds, bool unscaled,
                const CancellationToken* token) noexcept;

class DelayAwaiter {
public:
    DelayAwaiter(float seconds, bool unscaled, CancellationToken token)
        : _token(std::move(token)), _seconds(seconds), _unscaled(unscaled) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(TaskFrame frame) const noexcept {
        AwaitDelay(frame, _seconds, _unscaled, &_token);
    }
    void await_resume() const noexcept {}

private:
    CancellationToken _token;  // kept in the task's frame for the length of the delay
    float _seconds;
    bool _unscaled;
};

}  // namespace detail

// Scaled seconds: stands still while the time scale is 0.
inline detail::DelayAwaiter DelaySeconds(float seconds, CancellationToken token = {}) {
    return detail::DelayAwaiter(seconds, false, std::move(token));
}

// The host's unscaled clock.
inline detail::DelayAwaiter DelayUnscaled(float seconds, CancellationToken token = {}) {
    return detail::DelayAwaiter(seconds, true, std::move(token));
}

}  // namespace engine
