#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/LayoutSetting.hpp"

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
//
// The fields are written through setters so that the passes hear of every change: a write, a
// move of the transform, a new parent or the object coming back marks the rectangle changed and
// every rectangle above it as having a change below, and the passes walk only marked stretches.
class RectTransform : public Component, private TransformMoveWatcher {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;
    ~RectTransform() override;

    // References to the fields themselves (a tween may key on a field's address).
    const Vector2& anchorMin() const { return _anchorMin; }
    const Vector2& anchorMax() const { return _anchorMax; }
    const Vector2& pivot() const { return _pivot; }
    const Vector2& anchoredPosition() const { return _anchoredPosition; }
    const Vector2& sizeDelta() const { return _sizeDelta; }
    // Each writes the field alone; the transform follows at the next reconcile.
    void SetAnchorMin(Vector2 value) { WriteLayoutInput(_anchorMin, value); }
    void SetAnchorMax(Vector2 value) { WriteLayoutInput(_anchorMax, value); }
    void SetAnchors(Vector2 value) {
        SetAnchorMin(value);
        SetAnchorMax(value);
    }
    void SetPivot(Vector2 value) { WriteLayoutInput(_pivot, value); }
    void SetSizeDelta(Vector2 value) { WriteLayoutInput(_sizeDelta, value); }
    void SetAnchoredPositionField(Vector2 value) { Write(_anchoredPosition, value); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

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

    // Marks this rectangle changed and every one above it as having a change below.
    void NoteChanged();

    // Whether a layout may read this rectangle or what is on its object: a layout sits on its
    // object or below it (it reads the sizes above it), or on its parent's object (a group reads
    // its children); see UISystem::layoutRound(). Its anchors, pivot and size delta, and it or
    // its object's image turning on or off, count as layout changes only then.
    bool LayoutsMayRead() const;

private:
    friend class Canvas;
    friend class UISystem;

    void Write(Vector2& field, Vector2 value) {
        if (field == value) return;
        field = value;
        NoteChanged();
    }
    // The anchors, pivot and size delta are what layouts read of a rectangle; the anchored
    // position is not (layouts write it).
    void WriteLayoutInput(Vector2& field, Vector2 value) {
        if (field == value) return;
        if (LayoutsMayRead()) LayoutChanges::Note();
        Write(field, value);
    }
    void OnTransformMoved() override { NoteChanged(); }
    void WatchTransform();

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

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};

    Canvas* _canvasHere = nullptr;
    SyncedState _last;
    bool _synced = false;
    // Change marks for the passes. `_changed`: a field, the transform, the parent or the
    // object's state changed since the last sync. `_changedBelow`: a rectangle below is marked,
    // and `_reshaped`: this one's size or pivot changed, since the pass last went below it.
    bool _changed = true;
    bool _changedBelow = false;
    bool _reshaped = false;
    // Set while this rectangle's sync writes its own transform or fields.
    bool _syncing = false;
    bool _watchingTransform = false;
    // The round of the user interface's order that holds this rectangle (see UISystem).
    std::uint64_t _orderRound = 0;
    // The rounds of the layouts' order that found a layout on this object or below it, and on
    // this object.
    std::uint64_t _layoutRound = 0;
    std::uint64_t _layoutHereRound = 0;
    static inline std::uint64_t _syncCount = 0;
};

}  // namespace engine
