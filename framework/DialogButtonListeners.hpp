#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"

// The click listeners a dialog adds to its buttons from a show until its hide. Removing
// them leaves the button's other listeners (its ButtonFeedback) in place.
class DialogButtonListeners {
public:
    void Add(engine::Button& button, std::function<void()> listener) {
        _added.push_back(
            {engine::Ref<engine::Button>(button), button.OnClick.Add(std::move(listener))});
    }
    void RemoveAll() {
        for (auto& [button, connection] : _added)
            if (button) button->OnClick.Remove(connection);
        _added.clear();
    }

private:
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Connection>> _added;
};
