#include "engine/ui/RectTransform.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Syncs every rectangle above this one from the top down, then this one, each handing its size
// to the next, so that no size up the chain is worked out twice; returns this one's size.
Vector2 SyncDown(RectTransform& rect) {
    RectTransform* parent = rect.parentRect();
    const Vector2 parentSize = parent ? SyncDown(*parent) : Vector2::zero();
    return rect.SyncTransformWithin(parent, parentSize);
}

// The size of `rect` from one walk up the rectangles above it, each level telling the one below
// whether a canvas sits at or above it (so a canvas knows it is the root without a walk of its
// own); `canvasAtOrAbove` says the same of `rect`.
Vector2 SizeFromAbove(const RectTransform& rect, bool& canvasAtOrAbove) {
    const RectTransform* parent = rect.parentRect();
    bool above = false;
    Vector2 parentSize = Vector2::zero();
    if (parent)
        parentSize = SizeFromAbove(*parent, above);
    else if (const SceneObject* up = rect.sceneObject().parentObject())
        above = Canvas::Of(*up) != nullptr;
    Canvas* here = rect.GetComponent<Canvas>();
    canvasAtOrAbove = above || here;
    // A root canvas covers the screen.
    if (here && !above) return here->rootSize();
    return Vector2::Scale(parentSize, rect.anchorMax - rect.anchorMin) + rect.sizeDelta;
}

}  // namespace

void RectTransform::OnEnable() {
    SyncTransforms();
}

Canvas* RectTransform::DrivingCanvas() const {
    Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* parent = sceneObject().parentObject();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
    bool canvasAtOrAbove = false;
    return SizeFromAbove(*this, canvasAtOrAbove);
}

Vector2 RectTransform::SizeWithin(const Canvas* canvas, Vector2 parentSize) const {
    if (canvas) return canvas->rootSize();
    return Vector2::Scale(parentSize, anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return Rect(-Vector2::Scale(pivot, s), s);
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    return AnchorReferenceWithin(parent, parent ? parent->size() : Vector2::zero());
}

Vector2 RectTransform::AnchorReferenceWithin(const RectTransform* parent,
                                             Vector2 parentSize) const {
    if (!parent) return Vector2::zero();
    const Rect r(-Vector2::Scale(parent->pivot, parentSize), parentSize);
    const Vector2 anchor = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return r.Min() + Vector2::Scale(r.Size(), anchor);
}

void RectTransform::SyncTransform() {
    const RectTransform* parent = parentRect();
    SyncTransformWithin(parent, parent ? parent->size() : Vector2::zero());
}

Vector2 RectTransform::SyncTransformWithin(const RectTransform* parent, Vector2 parentSize) {
    return SyncTransformWithin(parent, parentSize, DrivingCanvas());
}

bool RectTransform::Unchanged(const RectTransform* parent, Vector2 parentSize,
                              const Canvas* driving) const {
    if (!_synced || parent != _last.parent || driving != _last.driving) return false;
    if (parent && (parentSize != _last.parentSize || parent->pivot != _last.parentPivot))
        return false;
    const Vector3 local = transform().localPosition();
    return anchoredPosition == _last.anchoredPosition && sizeDelta == _last.sizeDelta &&
           anchorMin == _last.anchorMin && anchorMax == _last.anchorMax && pivot == _last.pivot &&
           local.x == _last.local.x && local.y == _last.local.y;
}

Vector2 RectTransform::SyncTransformWithin(const RectTransform* parent, Vector2 parentSize,
                                           Canvas* canvas) {
    // A root canvas places its transform itself; the fields follow it.
    if (canvas) canvas->PlaceAsRoot();
    if (Unchanged(parent, parentSize, canvas)) return _last.size;
    ++_syncCount;
    const Vector2 reference = AnchorReferenceWithin(parent, parentSize);
    bool writeTransform = false;
    Vector3 local = transform().localPosition();
    const Vector2 localXY{local.x, local.y};
    if (canvas) {
        anchoredPosition = localXY - reference;
    } else if (!_synced) {
        // Content sets either the fields or a position (a spawn at a world point).
        writeTransform = anchoredPosition != Vector2::zero() || localXY == Vector2::zero();
        if (!writeTransform) anchoredPosition = localXY - reference;
    } else if (anchoredPosition != _last.anchoredPosition) {
        writeTransform = true;
    } else if (localXY != _last.local) {
        anchoredPosition = localXY - reference;
    } else if (reference != _last.reference) {
        writeTransform = true;
    }
    if (writeTransform) {
        const Vector2 target = reference + anchoredPosition;
        local.x = target.x;
        local.y = target.y;
        transform().SetLocalPosition(local);
    }
    _last.anchorMin = anchorMin;
    _last.anchorMax = anchorMax;
    _last.pivot = pivot;
    _last.anchoredPosition = anchoredPosition;
    _last.sizeDelta = sizeDelta;
    _last.local = {local.x, local.y};
    _last.parent = parent;
    _last.driving = canvas;
    _last.parentSize = parent ? parentSize : Vector2::zero();
    _last.parentPivot = parent ? parent->pivot : Vector2::zero();
    _last.reference = reference;
    _last.size = SizeWithin(canvas, _last.parentSize);
    _synced = true;
    return _last.size;
}

void RectTransform::SyncTransforms() {
    SyncDown(*this);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition = position;
    SyncTransforms();
}

void RectTransform::SetSizeOnAxis(Axis axis, float value) {
    const int a = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2::zero();
    At(sizeDelta, a) = value - At(parentSize, a) * (At(anchorMax, a) - At(anchorMin, a));
}

void RectTransform::PinToParentEdge(Edge edge, float inset, float value) {
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    At(anchorMin, a) = anchor;
    At(anchorMax, a) = anchor;
    At(sizeDelta, a) = value;
    At(anchoredPosition, a) =
        end ? -inset - value * (1.0f - At(pivot, a)) : inset + value * At(pivot, a);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = Vector3(r.XMin(), r.YMin(), 0.0f);
    corners[1] = Vector3(r.XMin(), r.YMax(), 0.0f);
    corners[2] = Vector3(r.XMax(), r.YMax(), 0.0f);
    corners[3] = Vector3(r.XMax(), r.YMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
    SyncTransforms();
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = transform().TransformPoint(corners[i]);
}

bool RectTransform::ScreenPointToWorldPoint(Vector2 screenPoint, Vector3& worldPoint) {
    SyncTransforms();
    const Vector3 normal = transform().forward();
    // The view looks along +z from the screen plane.
    const float facing = normal.z;
    if (std::fabs(facing) < 1e-6f) return false;
    const Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
    const float t = Vector3::Dot(normal, transform().position() - origin) / facing;
    worldPoint = Vector3(screenPoint.x, screenPoint.y, t);
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPoint(screenPoint, world)) return false;
    const Vector3 local = transform().InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

}  // namespace engine
