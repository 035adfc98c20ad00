#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {

// What a user-interface component implements to hear the pointer. The event system looks for
// the nearest object, from the object hit upwards, that has an enabled component implementing
// the interface, and calls every such component on that object.
//
// For one press: down; then, once the pointer has moved pixelDragThreshold pixels from where it
// went down, begin drag and a drag for each frame it moves; at the release, end drag (when a drag
// began) and up; a click only when no drag began and the release lands on the object that handles
// clicks for the press. Enter and exit follow the object under the pointer (for a touch: from its
// press to its release).

class PointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;

protected:
    ~PointerEnterHandler() = default;
};

class PointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& data) = 0;

protected:
    ~PointerExitHandler() = default;
};

class PointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;

protected:
    ~PointerDownHandler() = default;
};

class PointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;

protected:
    ~PointerUpHandler() = default;
};

class PointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;

protected:
    ~PointerClickHandler() = default;
};

// Called on the drag handler's object at the press, before any drag.
class PressBeforeDragHandler {
public:
    virtual void OnPressBeforeDrag(PointerEventData& data) = 0;

protected:
    ~PressBeforeDragHandler() = default;
};

class BeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;

protected:
    ~BeginDragHandler() = default;
};

// The object that handles drags is the nearest one with a DragHandler.
class DragHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;

protected:
    ~EndDragHandler() = default;
};

namespace ui_events {

// The nearest object from `object` upwards with an enabled component implementing H, or null.
template <class H>
SceneObject* FindHandlerObject(SceneObject* object) {
    for (; object; object = object->parentObject()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& component : object->components())
            if (component->enabledInHierarchy() && ComponentCast<H>(component.get())) return object;
    }
    return nullptr;
}

// Calls `call(handler)` on every enabled component of `object` implementing H; returns whether
// there was one.
template <class H, class F>
bool Execute(SceneObject* object, F&& call) {
    if (!object) return false;
    bool handled = false;
    // Index loop: a handler may add components to its object.
    for (std::size_t i = 0; i < object->components().size(); ++i) {
        Component* component = object->components()[i].get();
        if (!component->enabledInHierarchy()) continue;
        if (H* handler = ComponentCast<H>(component)) {
            handled = true;
            call(*handler);
        }
    }
    return handled;
}

// Execute on the nearest object with a handler; returns that object, or null.
template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* object, F&& call) {
    SceneObject* target = FindHandlerObject<H>(object);
    if (target) Execute<H>(target, call);
    return target;
}

}  // namespace ui_events

}  // namespace engine
