#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine {

// An on-screen stick over its object's area (a raycast target there takes the press): a press
// centres it where the finger went down, each move of the held finger raises OnExecuted with
// the stick and its amount (offset from the centre ÷ radius, clamped to the unit circle), and
// the release re-centres it. The press alone and the release raise nothing.
class TouchStick final : public Component,
                         public PointerDownHandler,
                         public PressBeforeDragHandler,
                         public DragHandler,
                         public PointerUpHandler {
public:
    // Screen pixels from the centre to full deflection.
    float radius = 150.0f;
    Event<TouchStick&, Vector2> OnExecuted;

    bool held() const { return _held; }
    Vector2 center() const { return _center; }
    Vector2 amount() const { return _amount; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPressBeforeDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override;

private:
    bool _held = false;
    int _pointer = 0;
    Vector2 _center;
    Vector2 _amount;
};

}  // namespace engine
