#pragma once

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// A control that raises OnClick when clicked, but only while it is usable: active, enabled and
// interactable (its canvas groups included).
class Button : public Selectable, public PointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& data) override;
    // A click from code (the host, a tutorial) under the same rule; returns whether it clicked.
    bool Click();
};

}  // namespace engine
