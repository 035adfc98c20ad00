#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine {

class Graphic;

// The base of the controls the pointer works (buttons, toggles, sliders): whether they may be
// used, the graphic that shows their state, and whether the pointer is over them or pressing.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    // Shows the state; the graphic on the same object when none is set.
    Ref<Graphic> targetGraphic;

    // A control needs a RectTransform; one is added when missing.
    void OnCreate() override;
    void OnDisable() override;

    // interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    // Active, enabled and interactable: what a click needs.
    bool IsUsable() const { return enabledInHierarchy() && IsInteractable(); }
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

private:
    bool _pointerInside = false;
    bool _pointerDown = false;
};

}  // namespace engine
