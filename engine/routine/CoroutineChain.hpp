#pragma once

#include <coroutine>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Ref.hpp"

namespace engine {

class CancellationToken;
class Component;
class RoutineRunner;

namespace detail {

// The machinery shared by routines and tasks: a chain of coroutine frames (a root and the
// nested ones it awaits) run by the RoutineRunner. Game code never names these types.

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    EndOfFrame,
    ScaledSeconds,
    RealSeconds,
    Until,
    While,
};

// What a suspended chain waits for, stamped with the clock at the moment it began waiting.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double start = 0.0;
    double seconds = 0.0;
    std::int64_t frame = 0;
    std::uint64_t pass = 0;
    bool (*test)(void*) = nullptr;
    void* target = nullptr;
};

// One running routine or task. Lives in the runner's slot table; promises point at it.
struct ChainEntry {
    std::uint64_t id = 0;  // 0 while the slot is free
    RoutineRunner* runner = nullptr;
    std::coroutine_handle<> root;  // owns the frames nested below it
    std::coroutine_handle<> leaf;  // the innermost frame, resumed when its wait is over
    WaitState wait;
    Ref<Component> owner;                      // routines
    std::uint32_t generation = 0;              // routines: the owner's enable at start
    const CancellationToken* token = nullptr;  // tasks: the token of the current delay
    bool isTask = false;
    bool running = false;        // some frame of it is on the stack
    bool stopRequested = false;  // end it as soon as it is off the stack
    bool finished = false;       // the root returned
};

// Logs the exception being handled and marks the chain for ending.
void ReportFailure(ChainEntry* entry) noexcept;
// The message of the exception being handled; call only from inside a catch or an
// unhandled_exception.
std::string CurrentExceptionText() noexcept;

template <class Result>
struct ChainPromise {
    using Frame = std::coroutine_handle<ChainPromise>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame frame) const noexcept {
            ChainPromise& promise = frame.promise();
            // A nested frame hands control back to the one awaiting it; a failed chain goes
            // back to the runner, which destroys it from the root.
            if (promise.continuation) {
                if (!promise.entry->stopRequested) return promise.continuation;
            } else {
                promise.entry->finished = true;
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    ChainPromise() = default;
    ChainPromise(const ChainPromise&) = delete;
    ChainPromise& operator=(const ChainPromise&) = delete;

    Result get_return_object() noexcept { return Result(Frame::from_promise(*this)); }
    // Lazy: the runner decides when the first step runs.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept { ReportFailure(entry); }

    ChainEntry* entry = nullptr;
    std::coroutine_handle<> continuation;
};

// `co_await Nested()`: runs the nested frame at once as part of the awaiting chain and owns it,
// so destroying the awaiting frame destroys the nested one too.
template <class Result>
class ChainAwaiter {
public:
    using Frame = std::coroutine_handle<ChainPromise<Result>>;

    explicit ChainAwaiter(Frame nested) noexcept : _nested(nested) {}
    ChainAwaiter(ChainAwaiter&& other) noexcept : _nested(std::exchange(other._nested, {})) {}
    ChainAwaiter(const ChainAwaiter&) = delete;
    ChainAwaiter& operator=(const ChainAwaiter&) = delete;
    ChainAwaiter& operator=(ChainAwaiter&&) = delete;
    ~ChainAwaiter() {
        if (_nested) _nested.destroy();
    }

    bool await_ready() const noexcept { return !_nested; }
    std::coroutine_handle<> await_suspend(Frame awaiting) const noexcept {
        ChainPromise<Result>& promise = _nested.promise();
        promise.entry = awaiting.promise().entry;
        promise.continuation = awaiting;
        return _nested;
    }
    void await_resume() const noexcept {}

private:
    Frame _nested;
};

}  // namespace detail

}  // namespace engine
