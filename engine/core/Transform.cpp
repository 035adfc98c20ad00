/*
 * Computes world placement by walking the parent chain, and keeps parent and child links
 * consistent from both ends. Local values are the only ones stored: world setters convert into the
 * parent's space and write through Assign, which counts a change only when the bits differ.
 * Watched transforms are also listed on their first change, so a reader can visit just those.
 * Relinking additionally bumps the scene object's hierarchy counters and, in SetParent, refreshes
 * the active state.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

namespace detail {
LifeBlock* LifeOf(const Transform* transform) {
    return transform ? transform->sceneObject().LifeBlockOf() : nullptr;
}
}  // namespace detail

namespace {
// A zero scale has no inverse; its axis gives 0 instead of infinity or NaN.
Vector3 Divide(const Vector3& v, const Vector3& s) {
    auto safe = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

Transform::~Transform() {
    // The scene detaches children before destroying objects; this only guards the parent's list.
    DetachFromParent();
    // Comes after the detachment, which can itself list this transform. The slot is nulled, not
    // erased, so the places recorded by the others stay right.
    if (_changedAt != 0) _changedWatched[_changedAt - 1] = nullptr;
    if (_watched) --_watchedCount;
}

void Transform::MarkWatched() {
    if (_watched) return;
    _watched = true;
    // Each is listed once at most: with room for all of them, no change allocates.
    if (_changedWatched.capacity() < ++_watchedCount) _changedWatched.reserve(2 * _watchedCount);
}

void Transform::ListChanged() {
    _changedWatched.push_back(this);
    _changedAt = static_cast<std::uint32_t>(_changedWatched.size());
}

void Transform::ClearChangedWatched() {
    // Without the zeroing, a transform would still count as listed and its next change would not
    // be listed.
    for (Transform* t : _changedWatched)
        if (t) t->_changedAt = 0;
    _changedWatched.clear();
}

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& position) {
    Assign(_localPosition, _parent ? _parent->InverseTransformPoint(position) : position);
    // The watcher is told even when the stored bits did not change.
    if (_moveWatcher) _moveWatcher->OnTransformMoved();
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    Assign(_localRotation,
           _parent ? Quaternion::Inverse(_parent->rotation()) * rotation : rotation);
}

Vector3 Transform::worldScale() const {
    return _parent ? Vector3::Scale(_parent->worldScale(), _localScale) : _localScale;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetForward(const Vector3& forward) {
    SetRotation(Quaternion::LookRotation(forward, Vector3::up()));
}

void Transform::SetUp(const Vector3& up) {
    SetRotation(Quaternion::FromToRotation(Vector3::up(), up));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 point = _localRotation * Vector3::Scale(_localScale, local) + _localPosition;
    return _parent ? _parent->TransformPoint(point) : point;
}

// Undoes TransformPoint, starting from the root. With no parent or rotation, position (1, 0, 0)
// and scale 2 on each axis, world (5, 0, 0) becomes (4, 0, 0) and then (2, 0, 0).
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    return Divide(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    Vector3 vector = _localRotation * Vector3::Scale(_localScale, local);
    return _parent ? _parent->TransformVector(vector) : vector;
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    // A local delta is turned by the world rotation but not scaled.
    SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    // World turns multiply on the left of the world rotation, local ones on the right of the local
    // rotation.
    if (inWorldSpace)
        SetRotation(delta * rotation());
    else
        Assign(_localRotation, _localRotation * delta);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion delta = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // Closer than a millionth of a unit there is no usable direction, so the rotation is kept.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot parent '" + _object->name() + "' under its own descendant '" +
                   parent->sceneObject().name() + "'.");
        return;
    }
    // Read before the links change, since these values come from the old parent chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 scaleNow = worldScale();
    DetachFromParent();
    _parent = parent;
    // DetachFromParent counts nothing for a transform that had no parent, so the new link is
    // counted here; a move between two parents counts in both places.
    NoteChange();
    if (parent) parent->_children.push_back(this);
    SceneObject::NoteHierarchyChange();
    SceneObject::NoteChangeTouching(_object);
    if (parent) SceneObject::NoteChangeTouching(&parent->sceneObject());
    if (_moveWatcher) _moveWatcher->OnTransformMoved();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divides per axis: a world scale of 6 under a parent of scale 2 becomes a local 3, while
        // a parent scale of 0 gives 0.
        Assign(_localScale, parent ? Divide(scaleNow, parent->worldScale()) : scaleNow);
    }
    // Comes last because it may run OnEnable or OnDisable, which then see the finished links and
    // placement.
    _object->RefreshActiveInHierarchy(parent ? parent->sceneObject().activeInHierarchy() : true);
}

Transform* Transform::ChildOutOfRange(int index) const {
    Log::Error("Child index " + std::to_string(index) + " out of range on '" + _object->name() +
               "'.");
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts places after the removal: in A, B, C, moving A to 3 clamps to 2 and gives
    // B, C, A. SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    SceneObject::NoteHierarchyChange();
    SceneObject::NoteChangeTouching(&_parent->sceneObject());
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->childCount());
}

// Also true for the transform itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->sceneObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A miss further down goes on to the next child of the same name, so "a/b" is found even
        // when only the second "a" has a "b".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    SceneObject::NoteChangeTouching(_object);
    SceneObject::NoteChangeTouching(&_parent->sceneObject());
    _parent = nullptr;
    NoteChange();
    SceneObject::NoteHierarchyChange();
}

}  // namespace engine
