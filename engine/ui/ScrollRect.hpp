#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine {

class RectTransform;

// A scroll view: `content` (a child of the viewport) moves inside `viewport` (the scroll view's
// own rectangle when unset) when dragged, on the enabled axes, following the pointer from where
// the press began.
//
// Normalized positions run from 0 (content's left or bottom edge at the viewport's) to 1 (its
// right or top edge at the viewport's); content smaller than the viewport counts as the
// viewport's size, placed by its pivot. Clamped movement keeps the content covering the viewport
// (while dragged and after); unrestricted movement does not. After a drag, with inertia, the
// content goes on at the release velocity, which decays by decelerationRate per second; it stops
// below 1 unit per second or when it meets the clamp. Scrolling runs on unscaled time in the late
// update; OnValueChanged carries the normalized position after any frame in which the content or
// the viewport moved or changed size.
class ScrollRect : public Component,
                   public PressBeforeDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Event<Vector2> OnValueChanged;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    // Content units per second.
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = Vector2::zero(); }
    bool isDragging() const { return _dragging; }

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float position);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float position);

    void OnPressBeforeDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    struct Box {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };

    RectTransform* viewRect() const;
    // Viewport and content boxes in the viewport's local space.
    void UpdateBounds();
    // How far the content must move (after moving by delta) to cover the viewport.
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedOnAxis(int axis);
    void SetNormalizedOnAxis(float value, int axis);
    void SetContentAnchoredPosition(Vector2 position);
    void RememberState();

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    Box _viewBounds;
    Box _contentBounds;
    // What the content's box was measured from: while both rectangles, their sizes and pivots and
    // every transform from either up to the top are as they were (the sums of change counts only
    // grow), the box is the same, bit for bit.
    struct Measured {
        const RectTransform* view = nullptr;
        const RectTransform* content = nullptr;
        std::uint64_t viewChain = 0;
        std::uint64_t contentChain = 0;
        Rect viewRect;
        Rect contentRect;
        Vector2 contentPivot;
    };
    Measured _measured;
    bool _measuredKept = false;
    Box _prevViewBounds;
    Box _prevContentBounds;
    Vector2 _prevPosition;
};

}  // namespace engine
