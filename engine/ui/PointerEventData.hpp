#pragma once

#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Graphic;
class GraphicRaycaster;

// One user-interface object hit by a raycast at a screen point.
struct RaycastResult {
    Ref<SceneObject> sceneObject;
    Ref<Graphic> graphic;
    Ref<GraphicRaycaster> module;
    Vector2 screenPosition;
    // The point on the graphic's plane (screen pixels for a screen-space canvas, z its depth).
    Vector3 worldPosition;
    // Sorting order of the graphic's canvas (higher is in front).
    int sortingOrder = 0;
    // Draw order within its root canvas: parents before children, earlier siblings before later
    // ones; higher is in front.
    int depth = 0;
    // Which root canvas, among those with the same sorting order: the one made later is in front.
    std::uint64_t rootOrder = 0;
    // Overlay canvases are drawn above camera canvases whatever their sorting order.
    bool overlay = true;

    bool isValid() const { return sceneObject.Get() != nullptr; }
    // Front to back: overlay first, then sorting order, root canvas and depth, higher first.
    static bool InFront(const RaycastResult& a, const RaycastResult& b);
};

// What the event system knows of one pointer and hands to the handlers it calls.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    // Movement since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object whose enter handlers ran last (the pointer is over it).
    Ref<SceneObject> pointerEnter;
    // The object that took the press (its down handler ran, or it handles clicks).
    Ref<SceneObject> pointerPress;
    // The object hit when the press came, handler or not.
    Ref<SceneObject> rawPointerPress;
    // The object that handles clicks for this press.
    Ref<SceneObject> pointerClick;
    // The object that handles drags for this press.
    Ref<SceneObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    // A potential-drag handler may turn it off to drag from the first movement.
    bool useDragThreshold = true;
    int clickCount = 0;
    // Unscaled time of the last press.
    float clickTime = 0.0f;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

inline bool RaycastResult::InFront(const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.rootOrder != b.rootOrder) return a.rootOrder > b.rootOrder;
    return a.depth > b.depth;
}

}  // namespace engine
