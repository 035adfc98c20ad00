#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/routine/Observable.hpp"

// The scene's flag for whether the game may be interrupted now (an ad, a popup).
class InterruptionManager : public engine::Component {
public:
    // A boolean its subscribers follow: a subscription hears the current value at once and every
    // change after it (setting the same value again tells nobody).
    class ReactiveFlag {
    public:
        explicit ReactiveFlag(bool value) : _value(value) {}
        bool Value() const { return _value; }
        void SetValue(bool value);
        engine::Subscription Subscribe(std::function<void(const bool&)> onNext);

    private:
        bool _value;
        engine::Subject<bool> _changes;
    };

    ReactiveFlag& OnInterruptionChange() { return _canInterrupt; }
    void SetInterruption(bool canInterrupt) { _canInterrupt.SetValue(canInterrupt); }
    bool CanInterrupt() const { return _canInterrupt.Value(); }

private:
    ReactiveFlag _canInterrupt{true};
};
