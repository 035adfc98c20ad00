#pragma once

#include "engine/math/Vector2.hpp"

namespace engine {

class SceneObject;

// Press, hold and release of the primary pointer on a world object (a board item under the
// finger). A component that implements it receives the calls when the object under the pointer
// is its own or a child of it; the nearest object with a handler takes them.
//
// Order: Down on the frame of the press; Held on every later frame while the press lasts, even
// when the pointer has left the object; Up on the frame of the release (after Down when both
// come in one frame). User-interface elements do not block these calls; game code gates them.
class WorldPointerHandler {
public:
    virtual void OnWorldPointerDown() {}
    virtual void OnWorldPointerHeld() {}
    virtual void OnWorldPointerUp() {}

protected:
    ~WorldPointerHandler() = default;
};

// Finds the world object under a screen point (ColliderPointerPicker casts a physics ray from the
// camera); without one, no world pointer calls are made.
class WorldPointerPicker {
public:
    virtual ~WorldPointerPicker() = default;
    // The object hit, or null.
    virtual SceneObject* Pick(Vector2 screenPoint) = 0;
};

}  // namespace engine
