/*
 * Moves a finger image to the pointer on each update and swaps its sprite on press and release.
 */
#include "framework/views/FingerVisual.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"

void FingerVisual::OnStart() {
    if (fingerImage) fingerImage->sceneObject().SetActive(true);
}

void FingerVisual::OnUpdate() {
    if (engine::Transform* holder = fingerHolder.Get()) {
        const engine::Vector2 pointer = engine::Input::pointerPosition();
        // The holder keeps its own z, as the pointer gives only x and y.
        holder->SetPosition({pointer.x, pointer.y, holder->position().z});
    }
    if (!fingerImage) return;
    // A tap pressed and released within one frame ends up.
    if (engine::Input::GetPointerDown()) fingerImage->sprite = fingerDown;
    if (engine::Input::GetPointerUp()) fingerImage->sprite = fingerUp;
}
