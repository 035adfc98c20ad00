/*
 * Moves a hand image over a canvas to demonstrate a drag between two world points. DropGesture
 * converts both points to canvas coordinates and starts an endless tween on the hand's rect,
 * replacing the previous one, while Hide and IsShowing deal only with the image. The conversion
 * goes from world to screen through a camera, then from screen to the canvas's local space.
 */
#include "tutorial/GestureView.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/views/UICamera.hpp"

void GestureView::Inject(engine::Resolver& resolver) {
    _uiCamera = resolver.TryResolve<UICamera>();
}

void GestureView::OnCreate() {
    _overlayCanvas = sceneObject().GetComponentInParent<engine::Canvas>(true);
    if (handImage) handImage->SetEnabled(false);
}

void GestureView::DropGesture(engine::Vector3 fromPositionWorld, engine::Vector3 toPositionWorld,
                              float duration) {
    if (handImage) handImage->SetEnabled(true);
    engine::RectTransform* hand = handRect.Get();
    if (!hand) return;
    // The tween below is tied to both the rect and its transform, so both are cleared; a loop left
    // over would fight the new one for the hand's position.
    engine::Tween::KillOn(&hand->transform());
    engine::Tween::KillOn(hand);
    _from = fromPositionWorld;
    _to = toPositionWorld;
    // Converted once per gesture: the running loop does not follow later movement of the camera or
    // of the objects.
    const engine::Vector2 start = WorldToCanvasPosition(fromPositionWorld);
    const engine::Vector2 end = WorldToCanvasPosition(toPositionWorld);
    hand->SetAnchoredPosition(start);
    engine::Ref<engine::RectTransform> handRef(hand);
    // Going from (0,0) to (200,100), the hand is at (100,50) after half the duration, then jumps
    // back to the start when the end is reached.
    engine::Tween::Value<engine::Vector2>(start, end, duration,
                                          [handRef](engine::Vector2 at) {
                                              if (handRef) handRef->SetAnchoredPosition(at);
                                          })
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(hand)
        .SetOwner(hand->transform());
}

void GestureView::Hide() {
    if (handImage) handImage->SetEnabled(false);
}

bool GestureView::IsShowing() const {
    const engine::Image* image = handImage.Get();
    return image && image->enabledInHierarchy();
}

// Prefers the camera of the injected UICamera and falls back to the main one. With no camera, or
// no canvas rect to convert with, the result is a default Vector2.
engine::Vector2 GestureView::WorldToCanvasPosition(engine::Vector3 world) const {
    const engine::Camera* camera = _uiCamera ? _uiCamera->MainCamera() : nullptr;
    if (!camera) camera = engine::Camera::main();
    if (!camera) return {};
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    engine::Vector2 local;
    if (engine::Canvas* canvas = _overlayCanvas.Get())
        if (auto* rect = canvas->GetComponent<engine::RectTransform>())
            rect->ScreenPointToLocalPoint({screen.x, screen.y}, local);
    return local;
}
