#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Ray.hpp"

namespace engine {

// A camera's state: how it projects (perspective with a vertical field of view, or orthographic
// with a half height), its clip planes, draw depth and the object layers it sees. It looks along
// its transform's forward axis with the transform's up as up, over the whole screen
// (engine::Screen's size). Scale is ignored.
//
// Screen points are in pixels from the bottom-left corner, with z the distance in front of the
// camera along its forward axis; viewport points are the same in 0..1 of the screen.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    bool orthographic = false;
    // Half the height of the view in world units (orthographic).
    float orthographicSize = 5.0f;
    // Vertical, in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Cameras draw in increasing depth.
    float depth = 0.0f;
    // A bit per object layer; every layer by default.
    int cullingMask = -1;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // The first enabled camera (in the order they were enabled) whose object is tagged
    // "MainCamera" and active; null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static void GetAllCameras(std::vector<Camera*>& out);
    static int allCamerasCount();

    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height.
    float aspect() const;
    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask) >> layer) & 1u);
    }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through the screen point: fanning out from the camera (perspective) or
    // along the forward axis (orthographic).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the size of the view at distance 1 (perspective) or at any distance (orthographic).
    void HalfExtents(float& halfWidth, float& halfHeight) const;

    static std::vector<Camera*>& Enabled();
};

// What the render pipeline knows of a camera, on the camera's object: whether it draws the scene
// (Base) or over a base camera (Overlay), and the overlay cameras a base camera draws after
// itself, in order.
class CameraRenderData : public Component {
public:
    enum class RenderType { Base, Overlay };

    RenderType renderType = RenderType::Base;
    std::vector<Ref<Camera>> cameraStack;

    bool StackContains(const Camera& camera) const;
};

}  // namespace engine
