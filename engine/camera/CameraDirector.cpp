/*
 * Drives the object's transform and Camera from the live virtual camera, blending when that camera
 * changes. Each update compares the registry's live camera with the one remembered, starts or
 * advances a blend, then builds one output state and applies it. That output is kept, since the
 * next blend starts from it.
 */
#include "engine/camera/CameraDirector.hpp"

#include "engine/camera/ImpulseListener.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

void CameraDirector::OnEnable() {
    // Forgetting the output makes the first camera after enabling cut in, rather than blend from
    // an old pose.
    _live.Reset();
    _blending = false;
    _hasOutput = false;
}

void CameraDirector::OnLateUpdate() {
    UpdateNow(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

float CameraDirector::blendProgress() const {
    if (!_blending || !(_blendDuration > 0.0f)) return 1.0f;
    return Clamp01(_blendElapsed / _blendDuration);
}

void CameraDirector::UpdateNow(float deltaTime) {
    VirtualCamera* live = VirtualCameraRegistry::Current().Live();
    VirtualCamera* previous = _live.Get();
    if (live != previous) {
        _live = live;
        const bool blends = live && _hasOutput && defaultBlend.style != CameraBlend::Style::Cut &&
                            defaultBlend.time > 0.0f;
        _blending = blends;
        if (blends) {
            // Starting from the last output rather than the previous camera lets a switch in
            // mid-blend carry on from the pose reached. Elapsed time stays 0 in this update, so
            // the blend begins exactly there.
            _blendFrom = _output;
            _blendFrom.positionCorrection = Vector3::zero();
            _blendFrom.orientationCorrection = Quaternion::Identity();
            _blendElapsed = 0.0f;
            _blendDuration = defaultBlend.time;
        }
        OnCameraActivated.Raise(live, previous);
    } else if (_blending) {
        _blendElapsed += deltaTime;
        if (_blendElapsed >= _blendDuration) _blending = false;
    }
    // With no live camera the transform and lens stay as they are, and the kept output still lets
    // the next camera blend in.
    if (!live) return;

    const CameraState& target = live->UpdateState(deltaTime);
    CameraState out;
    out.lens = target.lens;
    // The camera's own corrections are folded into the raw pose, so they are blended too.
    out.rawPosition = target.finalPosition();
    out.rawOrientation = target.finalOrientation();
    if (_blending) {
        float t = Clamp01(_blendElapsed / _blendDuration);
        if (defaultBlend.style == CameraBlend::Style::EaseInOut) t = SmoothStep(0.0f, 1.0f, t);
        out.rawPosition = Vector3::Lerp(_blendFrom.rawPosition, out.rawPosition, t);
        out.rawOrientation = Quaternion::Slerp(_blendFrom.rawOrientation, out.rawOrientation, t);
        out.lens = Lens::Lerp(_blendFrom.lens, out.lens, t);
    }
    // Added after blending and kept apart from the raw pose, so a later blend does not start from
    // a shaken position.
    if (auto* listener = GetComponent<ImpulseListener>();
        listener && listener->enabledInHierarchy())
        out.positionCorrection = listener->CurrentOffset();
    _output = out;
    _hasOutput = true;
    Quaternion orientation = _output.finalOrientation();
    // The roll goes on the right, about the camera's own z axis, and only into the transform. The
    // stored orientation stays without it, so a blend does not count it twice.
    if (_output.lens.dutch != 0.0f)
        orientation = orientation * Quaternion::Euler(0, 0, _output.lens.dutch);
    transform().SetPositionAndRotation(_output.finalPosition(), orientation);
    if (auto* camera = GetComponent<Camera>()) {
        camera->fieldOfView = _output.lens.fieldOfView;
        camera->orthographicSize = _output.lens.orthographicSize;
        camera->nearClipPlane = _output.lens.nearClipPlane;
        camera->farClipPlane = _output.lens.farClipPlane;
    }
}

}  // namespace engine
