/*
 * Works out a virtual camera's pose in stages and picks the live camera among those enabled.
 * Enabling registers a camera under a fresh activation number and disabling removes it, which
 * keeps the registry's raw pointers to enabled cameras. UpdateState rebuilds the state from
 * scratch, and extensions edit it in place, so later stages build on their changes.
 */
#include "engine/camera/VirtualCamera.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

void VirtualCamera::OnEnable() {
    VirtualCameraRegistry::Current().Add(*this, _activation);
}

void VirtualCamera::OnDisable() {
    // A camera can be disabled when no application exists, and Current() would abort then.
    if (Application::HasCurrent()) VirtualCameraRegistry::Current().Remove(*this);
}

bool VirtualCamera::isLive() const {
    return Application::HasCurrent() && VirtualCameraRegistry::Current().Live() == this;
}

const CameraState& VirtualCamera::UpdateState(float deltaTime) {
    // Starting fresh drops the last update's corrections, so shakes do not pile up.
    _state = CameraState{};
    _state.lens = lens;
    _state.rawPosition = transform().position();
    _state.rawOrientation = transform().rotation();

    const Transform* target = follow.Get();
    if (target) _state.rawPosition = target->position() + followOffset;
    RunExtensions(CameraStage::Body, deltaTime);

    const Transform* aim = lookAt.Get();
    if (aim) {
        // Aims from the position the Body extensions left. A target at almost the same point gives
        // no direction, so the rotation is kept.
        const Vector3 direction = aim->position() - _state.rawPosition;
        if (direction.SqrMagnitude() > kEpsilon * kEpsilon)
            _state.rawOrientation = Quaternion::LookRotation(direction);
    }
    RunExtensions(CameraStage::Aim, deltaTime);
    RunExtensions(CameraStage::Noise, deltaTime);
    RunExtensions(CameraStage::Finalize, deltaTime);

    // Only the raw pose is written back. A camera that only aims reads its position from the
    // transform next time, so a written shake would accumulate.
    if (target || aim)
        transform().SetPositionAndRotation(_state.rawPosition, _state.rawOrientation);
    return _state;
}

void VirtualCamera::RunExtensions(CameraStage stage, float deltaTime) {
    for (std::size_t i = 0; i < sceneObject().components().size(); ++i) {
        auto* extension =
            ComponentCast<VirtualCameraExtension>(sceneObject().components()[i].get());
        if (extension && extension->enabledInHierarchy())
            extension->PostStage(*this, stage, _state, deltaTime);
    }
}

VirtualCameraRegistry& VirtualCameraRegistry::Current() {
    return Application::Current().GetSystem<VirtualCameraRegistry>();
}

void VirtualCameraRegistry::Add(VirtualCamera& camera, std::uint64_t& activation) {
    activation = _nextActivation++;
    // Adding a listed camera again renews its activation number without a second entry.
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end())
        _cameras.push_back(&camera);
}

void VirtualCameraRegistry::Remove(VirtualCamera& camera) {
    std::erase(_cameras, &camera);
}

VirtualCamera* VirtualCameraRegistry::Live() const {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : _cameras) {
        // With priorities 10, 10 and 5 enabled in that order, the second camera wins: it ties with
        // the first but has the later activation.
        if (!live || camera->priority > live->priority ||
            (camera->priority == live->priority &&
             camera->activationOrder() > live->activationOrder()))
            live = camera;
    }
    return live;
}

}  // namespace engine
