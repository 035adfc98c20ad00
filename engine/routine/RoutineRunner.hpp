#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/routine/CoroutineChain.hpp"
#include "engine/routine/Observable.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/Task.hpp"

namespace engine {

// Runs routines, tasks and observable streams. One per application, made on first use.
//
// At FramePhase::Routines: routines whose wait is over resume (in start order), then tasks
// (in start order), then the observable streams emit (in subscription order). At
// FramePhase::EndOfFrame: routines waiting for the end of the frame resume. At both, routines
// whose owner is gone, inactive, disabled or re-enabled since the start are ended first.
//
// Steady state allocates nothing: entries live in a slot table whose slots are reused and the
// ordered lists keep their capacity. Coroutine frames are allocated when a routine or task is
// created, and a subscription when it is made.
class RoutineRunner final : public FrameSystem {
public:
    explicit RoutineRunner(Application& app);
    ~RoutineRunner() override;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // The current application's runner, or nullptr (logged) without an application.
    static RoutineRunner* Find(const char* caller);

    void Step(FramePhase phase) override;

    RoutineHandle Start(Component& owner, Routine routine);
    bool Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    void Run(Task task);

    Subscription Subscribe(const Observable& source, std::function<void(std::int64_t)> onNext);

    // Counts of what is still running or subscribed (ended ones that are not yet swept out of
    // the lists are not counted).
    int routineCount() const;
    int taskCount() const;
    int subscriptionCount() const;

    // Rises at the start of each pass; waits are stamped with it.
    std::uint64_t passSerial() const { return _passSerial; }

private:
    struct Stream : detail::SubscriptionCore {
        Observable::Kind kind = Observable::Kind::EveryUpdate;
        double period = 0.0;
        bool unscaled = false;
        double start = 0.0;
        std::int64_t frame = 0;
        std::int64_t emitted = 0;
        std::function<void(std::int64_t)> onNext;
    };

    // A fresh slot, appended to `list`; returns its index.
    std::uint32_t NewEntry(std::vector<std::uint32_t>& list);
    static bool OwnerHolds(const detail::ChainEntry& entry);
    // Runs one step; ends the entry when it returned, failed or was stopped meanwhile.
    void Resume(detail::ChainEntry& entry);
    void Kill(detail::ChainEntry& entry);
    bool IsDue(detail::ChainEntry& entry);
    bool TestCondition(detail::ChainEntry& entry);
    detail::ChainEntry* Lookup(RoutineHandle handle) const;

    void RunRoutines(FramePhase phase);
    void RunTasks();
    void RunStreams();
    void Emit(Stream& stream, std::int64_t value);
    void Sweep(std::vector<std::uint32_t>& list);

    mutable std::deque<detail::ChainEntry> _entries;  // stable addresses; slots reused
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _routines;  // start order
    std::vector<std::uint32_t> _tasks;     // start order
    std::vector<std::shared_ptr<Stream>> _streams;
    std::uint64_t _passSerial = 0;
    bool _shuttingDown = false;
};

}  // namespace engine
