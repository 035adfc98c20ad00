#pragma once

#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

struct BoundingSphere {
    Vector3 position;
    float radius = 0.0f;
};

// Tells, for a set of bounding spheres, which lie in a camera's view volume and how far each is
// from a reference point. The spheres are the caller's array: the group reads it where it is,
// so the caller keeps it alive (and hands it again when it moves it) until the group is
// disposed. Only the first `count` spheres count.
class CullingGroup {
public:
    // The camera whose view volume decides visibility; none sees nothing.
    Ref<Camera> targetCamera;

    void SetBoundingSpheres(const BoundingSphere* spheres, int length);
    // Clamped to 0 .. the array's length.
    void SetBoundingSphereCount(int count);
    int boundingSphereCount() const { return _count; }
    int boundingSphereArrayLength() const { return _length; }
    void SetDistanceReferencePoint(const Vector3& point) { _reference = point; }
    const Vector3& distanceReferencePoint() const { return _reference; }

    // False for an index outside the counted spheres, without a camera or once disposed.
    bool IsVisible(int index) const;
    // From the reference point to the sphere's surface (0 inside it); -1 for an index outside
    // the counted spheres or once disposed.
    float GetDistance(int index) const;

    // Lets go of the spheres and the camera; nothing is visible afterwards.
    void Dispose();
    bool disposed() const { return _disposed; }

private:
    const BoundingSphere* _spheres = nullptr;
    int _length = 0;
    int _count = 0;
    Vector3 _reference;
    bool _disposed = false;
};

}  // namespace engine
