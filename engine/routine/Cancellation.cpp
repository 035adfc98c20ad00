/*
 * Makes the two kinds of token: one shares its source's flag, the other watches a component.
 */
#include "engine/routine/Cancellation.hpp"

#include "engine/core/Component.hpp"

namespace engine {

CancellationSource::CancellationSource() : _state(std::make_shared<detail::CancelState>()) {}

CancellationToken CancellationSource::Token() const {
    CancellationToken token;
    token._state = _state;
    return token;
}

CancellationToken GetDestroyToken(Component& component) {
    CancellationToken token;
    token._owner = Ref<Component>(component);
    // Without this flag a destroyed owner would look the same as a default token that never had
    // one.
    token._bound = true;
    return token;
}

}  // namespace engine
