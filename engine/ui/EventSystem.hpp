#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {

class Input;

// Raycasts the user interface and turns the pointers of engine::Input into calls of the pointer
// handlers (see PointerHandlers.hpp), once per frame at the input phase. Only the current event
// system (the one enabled first among the enabled ones) dispatches.
//
// Per pointer and frame: a press (raycast where it went down) enters and presses; a held pointer
// begins a drag once it is pixelDragThreshold pixels (or more) from where it went down and drags
// whenever it moves; a release ends the drag, lifts, and clicks when no drag began and the object
// under the release handles clicks for this press; then a touch exits whatever it was over, while
// the mouse goes on hovering (enter and exit as the object under it changes).
class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;

    void OnEnable() override;
    void OnDisable() override;

    // The event system that dispatches, or null.
    static EventSystem* current();

    // Every user-interface object hit at the point, front to back: canvas sorting order (overlay
    // canvases above camera ones), then hierarchy order (children in front of their parents,
    // later siblings in front of earlier ones). `results` is cleared first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    // Whether any user-interface object catches a raycast at the point.
    bool IsPointerOverUI(Vector2 screenPoint) const;
    // Whether the pointer with that id was over a user-interface object at the last dispatch.
    bool IsPointerOverUI(int pointerId) const;

    // The record of a pointer being followed (held, or the hovering mouse), or null.
    const PointerEventData* GetPointerData(int pointerId) const;

    // Called by the user interface's frame step.
    void ProcessInput(const Input& input);

private:
    struct PointerSlot {
        PointerEventData data;
        bool inUse = false;
    };

    PointerSlot& SlotFor(int pointerId);
    SceneObject* RaycastFirst(Vector2 screenPoint, PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, SceneObject* newEnter);
    void ProcessPress(PointerEventData& data, SceneObject* pressed);
    void ProcessDrag(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, SceneObject* over);

    std::vector<PointerSlot> _pointers;
    mutable std::vector<RaycastResult> _scratch;
};

}  // namespace engine
