/*
 * Keeps coroutine chains in a slot table and moves them forward once per phase. Starting takes the
 * frame over, fills an entry and runs the first step; each await then leaves a wait record that a
 * later Step tests before resuming the leaf frame. Ending an entry zeroes its id but leaves its
 * slot in the ordered list, so loops by index stay valid even when user code stops or starts
 * things. Sweep frees such slots after the loops have finished. Streams follow the same pattern
 * with their disposed flag.
 */
#include "engine/routine/RoutineRunner.hpp"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {

// Ids are unique across runners, so a handle kept past its application matches nothing.
std::uint64_t g_nextId = 1;

// Float host steps summed in double land a hair off the float waits (3 x 0.1f is just under
// 0.3f); this keeps them from adding a sliver frame, as Application::Advance does.
constexpr double kTimeSlack = 1e-6;

double Now(bool unscaled) {
    return unscaled ? Time::unscaledTimePrecise() : Time::timePrecise();
}

// The slack lowers the threshold: a wait of 0.3 passes once 0.299999 seconds have elapsed, so
// 0.2999995 is enough.
bool SecondsHavePassed(double start, double seconds, bool unscaled) {
    return Now(unscaled) - start >= seconds - kTimeSlack;
}

std::string OwnerName(const detail::ChainEntry& entry) {
    const Component* owner = entry.owner.Get();
    return owner ? "'" + owner->name() + "'" : "a destroyed owner";
}

// Call it only inside a catch handler: the bare rethrow terminates the program when no exception
// is being handled.
std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

RoutineRunner::RoutineRunner(Application& app) {
    app.AddPhaseHandler(FramePhase::Routines, *this);
    app.AddPhaseHandler(FramePhase::EndOfFrame, *this);
}

RoutineRunner::~RoutineRunner() {
    // Set before any frame is destroyed. Destructors of frame locals may call Start, Run or
    // Subscribe, which now return early, so _entries does not grow while it is being iterated.
    _shuttingDown = true;
    for (auto& entry : _entries)
        if (entry.id) Kill(entry);
    // A Subscription can share the stream and outlive the runner, so the stream is marked as ended
    // before the list lets go of it.
    for (auto& stream : _streams) stream->disposed = true;
    _streams.clear();
}

RoutineRunner* RoutineRunner::Find(const char* caller) {
    if (!Application::HasCurrent()) {
        Log::Error(std::string(caller) + ": no Application exists.");
        return nullptr;
    }
    return &Application::Current().GetSystem<RoutineRunner>();
}

// A reused slot gets a new id, so an old handle with the same slot number no longer matches. Slots
// reach _free only through Sweep, after leaving their list, so a slot is not listed twice.
std::uint32_t RoutineRunner::NewEntry(std::vector<std::uint32_t>& list) {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    detail::ChainEntry& entry = _entries[slot];
    entry.id = g_nextId++;
    entry.runner = this;
    list.push_back(slot);
    return slot;
}

// Being enabled now is not enough: the generation must equal the one stored at the start, or an
// owner switched off and on between two passes would keep its old routines.
bool RoutineRunner::OwnerHolds(const detail::ChainEntry& entry) {
    const Component* owner = entry.owner.Get();
    return owner && owner->enabledInHierarchy() && owner->enableGeneration() == entry.generation;
}

// While running is set, Stop and StopAll only raise stopRequested, because a coroutine may be
// destroyed only while suspended. The request is carried out here once resume has returned, as is
// the cleanup of a finished chain.
void RoutineRunner::Resume(detail::ChainEntry& entry) {
    const std::coroutine_handle<> leaf = entry.leaf;
    entry.wait = {};
    entry.token = nullptr;  // it lived in the awaiter that is about to go
    entry.running = true;
    leaf.resume();
    entry.running = false;
    if (entry.finished || entry.stopRequested) Kill(entry);
}

// The slot stays in _routines or _tasks with id 0 until the next Sweep, so a pass that is walking
// the list by index is not disturbed.
void RoutineRunner::Kill(detail::ChainEntry& entry) {
    // Cleared before the frames go: their destructors may call back in.
    const std::coroutine_handle<> root = entry.root;
    entry.id = 0;
    entry.root = {};
    entry.leaf = {};
    entry.wait = {};
    entry.owner.Reset();
    entry.generation = 0;
    entry.token = nullptr;
    entry.running = false;
    entry.stopRequested = false;
    entry.finished = false;
    if (root) root.destroy();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (_shuttingDown) return {};
    if (!routine.valid()) {
        Log::Error("StartRoutine on '" + owner.name() + "': the routine is empty.");
        return {};
    }
    if (!owner.enabledInHierarchy()) {
        Log::Error("StartRoutine on '" + owner.name() +
                   "': the component is inactive or disabled; the routine does not run.");
        return {};
    }
    // Ownership moves to the entry here. On the early returns above, the Routine parameter still
    // owns the frame and destroys it unrun.
    const Routine::Frame frame = routine.Release();
    const std::uint32_t slot = NewEntry(_routines);
    detail::ChainEntry& entry = _entries[slot];
    entry.root = frame;
    entry.leaf = frame;
    entry.owner = Ref<Component>(owner);
    entry.generation = owner.enableGeneration();
    entry.isTask = false;
    frame.promise().entry = &entry;
    // Copied before the first step, because a routine that finishes in that step has its entry's
    // id zeroed by Kill. The caller then gets a handle that matches nothing.
    const RoutineHandle handle{entry.id, slot};
    Resume(entry);
    return handle;
}

// Dead entries have id 0, so a zero handle is refused before the comparison. The isTask test is
// needed because tasks share the slot table and the id sequence.
detail::ChainEntry* RoutineRunner::Lookup(RoutineHandle handle) const {
    if (handle.id == 0 || handle.slot >= _entries.size()) return nullptr;
    detail::ChainEntry& entry = _entries[handle.slot];
    return entry.id == handle.id && !entry.isTask ? &entry : nullptr;
}

bool RoutineRunner::Stop(RoutineHandle handle) {
    detail::ChainEntry* entry = Lookup(handle);
    // A routine already asked to stop counts as stopped, so a second call from within the same
    // step returns false.
    if (!entry || entry->stopRequested) return false;
    if (entry->running)
        entry->stopRequested = true;
    else
        Kill(*entry);
    return true;
}

void RoutineRunner::StopAll(const Component& owner) {
    // Index loop: a frame's destructor may start routines.
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        detail::ChainEntry& entry = _entries[_routines[i]];
        if (!entry.id || entry.owner.Get() != &owner) continue;
        if (entry.running)
            entry.stopRequested = true;
        else
            Kill(entry);
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    const detail::ChainEntry* entry = Lookup(handle);
    return entry && !entry->stopRequested && OwnerHolds(*entry);
}

// No handle is returned and no owner is stored. After the first step, a task ends by finishing, by
// cancellation of the token of its current delay, or with the runner.
void RoutineRunner::Run(Task task) {
    if (_shuttingDown) return;
    if (!task.valid()) {
        Log::Error("RunTask: the task is empty.");
        return;
    }
    const Task::Frame frame = task.Release();
    detail::ChainEntry& entry = _entries[NewEntry(_tasks)];
    entry.root = frame;
    entry.leaf = frame;
    entry.isTask = true;
    frame.promise().entry = &entry;
    Resume(entry);
}

Subscription RoutineRunner::Subscribe(const Observable& source,
                                      std::function<void(std::int64_t)> onNext) {
    if (_shuttingDown) return {};
    double period = source.seconds();
    if (std::isnan(period)) {
        Log::Error("Observable: the period is not a number; using 0 seconds.");
        period = 0.0;
    }
    auto stream = std::make_shared<Stream>();
    stream->kind = source.kind();
    stream->period = period;
    stream->unscaled = source.unscaled();
    // Start time and frame are taken at subscription, so the first value comes in a later frame at
    // the earliest, even with a period of 0.
    stream->start = Now(source.unscaled());
    stream->frame = Time::frameCount();
    stream->onNext = std::move(onNext);
    _streams.push_back(stream);
    return Subscription(std::move(stream));
}

int RoutineRunner::routineCount() const {
    int count = 0;
    for (std::uint32_t slot : _routines) count += _entries[slot].id != 0 ? 1 : 0;
    return count;
}

int RoutineRunner::taskCount() const {
    int count = 0;
    for (std::uint32_t slot : _tasks) count += _entries[slot].id != 0 ? 1 : 0;
    return count;
}

int RoutineRunner::subscriptionCount() const {
    int count = 0;
    for (const auto& stream : _streams) count += stream->alive() ? 1 : 0;
    return count;
}

void RoutineRunner::Step(FramePhase phase) {
    // Raised before anything runs, so waits made during this pass carry its own number and can be
    // told from earlier ones.
    ++_passSerial;
    if (phase == FramePhase::Routines) {
        RunRoutines(phase);
        RunTasks();
        RunStreams();
        Sweep(_tasks);
    } else if (phase == FramePhase::EndOfFrame) {
        RunRoutines(phase);
    }
    Sweep(_routines);
}

bool RoutineRunner::TestCondition(detail::ChainEntry& entry) {
    // Marked running so that a predicate stopping its own routine cannot free the frame the
    // predicate lives in.
    entry.running = true;
    bool result = false;
    try {
        result = entry.wait.test(entry.wait.target);
    } catch (...) {
        Log::Error("Routine on " + OwnerName(entry) +
                   " ended by an exception in its wait condition: " + CurrentExceptionText());
        // The false result alone would not end the routine, and for WaitWhile it even reads as
        // due. RunRoutines checks this flag before resuming, so the entry is killed instead.
        entry.stopRequested = true;
    }
    entry.running = false;
    return result;
}

bool RoutineRunner::IsDue(detail::ChainEntry& entry) {
    const detail::WaitState& wait = entry.wait;
    // Strictly greater: a wait made in frame 10 is first considered in frame 11, however short it
    // is.
    const bool laterFrame = Time::frameCount() > wait.frame;
    switch (wait.kind) {
        case detail::WaitKind::NextFrame:
            return laterFrame;
        case detail::WaitKind::ScaledSeconds:
            return laterFrame && SecondsHavePassed(wait.start, wait.seconds, false);
        case detail::WaitKind::RealSeconds:
            return laterFrame && SecondsHavePassed(wait.start, wait.seconds, true);
        case detail::WaitKind::Until:
            return laterFrame && TestCondition(entry);
        case detail::WaitKind::While:
            return laterFrame && !TestCondition(entry);
        // End-of-frame waits are judged in RunRoutines by pass number, so they are not due in the
        // Routines phase.
        case detail::WaitKind::EndOfFrame:
        case detail::WaitKind::None:
            return false;
    }
    return false;
}

void RoutineRunner::RunRoutines(FramePhase phase) {
    // Routines started during the pass wait for a later one.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::ChainEntry& entry = _entries[_routines[i]];
        if (!entry.id || entry.running) continue;
        if (!OwnerHolds(entry)) {
            Kill(entry);
            continue;
        }
        // A wait stamped in Routines pass 7 is due in EndOfFrame pass 8. One stamped during pass 8
        // fails 8 < 8 and stays for the next EndOfFrame pass.
        bool due;
        if (phase == FramePhase::EndOfFrame)
            due = entry.wait.kind == detail::WaitKind::EndOfFrame && entry.wait.pass < _passSerial;
        else
            due = IsDue(entry);
        // The condition may have stopped it or taken its owner away.
        if (entry.stopRequested || !OwnerHolds(entry)) {
            Kill(entry);
            continue;
        }
        if (due) Resume(entry);
    }
}

void RoutineRunner::RunTasks() {
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::ChainEntry& entry = _entries[_tasks[i]];
        if (!entry.id || entry.running) continue;
        // Tested before the delay, so a task cancelled by the time its delay is over is ended, not
        // resumed. The token pointer leads into the suspended frame and is cleared by Resume.
        if (entry.token && entry.token->isCancellationRequested()) {
            Kill(entry);
            continue;
        }
        if (IsDue(entry)) Resume(entry);
    }
}

// Exceptions are caught per value, so a throwing callback does not cut off the streams after it in
// the same pass.
void RoutineRunner::Emit(Stream& stream, std::int64_t value) {
    try {
        stream.onNext(value);
    } catch (...) {
        detail::ReportEmissionFailure(stream);
    }
}

void RoutineRunner::RunStreams() {
    const std::int64_t frame = Time::frameCount();
    const std::size_t count = _streams.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The node itself stays put even if a callback subscribes and the list grows.
        Stream& stream = *_streams[i];
        if (!stream.alive() || frame <= stream.frame) continue;
        switch (stream.kind) {
            case Observable::Kind::EveryUpdate:
                Emit(stream, stream.emitted++);
                break;
            case Observable::Kind::Timer:
                if (SecondsHavePassed(stream.start, stream.period, stream.unscaled)) {
                    // The first value is 0, and the counter has moved on before the callback runs.
                    // A timer emits just this one value.
                    Emit(stream, stream.emitted++);
                    stream.disposed = true;  // completed
                }
                break;
            case Observable::Kind::Interval:
                // With no positive period each deadline would count as reached and the loop below
                // would not end by time, so such a stream emits once per frame.
                if (stream.period <= 0.0) {
                    Emit(stream, stream.emitted++);
                    break;
                }
                // Catches up after a long frame: with start 10 and period 0.5, a pass at 11.2
                // emits for 10.5 and 11.0, then stops at 11.5. Deadlines are multiples of the
                // period from the start, so lateness does not add up. The alive test lets a
                // callback dispose its stream midway.
                while (stream.alive() &&
                       SecondsHavePassed(stream.start,
                                         static_cast<double>(stream.emitted + 1) * stream.period,
                                         stream.unscaled))
                    Emit(stream, stream.emitted++);
                break;
        }
    }
    // Done after the loop, since erasing inside it would shift the indexes.
    std::erase_if(_streams, [](const std::shared_ptr<Stream>& s) { return !s->alive(); });
}

// Gives ended slots back for reuse. The erase keeps the order of the rest, which is what preserves
// start order across passes.
void RoutineRunner::Sweep(std::vector<std::uint32_t>& list) {
    std::erase_if(list, [this](std::uint32_t slot) {
        if (_entries[slot].id != 0) return false;
        _free.push_back(slot);
        return true;
    });
}

}  // namespace engine
