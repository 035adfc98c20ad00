/*
 * Turns whole finger gestures into a script of steps and feeds it to engine::Input one step per
 * BeforeFrame call, so a gesture spans several frames. Tap, Drag and DragAndHold only write the
 * script, and they refuse while a gesture is still playing or a finger is held. After DragAndHold
 * the finger stays down until Release or Cancel, and MoveHeld can shift it meanwhile. The
 * screen_targets functions work out the screen points to aim at.
 */
#include "app/TouchDriver.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

// Clears the script and counts a new gesture. A refused call changes nothing, so the running
// script plays on.
bool TouchDriver::Begin() {
    if (Busy()) return false;
    _count = 0;
    _next = 0;
    ++_gesturesPlayed;
    return true;
}

void TouchDriver::Push(Kind kind, engine::Vector2 point) {
    // A step past kMaxSteps is dropped, so a script must fit the buffer for its final release to
    // be kept.
    if (_count < kMaxSteps) _steps[static_cast<std::size_t>(_count++)] = {kind, point};
}

bool TouchDriver::Tap(engine::Vector2 point) {
    // Holding is tested first because Begin already resets the script and raises the gesture
    // count.
    if (Holding() || !Begin()) return false;
    Push(Kind::Press, point);
    // Starts at 1 because the press takes a frame itself: a hold of 3 gives press, wait, wait,
    // release.
    for (int i = 1; i < kTapHoldFrames; ++i) Push(Kind::Wait, point);
    Push(Kind::Release, point);
    return true;
}

void TouchDriver::PushDrag(engine::Vector2 from, engine::Vector2 to, int holdFrames,
                           int moveFrames) {
    Push(Kind::Press, from);
    for (int i = 0; i < holdFrames; ++i) Push(Kind::Wait, from);
    for (int i = 1; i <= moveFrames; ++i) {
        // Starting at i = 1 skips the point already pressed and ends on `to`: 4 frames give t =
        // 0.25, 0.5, 0.75 and 1.
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        Push(Kind::Move, from + (to - from) * t);
    }
}

bool TouchDriver::Drag(engine::Vector2 from, engine::Vector2 to, int holdFrames, int moveFrames,
                       int settleFrames) {
    // Room for the press and the release; the script is clamped to the buffer.
    holdFrames = std::clamp(holdFrames, 0, kMaxSteps / 4);
    // At least one move, so the finger travels to `to` before it lifts there.
    moveFrames = std::clamp(moveFrames, 1, kMaxSteps / 4);
    settleFrames = std::clamp(settleFrames, 0, kMaxSteps / 4);
    if (Holding() || !Begin()) return false;
    PushDrag(from, to, holdFrames, moveFrames);
    for (int i = 0; i < settleFrames; ++i) Push(Kind::Wait, to);
    Push(Kind::Release, to);
    return true;
}

bool TouchDriver::DragAndHold(engine::Vector2 from, engine::Vector2 to, int holdFrames,
                              int moveFrames) {
    holdFrames = std::clamp(holdFrames, 0, kMaxSteps / 4);
    moveFrames = std::clamp(moveFrames, 1, kMaxSteps / 4);
    if (Holding() || !Begin()) return false;
    PushDrag(from, to, holdFrames, moveFrames);
    // No release is scripted; this is where Release will lift the finger.
    _holdAt = to;
    return true;
}

// Skips Begin, so a held drag and its release count as one gesture. The finger lifts at the next
// BeforeFrame.
void TouchDriver::Release() {
    if (!Holding()) return;
    _count = 0;
    _next = 0;
    Push(Kind::Release, _holdAt);
}

bool TouchDriver::MoveHeld(engine::Vector2 to) {
    if (!Holding()) return false;
    _count = 0;
    _next = 0;
    Push(Kind::Move, to);
    // Keeps a later Release at the new point instead of the drag's old end.
    _holdAt = to;
    return true;
}

void TouchDriver::BeforeFrame() {
    if (!Busy()) return;
    const Step& step = _steps[static_cast<std::size_t>(_next++)];
    switch (step.kind) {
        case Kind::Press:
            engine::Input::PressPointer(kFingerId, step.point);
            _down = true;
            break;
        case Kind::Move:
            engine::Input::MovePointer(kFingerId, step.point);
            break;
        // Sends nothing; the step just lets a frame pass with the pointer as it was.
        case Kind::Wait:
            break;
        case Kind::Release:
            engine::Input::ReleasePointer(kFingerId, step.point);
            _down = false;
            break;
    }
}

void TouchDriver::Cancel() {
    // Lifts at once instead of through the script, whose remaining steps are dropped.
    if (_down) engine::Input::ReleasePointer(kFingerId);
    _down = false;
    _count = 0;
    _next = 0;
}

namespace screen_targets {

engine::Vector2 CentreOf(engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal, so their midpoint is the centre even for a rotated rect.
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return engine::RectTransform::WorldToScreenPoint(centre);
}

std::optional<engine::Vector2> WorldToScreen(const engine::Camera& camera, engine::Vector3 world) {
    const engine::Vector3 screen = camera.WorldToScreenPoint(world);
    // Without positive depth the point is not in front of the camera, so its x and y are no use as
    // a target.
    if (screen.z <= 0.0f) return std::nullopt;
    return engine::Vector2{screen.x, screen.y};
}

bool OnScreen(engine::Vector2 point) {
    // The far edges are exclusive: at width 1080, x = 1079.5 is on screen and 1080 is not.
    return point.x >= 0.0f && point.y >= 0.0f &&
           point.x < static_cast<float>(engine::Screen::width()) &&
           point.y < static_cast<float>(engine::Screen::height());
}

std::optional<engine::Vector2> TapPointOf(engine::Button& button) {
    if (!button.IsUsable()) return std::nullopt;
    auto* rect = button.GetComponent<engine::RectTransform>();
    engine::EventSystem* events = engine::EventSystem::current();
    if (!rect || !events) return std::nullopt;
    const engine::Vector2 point = CentreOf(*rect);
    if (!OnScreen(point)) return std::nullopt;
    // Only the front-most hit takes the press; a panel over the button would swallow it.
    static thread_local std::vector<engine::RaycastResult> hits;
    events->RaycastAll(point, hits);
    if (hits.empty() || !hits.front().sceneObject) return std::nullopt;
    const engine::Transform& hit = hits.front().sceneObject->transform();
    const engine::Transform& own = button.transform();
    // A hit on something nested in the button, such as a label, counts as the button.
    if (&hit != &own && !hit.IsChildOf(own)) return std::nullopt;
    return point;
}

}  // namespace screen_targets
