/*
 * Moves a content rectangle within a viewport by dragging, inertia and set normalized positions.
 * These work on two boxes in the viewport's local space, which UpdateBounds measures and which
 * must be current before CalculateOffset reads them. Drag handlers place the content as pointer
 * events arrive. OnLateUpdate then applies inertia or samples the drag's velocity, compares boxes
 * and position with those kept by RememberState, and raises OnValueChanged if they differ, so a
 * position set from code is reported there, not at once.
 */
#include "engine/ui/ScrollRect.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Counts only grow, so no change can cancel another: an equal sum means no transform from this one
// to the root has changed.
std::uint64_t ChainChanges(const Transform& from) {
    std::uint64_t changes = 0;
    for (const Transform* t = &from; t; t = t->parent()) changes += t->changes();
    return changes;
}

}  // namespace

void ScrollRect::OnCreate() {
    if (!GetComponent<RectTransform>()) sceneObject().AddComponent<RectTransform>();
}

void ScrollRect::OnEnable() {
    // Starts from the present state, so movement made while disabled is not reported as a change.
    RememberState();
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vector2::zero();
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* view = viewport.Get()) return view;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* moved = content.Get();
    if (!view) return;
    view->SyncTransforms();
    const Rect viewLocal = view->rect();
    _viewBounds = {viewLocal.Min(), viewLocal.Max()};
    if (!moved) {
        _contentBounds = Box{};
        // The box was just emptied; a measurement left valid would match when the same content
        // returned, and the empty box would stay.
        _measuredKept = false;
        return;
    }
    moved->SyncTransforms();
    Measured now;
    now.view = view;
    now.content = moved;
    now.viewChain = ChainChanges(view->transform());
    now.contentChain = ChainChanges(moved->transform());
    now.viewRect = viewLocal;
    now.contentRect = moved->rect();
    now.contentPivot = moved->pivot();
    // memcmp would also read padding, whose bytes are unspecified, so a member added to Measured
    // must enter this sum too. Equal values with different bits, such as 0.0 and -0.0, only cost
    // another measuring.
    static_assert(sizeof(Measured) == 2 * sizeof(void*) + 2 * sizeof(std::uint64_t) +
                                          2 * sizeof(Rect) + sizeof(Vector2),
                  "compared bit for bit: no padding");
    if (_measuredKept && std::memcmp(&now, &_measured, sizeof now) == 0) return;
    _measured = now;
    _measuredKept = true;
    Vector3 corners[4];
    moved->GetWorldCorners(corners);
    Vector2 min{kInfinity, kInfinity};
    Vector2 max{-kInfinity, -kInfinity};
    for (const Vector3& corner : corners) {
        const Vector3 local = view->transform().InverseTransformPoint(corner);
        min = Vector2::Min(min, {local.x, local.y});
        max = Vector2::Max(max, {local.x, local.y});
    }
    // Content smaller than the viewport scrolls as if it were the viewport's size.
    for (int axis = 0; axis < 2; ++axis) {
        // The pivot shares out the excess: content 40 high in a viewport of 100 lacks 60, so pivot
        // 1 lowers min by 60 and keeps the top edge, while pivot 0.5 moves each edge by 30.
        const float excess = At(_viewBounds.size(), axis) - (At(max, axis) - At(min, axis));
        if (excess > 0.0f) {
            At(min, axis) -= excess * At(moved->pivot(), axis);
            At(max, axis) += excess * (1.0f - At(moved->pivot(), axis));
        }
    }
    _contentBounds = {min, max};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Vector2 min = _contentBounds.min + delta;
    const Vector2 max = _contentBounds.max + delta;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        // With the viewport at 0..100, content moved to 20..220 gets minOffset -20, and content at
        // -120..80 gets maxOffset 20. One branch is enough, because UpdateBounds makes the content
        // box at least as large as the viewport.
        const float minOffset = At(_viewBounds.min, axis) - At(min, axis);
        const float maxOffset = At(_viewBounds.max, axis) - At(max, axis);
        if (minOffset < -0.001f)
            At(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* moved = content.Get();
    if (!moved) return;
    if (!horizontal) position.x = moved->anchoredPosition().x;
    if (!vertical) position.y = moved->anchoredPosition().y;
    if (position != moved->anchoredPosition()) {
        moved->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::RememberState() {
    UpdateBounds();
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    if (RectTransform* moved = content.Get()) _prevPosition = moved->anchoredPosition();
}

void ScrollRect::OnLateUpdate() {
    RectTransform* moved = content.Get();
    if (!moved) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    // A non-zero offset is enough: content that no longer covers a resized viewport is pulled back
    // even at rest.
    if (!_dragging && (offset != Vector2::zero() || _velocity != Vector2::zero())) {
        Vector2 position = moved->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (inertia) {
                // The power of dt makes the decay independent of frame rate: two frames of 0.5 s
                // slow the content as much as one of 1 s. Decay alone only approaches zero, hence
                // the cut-off below.
                At(_velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(_velocity, axis)) < 1.0f) At(_velocity, axis) = 0.0f;
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The boxes still describe the current position, so the planned move goes in as delta.
            // Content at -5..195 in a viewport of 0..100, moved by 20, gets offset -15 and ends 5
            // further on.
            offset = CalculateOffset(position - moved->anchoredPosition());
            position += offset;
            // Content that met the clamp stops there.
            if (offset.x != 0.0f) _velocity.x = 0.0f;
            if (offset.y != 0.0f) _velocity.y = 0.0f;
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0.0f) {
        const Vector2 frameVelocity = (moved->anchoredPosition() - _prevPosition) / dt;
        // _prevPosition still holds the last late update's position, so this must come before
        // RememberState. The blend evens out jerky frames: at dt 0.02 the velocity takes on a
        // fifth of the difference.
        _velocity = Vector2::Lerp(_velocity, frameVelocity, dt * 10.0f);
    }
    if (_viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds ||
        moved->anchoredPosition() != _prevPosition) {
        // Remembered before raising, so a move made by a handler is reported in the next late
        // update.
        RememberState();
        OnValueChanged.Raise(normalizedPosition());
    }
}

float ScrollRect::NormalizedOnAxis(int axis) {
    UpdateBounds();
    const float contentSize = At(_contentBounds.size(), axis);
    const float viewSize = At(_viewBounds.size(), axis);
    const float viewMin = At(_viewBounds.min, axis);
    const float contentMin = At(_contentBounds.min, axis);
    if (contentSize <= viewSize || std::fabs(contentSize - viewSize) < 1e-4f)
        return viewMin > contentMin ? 1.0f : 0.0f;
    // Content at -50..250 in a viewport of 0..100 gives 50 / 200 = 0.25. The result is not
    // clamped, so content pulled past an edge reads below 0 or above 1.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* moved = content.Get();
    if (!moved) return;
    UpdateBounds();
    const float hidden = At(_contentBounds.size(), axis) - At(_viewBounds.size(), axis);
    // Inverts NormalizedOnAxis: 0.25 with 200 hidden puts the content's min 50 below the
    // viewport's. The position is then set directly, so even an axis closed to dragging can be
    // placed.
    const float contentMinTarget = At(_viewBounds.min, axis) - value * hidden;
    Vector2 position = moved->anchoredPosition();
    const float target = At(position, axis) + contentMinTarget - At(_contentBounds.min, axis);
    if (std::fabs(At(position, axis) - target) > 0.01f) {
        At(position, axis) = target;
        moved->SetAnchoredPosition(position);
        At(_velocity, axis) = 0.0f;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedOnAxis(position.x, 0);
    SetNormalizedOnAxis(position.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedOnAxis(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedOnAxis(position, 0);
}

float ScrollRect::verticalNormalizedPosition() {
    return NormalizedOnAxis(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedOnAxis(position, 1);
}

void ScrollRect::OnPressBeforeDrag(PointerEventData& data) {
    (void)data;
    _velocity = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = viewRect();
    RectTransform* moved = content.Get();
    if (!view || !moved) return;
    UpdateBounds();
    // From where the press began, so the content stays under the finger from the first pixel.
    if (!view->ScreenPointToLocalPoint(data.pressPosition, _pointerStartLocal)) return;
    _contentStartPosition = moved->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = viewRect();
    RectTransform* moved = content.Get();
    if (!_dragging || !view || !moved) return;
    Vector2 local;
    if (!view->ScreenPointToLocalPoint(data.position, local)) return;
    UpdateBounds();
    // Taken from the drag's start rather than summed per event, so after a clamped stretch the
    // content meets the pointer again without drift.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    position += CalculateOffset(position - moved->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    (void)data;
    // The velocity is kept, so with inertia the next late update glides on from it.
    _dragging = false;
}

}  // namespace engine
