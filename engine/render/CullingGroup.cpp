#include "engine/render/CullingGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/math/Quaternion.hpp"

namespace engine {

namespace {

// Whether a sphere in the camera's own space (x right, y up, z forward) touches the camera's
// view volume.
bool InViewVolume(const Camera& camera, const Vector3& p, float r) {
    if (p.z < camera.nearClipPlane - r || p.z > camera.farClipPlane + r) return false;
    const float aspect = camera.aspect();
    if (camera.orthographic) {
        const float halfHeight = camera.orthographicSize;
        const float halfWidth = halfHeight * aspect;
        return std::fabs(p.x) <= halfWidth + r && std::fabs(p.y) <= halfHeight + r;
    }
    // Each side plane passes through the camera; its outward normal leans back by the half
    // angle, so a centre more than r in front of a plane is outside.
    const float halfV = camera.fieldOfView * 0.5f * kDeg2Rad;
    const float halfH = std::atan(std::tan(halfV) * aspect);
    const float cv = std::cos(halfV), sv = std::sin(halfV);
    const float ch = std::cos(halfH), sh = std::sin(halfH);
    if (std::fabs(p.y) * cv - p.z * sv > r) return false;
    if (std::fabs(p.x) * ch - p.z * sh > r) return false;
    return true;
}

}  // namespace

void CullingGroup::SetBoundingSpheres(const BoundingSphere* spheres, int length) {
    if (_disposed) return;
    _spheres = spheres;
    _length = spheres ? std::max(0, length) : 0;
    _count = std::min(_count, _length);
}

void CullingGroup::SetBoundingSphereCount(int count) {
    if (_disposed) return;
    _count = std::clamp(count, 0, _length);
}

bool CullingGroup::IsVisible(int index) const {
    if (_disposed || index < 0 || index >= _count) return false;
    const Camera* camera = targetCamera.Get();
    if (!camera || !camera->enabledInHierarchy()) return false;
    const Transform& view = camera->transform();
    const BoundingSphere& sphere = _spheres[index];
    const Vector3 local =
        Quaternion::Inverse(view.rotation()) * (sphere.position - view.position());
    return InViewVolume(*camera, local, std::max(0.0f, sphere.radius));
}

float CullingGroup::GetDistance(int index) const {
    if (_disposed || index < 0 || index >= _count) return -1.0f;
    const BoundingSphere& sphere = _spheres[index];
    return std::max(0.0f,
                    (sphere.position - _reference).Magnitude() - std::max(0.0f, sphere.radius));
}

void CullingGroup::Dispose() {
    _spheres = nullptr;
    _length = 0;
    _count = 0;
    targetCamera.Reset();
    _disposed = true;
}

}  // namespace engine
