#pragma once

#include <memory>

#include "engine/core/Ref.hpp"

namespace engine {

class Component;

namespace detail {
struct CancelState {
    bool cancelled = false;
};
}  // namespace detail

// Tells an asynchronous wait to give up. Copies share the same cancellation. A default token is
// never cancelled. A token is cancelled when its source is cancelled, or, for a token bound to a
// component, once that component has been destroyed.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool isCancellationRequested() const {
        return (_state && _state->cancelled) || (_bound && !_owner);
    }
    // False for the default token: nothing can ever cancel it.
    bool canBeCancelled() const { return _state != nullptr || _bound; }

private:
    friend class CancellationSource;
    friend CancellationToken GetDestroyToken(Component& component);

    std::shared_ptr<detail::CancelState> _state;
    Ref<Component> _owner;
    bool _bound = false;
};

// Manual cancellation. Destroying a source does not cancel its tokens.
class CancellationSource {
public:
    CancellationSource();

    CancellationToken Token() const;
    void Cancel() { _state->cancelled = true; }
    bool isCancellationRequested() const { return _state->cancelled; }

private:
    std::shared_ptr<detail::CancelState> _state;
};

// A token cancelled once `component` is destroyed (from the end of the frame it was destroyed
// in, or at once when its scene is unloaded).
CancellationToken GetDestroyToken(Component& component);

}  // namespace engine
