/*
 * Works out the sizes of user-interface rectangles from their anchors and parents, and keeps each
 * one's fields in agreement with its transform's local x and y. Both jobs climb to the topmost
 * rectangle and come back down, so a parent is settled before its child reads it. Each sync
 * remembers what it saw and left; comparing with that tells which side was written since, or that
 * nothing was. Writes and moves leave marks here and upwards for the passes, while world and
 * screen queries sync the chain first.
 */
#include "engine/ui/RectTransform.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UISystem.hpp"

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
    // The chain of rectangles can end below plain objects, and a canvas may still sit among those,
    // so the topmost rectangle searches for one itself.
    if (parent)
        parentSize = SizeFromAbove(*parent, above);
    else if (const SceneObject* up = rect.sceneObject().parentObject())
        above = Canvas::Of(*up) != nullptr;
    Canvas* here = rect.canvasHere();
    canvasAtOrAbove = above || here;
    // A root canvas covers the screen.
    if (here && !above) return here->SizeAsRoot();
    // A parent 800 wide, anchors from 0.25 to 0.75 and a size delta of -20 give 800 * 0.5 - 20 =
    // 380. Without a parent rectangle the size delta is the whole size.
    return Vector2::Scale(parentSize, rect.anchorMax() - rect.anchorMin()) + rect.sizeDelta();
}

// Where a screen point meets the plane of `transform` along the view axis (+z from the screen);
// false when the plane is edge-on.
bool PointOnPlane(const Transform& transform, Vector2 screenPoint, Vector3& worldPoint) {
    const Vector3 normal = transform.forward();
    const float facing = normal.z;
    if (std::fabs(facing) < 1e-6f) return false;
    const Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
    // Finds the depth at which (x, y, t) lies on the plane. For a plane facing straight along z
    // with its transform at z = 5, that is 5 wherever the point is. The test above keeps the
    // divisor away from zero.
    const float t = Vector3::Dot(normal, transform.position() - origin) / facing;
    worldPoint = Vector3(screenPoint.x, screenPoint.y, t);
    return true;
}

}  // namespace

RectTransform::~RectTransform() {
    // The transform holds a bare pointer to its watcher, so it must not outlive this object; a
    // watcher set by someone else is left in place. After OnDestroy the flag is off and the
    // transform is not touched again.
    if (_watchingTransform && transform().moveWatcher() == this)
        transform().SetMoveWatcher(nullptr);
    // The user interface's order holds this rectangle: it must be made again.
    if (_orderRound == UISystem::orderRound()) SceneObject::NoteWatchedChange();
}

void RectTransform::OnCreate() {
    LayoutChanges::Note();
    WatchTransform();
}

void RectTransform::OnEnable() {
    // A layout above places it again.
    if (LayoutsMayRead()) LayoutChanges::Note();
    // Back from inactive: the passes passed it over meanwhile.
    NoteChanged();
    // This clears the rectangle's own mark, but those above keep their mark of a change below for
    // the next pass.
    SyncTransforms();
}

void RectTransform::OnDisable() {
    if (LayoutsMayRead()) LayoutChanges::Note();
}

bool RectTransform::LayoutsMayRead() const {
    // A stamp counts only while it equals the current round, so old answers lapse by themselves
    // when the round moves on.
    const std::uint64_t round = UISystem::layoutRound();
    if (_layoutRound == round) return true;
    const RectTransform* parent = parentRect();
    return parent && parent->_layoutHereRound == round;
}

void RectTransform::OnDestroy() {
    LayoutChanges::Note();
    if (_watchingTransform && transform().moveWatcher() == this)
        transform().SetMoveWatcher(nullptr);
    _watchingTransform = false;
    if (_orderRound == UISystem::orderRound()) SceneObject::NoteWatchedChange();
}

void RectTransform::WatchTransform() {
    // Reached from creation and from every sync, whichever comes first; the flag makes the later
    // calls free.
    if (_watchingTransform) return;
    _watchingTransform = true;
    transform().SetMoveWatcher(this);
}

void RectTransform::NoteChanged() {
    // A sync's own write to the transform may come back here through OnTransformMoved. Noting it
    // would leave the rectangle marked by its own reconcile.
    if (_syncing) return;
    _changed = true;
    // Walks objects rather than parentRect, so that rectangles above a plain object in between are
    // marked too.
    for (const SceneObject* up = sceneObject().parentObject(); up; up = up->parentObject())
        if (RectTransform* above = up->GetComponent<RectTransform>()) above->_changedBelow = true;
}

Canvas* RectTransform::DrivingCanvas() const {
    Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* parent = sceneObject().parentObject();
    // Looks at the direct parent only: a plain object in between ends the chain, and the rectangle
    // then counts as having no parent.
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
    bool canvasAtOrAbove = false;
    // Worked out from the current fields, not from the last sync, so it also holds between a write
    // and the next reconcile. The price is a walk up the chain at each call.
    return SizeFromAbove(*this, canvasAtOrAbove);
}

Vector2 RectTransform::SizeWithin(const Canvas* canvas, Vector2 parentSize) const {
    if (canvas) return canvas->SizeAsRoot();
    return Vector2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return Rect(-Vector2::Scale(_pivot, s), s);
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    return AnchorReferenceWithin(parent, parent ? parent->size() : Vector2::zero());
}

Vector2 RectTransform::AnchorReferenceWithin(const RectTransform* parent,
                                             Vector2 parentSize) const {
    if (!parent) return Vector2::zero();
    const Rect r(-Vector2::Scale(parent->_pivot, parentSize), parentSize);
    // The result is in the parent's local space, where the parent's pivot is the origin, so it can
    // be compared with a local position. A parent 400 wide with pivot 0.5 starts at -200; anchors
    // 0 and 1 with an own pivot of 0.25 give -200 + 400 * 0.25 = -100.
    const Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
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
    if (parent && (parentSize != _last.parentSize || parent->_pivot != _last.parentPivot))
        return false;
    const Vector3 local = transform().localPosition();
    return _anchoredPosition == _last.anchoredPosition && _sizeDelta == _last.sizeDelta &&
           _anchorMin == _last.anchorMin && _anchorMax == _last.anchorMax &&
           _pivot == _last.pivot && local.x == _last.local.x && local.y == _last.local.y;
}

Vector2 RectTransform::SyncTransformWithin(const RectTransform* parent, Vector2 parentSize,
                                           Canvas* canvas) {
    WatchTransform();
    // A root canvas places its transform itself; the fields follow it. Nothing to place while
    // the rectangle is unmarked and the placing holds.
    if (canvas && (_changed || !canvas->PlacementHolds())) {
        _syncing = true;
        canvas->PlaceAsRoot();
        _syncing = false;
    }
    // Cleared only after the canvas test above has read it, and before the early return, so a
    // marked rectangle that turns out unchanged loses its mark as well.
    _changed = false;
    if (Unchanged(parent, parentSize, canvas)) return _last.size;
    ++_syncCount;
    const Vector2 reference = AnchorReferenceWithin(parent, parentSize);
    bool writeTransform = false;
    Vector3 local = transform().localPosition();
    const Vector2 localXY{local.x, local.y};
    // The order of the tests decides which side wins; a written field beats a moved transform.
    // Take reference 100, anchored position 20 and local 120. A tween to local 150 makes the
    // anchored position 50. If instead the reference shifts to 160, the transform goes to 180.
    if (canvas) {
        _anchoredPosition = localXY - reference;
    } else if (!_synced) {
        // Content sets either the fields or a position (a spawn at a world point).
        writeTransform = _anchoredPosition != Vector2::zero() || localXY == Vector2::zero();
        if (!writeTransform) _anchoredPosition = localXY - reference;
    } else if (_anchoredPosition != _last.anchoredPosition) {
        writeTransform = true;
    } else if (localXY != _last.local) {
        // Measured from the new reference, so when the parent changed as well the transform stays
        // put and the field takes up both changes.
        _anchoredPosition = localXY - reference;
    } else if (reference != _last.reference) {
        writeTransform = true;
    }
    if (writeTransform) {
        const Vector2 target = reference + _anchoredPosition;
        local.x = target.x;
        local.y = target.y;
        _syncing = true;
        transform().SetLocalPosition(local);
        _syncing = false;
    }
    // What the rectangles below read of this one.
    const Vector2 size = SizeWithin(canvas, parent ? parentSize : Vector2::zero());
    // Has to be judged before _last is overwritten below. A mere move does not count, because the
    // rectangles below are placed relative to this one's pivot and size.
    if (!_synced || size != _last.size || _pivot != _last.pivot) _reshaped = true;
    _last.size = size;
    _last.anchorMin = _anchorMin;
    _last.anchorMax = _anchorMax;
    _last.pivot = _pivot;
    _last.anchoredPosition = _anchoredPosition;
    _last.sizeDelta = _sizeDelta;
    _last.local = {local.x, local.y};
    _last.parent = parent;
    _last.driving = canvas;
    _last.parentSize = parent ? parentSize : Vector2::zero();
    _last.parentPivot = parent ? parent->_pivot : Vector2::zero();
    _last.reference = reference;
    _synced = true;
    return _last.size;
}

void RectTransform::SyncTransforms() {
    SyncDown(*this);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    SetAnchoredPositionField(position);
    // Syncs the whole chain, since the point the position is measured from depends on the
    // rectangles above.
    SyncTransforms();
}

void RectTransform::SetSizeOnAxis(Axis axis, float value) {
    const int a = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2::zero();
    Vector2 sizeDelta = _sizeDelta;
    // The size formula solved for the size delta: with a parent 800 wide and anchors 0 to 0.5, a
    // wanted size of 300 gives 300 - 400 = -100. A later change of the parent's size or the
    // anchors changes the size again.
    At(sizeDelta, a) = value - At(parentSize, a) * (At(_anchorMax, a) - At(_anchorMin, a));
    SetSizeDelta(sizeDelta);
}

void RectTransform::PinToParentEdge(Edge edge, float inset, float value) {
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 anchorMin = _anchorMin;
    Vector2 anchorMax = _anchorMax;
    Vector2 sizeDelta = _sizeDelta;
    Vector2 anchoredPosition = _anchoredPosition;
    At(anchorMin, a) = anchor;
    At(anchorMax, a) = anchor;
    At(sizeDelta, a) = value;
    // Places the pivot, not the edge. With size 40, inset 10 and pivot 0.5, the left edge gives 10
    // + 20 = 30 and the right edge -10 - 20 = -30. Both anchors meet on the edge, so the size no
    // longer follows the parent's.
    At(anchoredPosition, a) =
        end ? -inset - value * (1.0f - At(_pivot, a)) : inset + value * At(_pivot, a);
    SetAnchorMin(anchorMin);
    SetAnchorMax(anchorMax);
    SetSizeDelta(sizeDelta);
    SetAnchoredPositionField(anchoredPosition);
}

Vector2 RectTransform::offsetMin() const {
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Taken before the size delta is written, because offsetMin reads it. With size delta 100,
    // pivot 0.25 and position 10 the offsets are -15 and 85. Setting the lower one to -5 gives
    // size delta 90 and position 17.5, which leaves the upper one at 85.
    const Vector2 offset = value - offsetMin();
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPositionField(_anchoredPosition + Vector2::Scale(offset, Vector2::one() - _pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    SetSizeDelta(_sizeDelta + offset);
    // The mirror case: the pivot's own share of the shift keeps the lower-left corner where it
    // was.
    SetAnchoredPositionField(_anchoredPosition + Vector2::Scale(offset, _pivot));
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = Vector3(r.XMin(), r.YMin(), 0.0f);
    corners[1] = Vector3(r.XMin(), r.YMax(), 0.0f);
    corners[2] = Vector3(r.XMax(), r.YMax(), 0.0f);
    corners[3] = Vector3(r.XMax(), r.YMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
    // The corners come from the fields but are mapped through the transform, so the two must agree
    // first.
    SyncTransforms();
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = transform().TransformPoint(corners[i]);
}

bool RectTransform::ScreenPointToWorldPoint(Vector2 screenPoint, Vector3& worldPoint) {
    SyncTransforms();
    return PointOnPlane(transform(), screenPoint, worldPoint);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) {
    Vector3 world;
    // When the plane is edge-on, localPoint is left as it was.
    if (!ScreenPointToWorldPoint(screenPoint, world)) return false;
    const Vector3 local = transform().InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    // The sync's size is the one rect() would work out again.
    const Vector2 s = SyncDown(*this);
    Vector3 world;
    if (!PointOnPlane(transform(), screenPoint, world)) return false;
    // Testing in local space lets a turned or scaled rectangle use the same upright test.
    const Vector3 local = transform().InverseTransformPoint(world);
    return Rect(-Vector2::Scale(_pivot, s), s).Contains({local.x, local.y});
}

}  // namespace engine
