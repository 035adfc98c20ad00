/*
 * Blends the object's rotation towards the direction of the main camera, which is looked up once,
 * at start.
 */
#include "framework/animation/LookAtCam.hpp"

#include "engine/core/Time.hpp"

namespace TopDown::General {

void LookAtCam::OnStart() {
    _camera = engine::Camera::main();
}

void LookAtCam::OnUpdate() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    engine::Transform& self = transform();
    const engine::Vector3 offset = camera->transform().position() - self.position();
    const float length = offset.Magnitude();
    // Standing on the camera, the target is no rotation at all.
    _targetRot = length > 1e-5f ? engine::Quaternion::LookRotation(offset / length)
                                : engine::Quaternion::Identity();
    // The factor is the share of the remaining turn made this frame: speed 20 at 0.02 seconds
    // gives 0.4.
    self.SetRotation(engine::Quaternion::Slerp(self.rotation(), _targetRot,
                                               rotationSpeed * engine::Time::deltaTime()));
}

}  // namespace TopDown::General
