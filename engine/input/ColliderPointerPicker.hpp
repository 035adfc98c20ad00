#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/WorldPointer.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/physics/LayerMask.hpp"

namespace engine {

class Camera;

// The world pointer's picker for scenes with colliders: a physics ray from the camera through the
// screen point, to the first collider hit on the mask; its object takes the world pointer calls
// (or the nearest object above it with a handler). While enabled it is the input's picker.
//
// The camera is `camera`, else a Camera on this object, else the main camera.
class ColliderPointerPicker : public Component, public WorldPointerPicker {
public:
    Ref<Camera> camera;
    LayerMask layerMask = LayerMask::Everything();
    float maxDistance = kInfinity;

    void OnEnable() override;
    void OnDisable() override;

    SceneObject* Pick(Vector2 screenPoint) override;
};

}  // namespace engine
