/*
 * Builds stream descriptions and ends subscriptions. An Observable holds only its kind, period and
 * clock choice; Subscribe hands it to the RoutineRunner, which does the emitting.
 */
#include "engine/routine/Observable.hpp"

#include <exception>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/CoroutineChain.hpp"
#include "engine/routine/RoutineRunner.hpp"

namespace engine {

namespace detail {

void ReportEmissionFailure(SubscriptionCore& core) noexcept {
    const std::string what = CurrentExceptionText();
    Log::Error("A subscription ended by an exception in its callback: " + what);
    // Flagged rather than freed, because Subject::OnNext may still be looping over its nodes; it
    // removes dead ones when the outermost call ends.
    core.disposed = true;
}

}  // namespace detail

void Subscription::Dispose() {
    if (!_core) return;
    // Set before letting go, because the source may hold its own reference and learns of the
    // disposal through this flag.
    _core->disposed = true;
    _core.reset();
}

void Subscription::AddTo(Component& owner) {
    if (!_core) return;
    _core->bound = true;
    _core->lifetime = Ref<Component>(owner);
    // Lets go without setting disposed, so this object's destructor finds no core and leaves the
    // subscription running.
    _core.reset();
}

Observable Observable::Timer(float seconds, bool unscaled) {
    return Observable(Kind::Timer, seconds, unscaled);
}

Observable Observable::Interval(float seconds, bool unscaled) {
    return Observable(Kind::Interval, seconds, unscaled);
}

Observable Observable::EveryUpdate() {
    return Observable(Kind::EveryUpdate, 0.0f, false);
}

Subscription Observable::Subscribe(std::function<void(std::int64_t)> onNext) const {
    RoutineRunner* runner = RoutineRunner::Find("Observable::Subscribe");
    return runner ? runner->Subscribe(*this, std::move(onNext)) : Subscription();
}

}  // namespace engine
