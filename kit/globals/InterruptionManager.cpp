/*
 * Implements a flag that replays its current value to a new subscriber and then passes on changes.
 */
#include "kit/globals/InterruptionManager.hpp"

#include <utility>

void InterruptionManager::ReactiveFlag::SetValue(bool value) {
    if (_value == value) return;
    // Stored before the broadcast, so a listener that reads the flag back sees the value it was
    // given.
    _value = value;
    _changes.OnNext(value);
}

engine::Subscription InterruptionManager::ReactiveFlag::Subscribe(
    std::function<void(const bool&)> onNext) {
    // Called directly, since the subject carries only later changes; it must come before onNext is
    // moved away.
    if (onNext) onNext(_value);
    return _changes.Subscribe(std::move(onNext));
}
