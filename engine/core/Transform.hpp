#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class SceneObject;

// Told when a transform's local position changes (a user-interface rectangle that keeps its own
// fields in step with it).
class TransformMoveWatcher {
public:
    virtual void OnTransformMoved() = 0;

protected:
    ~TransformMoveWatcher() = default;
};

// Position, rotation and scale of a scene object relative to its parent. World values are
// computed from the parent chain when asked, so they are never stale.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _object(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    SceneObject& sceneObject() const { return *_object; }

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) {
        Assign(_localPosition, position);
        if (_moveWatcher) _moveWatcher->OnTransformMoved();
    }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) { Assign(_localRotation, rotation); }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) { Assign(_localScale, scale); }
    Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) {
        Assign(_localRotation, Quaternion::Euler(euler));
    }

    // Moves on whenever a local value takes other bits or the parent changes, never otherwise:
    // while it and the parents' stay the same, so does everything placed by this transform.
    std::uint32_t changes() const { return _changes; }
    // Moves on whenever the count of a watched transform moves: while it stays the same, no
    // watched transform changed. A reader that keeps counts of some transforms marks them
    // watched (they stay so), and checks its counts only when this has moved.
    static std::uint64_t watchedChanges() { return _watchedChanges; }
    void MarkWatched();
    // The watched transforms whose count moved since the last ClearChangedWatched(), each once,
    // in the order they first moved; a destroyed one is left as null. One reader takes them.
    static const std::vector<Transform*>& changedWatched() { return _changedWatched; }
    static void ClearChangedWatched();

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    // World scale as the product of the local scales (exact for unrotated or uniform scales).
    Vector3 worldScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& forward);
    void SetUp(const Vector3& up);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, bool inWorldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());

    Transform* parent() const { return _parent; }
    Transform& root();
    // Keeps the world position, rotation and scale by default. Refuses cycles (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const {
        if (index >= 0 && index < childCount()) return _children[static_cast<std::size_t>(index)];
        return ChildOutOfRange(index);
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    // The one watcher of this transform's local position and parent, or null.
    void SetMoveWatcher(TransformMoveWatcher* watcher) { _moveWatcher = watcher; }
    TransformMoveWatcher* moveWatcher() const { return _moveWatcher; }

private:
    friend class Scene;
    friend class FrameLoop;
    void DetachFromParent();
    Transform* ChildOutOfRange(int index) const;
    template <class T>
    void Assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof value) == 0) return;
        field = value;
        NoteChange();
    }
    void NoteChange() {
        ++_changes;
        if (_watched) {
            ++_watchedChanges;
            if (_changedAt == 0) ListChanged();
        }
    }
    void ListChanged();

    SceneObject* _object;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition = Vector3::zero();
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::one();
    std::uint32_t _changes = 0;
    bool _watched = false;
    // One past this transform's place in _changedWatched, or 0 when not listed.
    std::uint32_t _changedAt = 0;
    TransformMoveWatcher* _moveWatcher = nullptr;
    static inline std::uint64_t _watchedChanges = 0;
    static inline std::vector<Transform*> _changedWatched;
    static inline std::size_t _watchedCount = 0;  // alive
};

}  // namespace engine
