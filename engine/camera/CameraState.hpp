#pragma once

#include "engine/math/MathUtil.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// What a camera sees through: field of view in degrees (for a perspective camera) and half height
// (for an orthographic one); the real camera's own mode decides which one counts.
struct Lens {
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 5000.0f;
    // Roll about the view axis, in degrees.
    float dutch = 0.0f;

    static Lens Lerp(const Lens& a, const Lens& b, float t) {
        Lens lens;
        lens.fieldOfView = engine::Lerp(a.fieldOfView, b.fieldOfView, t);
        lens.orthographicSize = engine::Lerp(a.orthographicSize, b.orthographicSize, t);
        lens.nearClipPlane = engine::Lerp(a.nearClipPlane, b.nearClipPlane, t);
        lens.farClipPlane = engine::Lerp(a.farClipPlane, b.farClipPlane, t);
        lens.dutch = engine::Lerp(a.dutch, b.dutch, t);
        return lens;
    }
};

// The stages of a virtual camera's update, in order; extensions are called after each.
enum class CameraStage { Body, Aim, Noise, Finalize };

// A camera pose being worked out: the raw pose from following and aiming, and corrections
// (shakes) laid on top that do not feed back into the next frame.
struct CameraState {
    Vector3 rawPosition;
    Quaternion rawOrientation = Quaternion::Identity();
    Vector3 positionCorrection;
    Quaternion orientationCorrection = Quaternion::Identity();
    Lens lens;

    Vector3 finalPosition() const { return rawPosition + positionCorrection; }
    Quaternion finalOrientation() const { return rawOrientation * orientationCorrection; }
};

}  // namespace engine
