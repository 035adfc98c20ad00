/*
 * Pops a tooltip box in above an anchor, keeps it inside the canvas and shrinks it away again.
 * SetupToolTip places the root at once and scales it up; on completion it places the root a second
 * time and turns tap detection on, after which OnUpdate hides it on a tap outside the box.
 * HideToolTip scales the root down and deactivates it at the end. _tipHidden and _detectNextTap
 * change only when a scale tween completes, not when a show or hide is requested.
 */
#include "framework/views/TooltipBehavior.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/tween/Tween.hpp"

void TooltipBehavior::OnCreate() {
    _raycaster = GetComponentInParent<engine::GraphicRaycaster>(true);
    if (!_raycaster)
        engine::Log::Warning("TooltipBehavior on '" + name() +
                             "' is under no raycaster; taps cannot tell its box apart.");
    HideTooltipImmediate();
}

void TooltipBehavior::OnUpdate() {
    // While a hidden tooltip pops in, _detectNextTap is still false, so the press that opened it
    // does not close it.
    if (!_hideOnAnyTap || !_detectNextTap || _tipHidden) return;
    if (!engine::Input::GetPointerDown()) return;
    if (IsRectTapped()) return;
    HideToolTip();
}

void TooltipBehavior::SetupToolTip(engine::RectTransform* anchor) {
    engine::RectTransform* root = tooltipParentRect.Get();
    if (!root) {
        engine::Log::Error("TooltipBehavior on '" + name() + "' has no root to show.");
        return;
    }
    root->sceneObject().SetActive(true);
    root->transform().SetLocalScale(engine::Vector3::zero());
    UpdateRect(anchor, true);
    // Ends a scale or move still running on the root; this has to come before the new Scale, or it
    // would end that too.
    engine::Tween::KillOn(&root->transform());
    engine::Ref<TooltipBehavior> self(this);
    engine::Ref<engine::RectTransform> anchorRef(anchor);
    engine::Tween::Scale(root->transform(), 1.0f, kPopDuration)
        .SetUnscaled(true)
        .OnComplete([self, anchorRef] {
            TooltipBehavior* tip = self.Get();
            if (!tip) return;
            // The anchor may have gone during the pop-in; the box then stays where it is.
            if (engine::RectTransform* a = anchorRef.Get()) tip->UpdateRect(a, false);
            tip->OnShowed.Raise();
            tip->_tipHidden = false;
            tip->_detectNextTap = true;
        });
}

void TooltipBehavior::HideToolTip() {
    engine::RectTransform* root = tooltipParentRect.Get();
    if (!root) return;
    engine::Tween::KillOn(&root->transform());
    OnHidden.Raise();
    engine::Ref<TooltipBehavior> self(this);
    engine::Ref<engine::RectTransform> rootRef(root);
    engine::Tween::Scale(root->transform(), 0.0f, kPopDuration)
        .SetUnscaled(true)
        .OnComplete([self, rootRef] {
            if (TooltipBehavior* tip = self.Get()) {
                tip->_tipHidden = true;
                tip->_detectNextTap = false;
            }
            if (engine::RectTransform* r = rootRef.Get()) r->sceneObject().SetActive(false);
        });
}

void TooltipBehavior::HideTooltipImmediate() {
    if (engine::RectTransform* root = tooltipParentRect.Get())
        root->transform().SetLocalScale(engine::Vector3::zero());
    OnHidden.Raise();
}

bool TooltipBehavior::IsRectTapped() {
    engine::GraphicRaycaster* raycaster = _raycaster.Get();
    engine::RectTransform* holder = tooltipHolderRect.Get();
    // With no raycaster or box a tap counts as outside, so it closes the tooltip.
    if (!raycaster || !holder) return false;
    _hits.clear();
    raycaster->Raycast(engine::Input::pointerPosition(), _hits);
    // Hits are matched against the box's own object, so the box itself has to receive raycasts; a
    // hit on a child does not count.
    const engine::SceneObject* box = &holder->sceneObject();
    return std::any_of(_hits.begin(), _hits.end(), [box](const engine::RaycastResult& hit) {
        return hit.sceneObject.Get() == box;
    });
}

namespace {
float HalfHeight(engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Measured along the edge from corner 0 to corner 1, so a rotated rectangle keeps its height,
    // which a difference in y would not.
    return engine::Vector3::Distance(corners[0], corners[1]) * 0.5f;
}
}  // namespace

void TooltipBehavior::UpdateRect(engine::RectTransform* anchor, bool positionInstantly) {
    engine::RectTransform* root = tooltipParentRect.Get();
    engine::RectTransform* holder = tooltipHolderRect.Get();
    if (!anchor || !root || !holder) {
        engine::Log::Error("TooltipBehavior on '" + name() +
                           "' cannot be placed: its anchor, root or box is missing.");
        return;
    }
    // Lift from the anchor's centre to the box's: for an anchor 40 high, a box 60 high and padding
    // 1 it is 20 + 30 + 1 = 51. World corners include scale, so a box under a root still at scale
    // zero adds 0 and gives 21; the second placement, after the pop-in, uses the full size.
    const float rise = HalfHeight(*anchor) + HalfHeight(*holder) + extraPadding;
    // Corners reconcile the rectangles with their transforms, so the position is current.
    engine::Vector3 target = anchor->transform().position();
    target.y += rise;
    if (engine::Canvas* canvas = EnclosingCanvas())
        target = ClampToScreenBounds(target, *holder, *canvas);
    if (positionInstantly)
        root->transform().SetPosition(target);
    else
        engine::Tween::Move(root->transform(), target, kPopDuration).SetUnscaled(true);
}

engine::Vector3 TooltipBehavior::ClampToScreenBounds(engine::Vector3 position,
                                                     engine::RectTransform& rect,
                                                     engine::Canvas& canvas) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const float halfWidth = (corners[2].x - corners[0].x) * 0.5f;
    const float halfHeight = (corners[2].y - corners[0].y) * 0.5f;
    engine::Vector3 bounds[4];
    canvas.GetComponent<engine::RectTransform>()->GetWorldCorners(bounds);
    // Limits for the box's centre: on a canvas from 0 to 1000, a box 200 wide may sit between 100
    // and 900, so x = 950 becomes 900.
    const float minX = bounds[0].x + halfWidth;
    const float maxX = bounds[2].x - halfWidth;
    const float minY = bounds[0].y + halfHeight;
    const float maxY = bounds[2].y - halfHeight;
    // The lower bound wins when the box is wider or taller than the canvas.
    if (position.x < minX)
        position.x = minX;
    else if (position.x > maxX)
        position.x = maxX;
    if (position.y < minY)
        position.y = minY;
    else if (position.y > maxY)
        position.y = maxY;
    return position;
}

engine::Canvas* TooltipBehavior::EnclosingCanvas() const {
    if (engine::GraphicRaycaster* raycaster = _raycaster.Get())
        if (engine::Canvas* canvas = raycaster->canvas()) return canvas;
    // Covers a tooltip with no raycaster above it, or one whose raycaster has no canvas.
    return engine::Canvas::Of(sceneObject());
}
