#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Canvas;

// The layout rectangle of a user-interface object, beside its transform: anchors, pivot, size
// and the position relative to the anchors. State only; nothing is laid out on screen.
//
// The rectangle's size is the parent rectangle's size times (anchorMax - anchorMin) plus
// sizeDelta; its pivot sits at anchoredPosition from the anchor reference point (the point
// between the anchors, placed by the pivot). A root canvas drives its own rectangle to cover the
// screen (see Canvas).
//
// The fields and the transform's local x and y describe the same place and are reconciled when
// the rectangle is asked for geometry (corners, screen points, hit tests, layouts) and at the
// user-interface passes of each frame (input and end of frame): a field written since the last
// reconcile moves the transform; otherwise a transform moved since (a tween, a new parent)
// moves anchoredPosition; otherwise a change of the parent's rectangle moves the transform.
// SetAnchoredPosition does both at once.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    void OnEnable() override;

    // The rectangle in its own local space, the pivot at the origin.
    Rect rect() const;
    Vector2 size() const;
    // The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;

    void SetAnchoredPosition(Vector2 position);
    // Keeps the anchors and sets sizeDelta so that the rectangle has that size on the axis.
    void SetSizeOnAxis(Axis axis, float size);
    // Anchors the axis to one edge of the parent, `inset` from it, with that size.
    void PinToParentEdge(Edge edge, float inset, float size);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    // In world space, which for a screen-space canvas is screen pixels.
    void GetWorldCorners(Vector3 corners[4]);

    // Screen points meet user-interface planes along the view axis (+z): screen-space canvases,
    // overlay or camera, map screen pixels onto their plane one to one (see Canvas). False when
    // the rectangle's plane is edge-on.
    bool ScreenPointToWorldPoint(Vector2 screenPoint, Vector3& worldPoint);
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint);
    // Half open like Rect::Contains: the upper and right edges are outside.
    bool ContainsScreenPoint(Vector2 screenPoint);
    // World point to screen pixels (its x and y for screen-space canvases).
    static Vector2 WorldToScreenPoint(Vector3 worldPoint) { return {worldPoint.x, worldPoint.y}; }

    // Reconciles this rectangle and every one above it with their transforms.
    void SyncTransforms();
    // This one alone; the ones above must be reconciled already.
    void SyncTransform();
    // The same when the parent's rectangle (null when the parent has none) and its size are
    // known; returns this one's size, so a pass down a hierarchy never walks back up it.
    Vector2 SyncTransformWithin(const RectTransform* parent, Vector2 parentSize);
    // The same when the canvas that drives this rectangle (a root canvas on its object) is known
    // as well, or known to be none.
    Vector2 SyncTransformWithin(const RectTransform* parent, Vector2 parentSize, Canvas* driving);

    // Syncs that had something to reconcile, counted over the whole program: a sync that finds
    // the rectangle as it left it does no work and is not counted.
    static std::uint64_t syncCount() { return _syncCount; }

    // The canvas on this object once it was created, until it is destroyed; null otherwise.
    Canvas* canvasHere() const { return _canvasHere; }

private:
    friend class Canvas;

    // The canvas that drives this rectangle (a root canvas on the same object), or null.
    Canvas* DrivingCanvas() const;
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceWithin(const RectTransform* parent, Vector2 parentSize) const;
    // The size under that driving canvas (or none) and a parent of that size.
    Vector2 SizeWithin(const Canvas* canvas, Vector2 parentSize) const;

    // What the last sync saw and left. While the fields, the transform's local x and y, the
    // parent and the parent's size and pivot and the driving canvas are all as they were then,
    // the rectangle and its transform still agree and a sync has nothing to do.
    struct SyncedState {
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchoredPosition;
        Vector2 sizeDelta;
        Vector2 local;
        const RectTransform* parent = nullptr;
        const Canvas* driving = nullptr;
        Vector2 parentSize;
        Vector2 parentPivot;
        Vector2 reference;
        Vector2 size;
    };
    bool Unchanged(const RectTransform* parent, Vector2 parentSize, const Canvas* driving) const;

    Canvas* _canvasHere = nullptr;
    SyncedState _last;
    bool _synced = false;
    static inline std::uint64_t _syncCount = 0;
};

}  // namespace engine
