/*
 * Keeps a pointer image on a canvas aimed at a world position. Each update projects the player and
 * the target to the screen, lets the static Place choose point, angle and visibility, then applies
 * these to the pointer's transform and sprite. Place depends only on its arguments, so the
 * geometry can be checked without a scene. Hiding disables the image, and the update does nothing
 * while it is disabled.
 */
#include "tutorial/Indicator.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tutorial/PlayerHud.hpp"

// On a 1920 by 1080 screen with a border of 50, a target at (2500,540) seen from (960,540) gives
// angle 0 and the point (1870,540); a target at (960,1500) gives 90 degrees and (960,1030).
Indicator::Placement Indicator::Place(engine::Vector3 target, engine::Vector3 from, float width,
                                      float height, float borderSize) {
    Placement placement;
    // Depth is not looked at: a target behind the camera can project inside the screen.
    if (target.x > 0.0f && target.y > 0.0f && target.x < width && target.y < height) {
        // The border is not applied here: a visible target at x = 10 keeps the pointer at 10. A
        // target exactly on the edge, such as x = 0, counts as off screen.
        placement.screenPoint = target;
        placement.onScreen = true;
        return placement;
    }
    engine::Vector3 d = target - from;
    const float length = d.Magnitude();
    // Avoids dividing by zero when target and origin coincide; the zero vector then yields angle
    // 0.
    d = length > 0.00001f ? d / length : engine::Vector3{};
    // Angle 0 means the target lies to the right, so the off-screen sprite has to be drawn
    // pointing right.
    placement.angle = engine::Atan2Deg(d.y, d.x);
    // Each axis is clamped on its own, so the pointer need not lie on the straight line from the
    // player to the target.
    placement.screenPoint = {engine::Clamp(target.x, borderSize, width - borderSize),
                             engine::Clamp(target.y, borderSize, height - borderSize), target.z};
    return placement;
}

engine::Transform* Indicator::FromTransform() const {
    PlayerHud* hud = player.Get();
    return hud ? &hud->transform() : nullptr;
}

bool Indicator::IsShown() const {
    const engine::Image* image = pointerImg.Get();
    return image && image->enabled();
}

void Indicator::OnCreate() {
    // Looked up once; a main camera that appears or changes later is not picked up.
    _camera = engine::Camera::main();
    _canvas = GetComponentInParent<engine::Canvas>();
    if (engine::Canvas* canvas = _canvas.Get())
        _canvasRect = canvas->GetComponent<engine::RectTransform>();
    if (!pointerRectTransform) pointerRectTransform = GetComponent<engine::RectTransform>();
    if (hideOnStart) Hide();
}

void Indicator::OnValidate() {
    if (!player) player = sceneObject().scene().FindComponent<PlayerHud>();
}

void Indicator::Show() {
    if (engine::Image* image = pointerImg.Get()) image->SetEnabled(true);
}

void Indicator::Hide() {
    if (engine::Image* image = pointerImg.Get()) image->SetEnabled(false);
}

// Goes from screen to canvas-local to world space, because the pointer is placed by world
// position. Depth is dropped, so z is 0; without a canvas rect the screen coordinates are used
// directly.
engine::Vector3 Indicator::CanvasPoint(engine::Vector3 screenPoint) const {
    engine::RectTransform* rect = _canvasRect.Get();
    if (!rect) return {screenPoint.x, screenPoint.y, 0.0f};
    engine::Vector2 local;
    rect->ScreenPointToLocalPoint({screenPoint.x, screenPoint.y}, local);
    const engine::Vector3 world = rect->transform().TransformPoint({local.x, local.y, 0.0f});
    return {world.x, world.y, 0.0f};
}

void Indicator::OnUpdate() {
    engine::Camera* camera = _camera.Get();
    engine::RectTransform* pointer = pointerRectTransform.Get();
    engine::Image* image = pointerImg.Get();
    // IsShown is true only when there is an image, which the sprite assignment at the end relies
    // on.
    if (!IsShown() || !camera || !pointer) return;
    const engine::Transform* from = FromTransform();
    // Without a player, the direction is taken from the world origin.
    const engine::Vector3 fromScreen =
        camera->WorldToScreenPoint(from ? from->position() : engine::Vector3{});
    const engine::Vector3 targetScreen = camera->WorldToScreenPoint(_targetPosition);
    const Placement placement =
        Place(targetScreen, fromScreen, static_cast<float>(engine::Screen::width()),
              static_cast<float>(engine::Screen::height()), borderSize);
    pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, placement.angle});
    pointer->transform().SetPosition(CanvasPoint(placement.screenPoint));
    const engine::Sprite* sprite = placement.onScreen ? onScreenSprite : offScreenSprite;
    // Assigned only when the target crosses between on and off screen or the configured sprite
    // changes, not on every update.
    if (image->sprite != sprite) image->sprite = sprite;
}
