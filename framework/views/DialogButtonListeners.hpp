#pragma once

#include <functional>
#include <utility>

#include "engine/core/Event.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/Button.hpp"

// The click listeners a dialog adds to its buttons from a show until its hide. Removing
// them leaves the button's other listeners (its ButtonFeedback) in place.
class DialogButtonListeners {
public:
    void Add(engine::Button& button, std::function<void()> listener) {
        _added += button.OnClick.Connect(std::move(listener));
    }
    void RemoveAll() { _added.Clear(); }

private:
    engine::ScopedConnections _added;
};
