#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Graphic;

// An on/off switch: a click while usable flips it. `graphic` (a check mark) is enabled exactly
// while it is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> OnValueChanged;

    void OnEnable() override;

    bool isOn() const { return _isOn; }
    // Raises OnValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnSilently(bool on);

    void OnPointerClick(PointerEventData& data) override;
    // A click from code under the same rule as a pointer click; returns whether it flipped.
    bool Click();

private:
    void ShowState();

    bool _isOn = true;
};

}  // namespace engine
