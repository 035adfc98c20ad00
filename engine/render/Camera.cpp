/*
 * Tracks the enabled cameras in one shared list and converts points between world, viewport and
 * screen space. OnEnable and OnDisable keep the list, and the static lookups walk it, checking
 * enabledInHierarchy each time. Screen conversions only scale by the pixel size and go through the
 * viewport ones, which share HalfExtents, so a change of projection belongs there. Rays are built
 * from viewport-to-world conversions too.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/math/Quaternion.hpp"

namespace engine {

namespace {

// Keeps points on the camera's plane from dividing by zero.
constexpr float kMinDepth = 1e-6f;

// Keeps the sign, so a point just behind the camera's plane still projects as behind: -1e-9
// becomes -1e-6, and 0 becomes 1e-6.
float SafeDepth(float z) {
    if (std::fabs(z) >= kMinDepth) return z;
    return z < 0.0f ? -kMinDepth : kMinDepth;
}

}  // namespace

std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Camera* Camera::main() {
    for (Camera* camera : Enabled())
        if (camera->enabledInHierarchy() && camera->sceneObject().HasTag(kMainCameraTag))
            return camera;
    return nullptr;
}

// Appends to out without clearing it, so a caller that reuses a vector empties it first.
void Camera::GetAllCameras(std::vector<Camera*>& out) {
    for (Camera* camera : Enabled())
        if (camera->enabledInHierarchy()) out.push_back(camera);
}

int Camera::allCamerasCount() {
    return static_cast<int>(std::count_if(Enabled().begin(), Enabled().end(),
                                          [](Camera* c) { return c->enabledInHierarchy(); }));
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::aspect() const {
    const int height = pixelHeight();
    return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

void Camera::HalfExtents(float& halfWidth, float& halfHeight) const {
    // A 60 degree field of view gives tan(30 degrees), about 0.577, per unit of depth.
    halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad);
    halfWidth = halfHeight * aspect();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    float halfWidth, halfHeight;
    HalfExtents(halfWidth, halfHeight);
    // Perspective shrinks with depth: at 60 degrees and depth 10 the half height is 5.77, so local
    // y 5.77 lands at viewport y 1. The returned z stays the raw depth.
    const float scale = orthographic ? 1.0f : SafeDepth(local.z);
    return {0.5f + 0.5f * local.x / (halfWidth * scale),
            0.5f + 0.5f * local.y / (halfHeight * scale), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float halfWidth, halfHeight;
    HalfExtents(halfWidth, halfHeight);
    // A perspective depth of 0 collapses every viewport point onto the camera's position.
    const float scale = orthographic ? 1.0f : viewport.z;
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth * scale,
                        (viewport.y * 2.0f - 1.0f) * halfHeight * scale, viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // A screen of size 0 counts as one pixel, which avoids dividing by zero.
    const float width = static_cast<float>(std::max(pixelWidth(), 1));
    const float height = static_cast<float>(std::max(pixelHeight(), 1));
    return ViewportToWorldPoint({screen.x / width, screen.y / height, screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().forward());
    // The direction comes from a point at depth 1, not from onNear, so it stays nonzero when
    // nearClipPlane is 0.
    const Vector3 atUnitDepth = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    return Ray(onNear, atUnitDepth - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const float width = static_cast<float>(std::max(pixelWidth(), 1));
    const float height = static_cast<float>(std::max(pixelHeight(), 1));
    return ViewportPointToRay({screen.x / width, screen.y / height, 0.0f});
}

// Compares addresses, so only the very same camera object matches.
bool CameraRenderData::StackContains(const Camera& camera) const {
    return std::any_of(cameraStack.begin(), cameraStack.end(),
                       [&](const Ref<Camera>& entry) { return entry.Get() == &camera; });
}

}  // namespace engine
