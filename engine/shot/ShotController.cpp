/*
 * Turns a start request into a call of the pattern shot's Fire, at once or from OnUpdate when the
 * delay has run out. The shot asks AimDirection again for each burst, so a moving target is
 * followed between bursts.
 */
#include "engine/shot/ShotController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/shot/PatternShot.hpp"

namespace engine {

namespace {
// The slack the routines give timed waits, so float steps land on the frame they mean.
constexpr double kTimeSlack = 1e-6;
}  // namespace

PatternShot* ShotController::Shot() const {
    PatternShot* shot = _shot.Get();
    if (!shot) {
        shot = GetComponentInChildren<PatternShot>(true);
        _shot = Ref<PatternShot>(shot);
    }
    return shot;
}

Vector3 ShotController::AimDirection(Vector3 origin) const {
    const Transform& own = transform();
    if (const Transform* target = aimTarget.Get()) {
        // Drops the part of the offset along the forward axis: with forward (0, 0, 1), an offset
        // of (3, 4, 5) becomes (3, 4, 0) and then (0.6, 0.8, 0).
        const Vector3 towards =
            Vector3::ProjectOnPlane(target->position() - origin, own.forward()).Normalized();
        if (towards != Vector3::zero()) return towards;
    }
    return own.up();
}

void ShotController::StartShotRoutine(float delay) {
    if (!enabledInHierarchy()) {
        Log::Warning("ShotController: '" + name() +
                     "' is not active; the shot routine is not run.");
        return;
    }
    if (!Shot()) {
        Log::Warning("ShotController: '" + name() + "' has no pattern shot.");
        return;
    }
    if (delay <= 0.0f) {
        _waiting = false;
        FireNow();
        return;
    }
    // A shot already in progress goes on during the wait; Fire ends it when the new one starts.
    _waiting = true;
    _dueAt = Time::timePrecise() + static_cast<double>(delay);
}

void ShotController::StopShotRoutine() {
    _waiting = false;
    if (PatternShot* shot = _shot.Get()) shot->Stop();
}

void ShotController::OnUpdate() {
    if (!_waiting || Time::timePrecise() + kTimeSlack < _dueAt) return;
    // Cleared before firing, so a delayed routine started by a bullet's handler keeps its wait.
    _waiting = false;
    FireNow();
}

void ShotController::OnDisable() {
    Component::OnDisable();
    StopShotRoutine();
}

void ShotController::FireNow() {
    if (PatternShot* shot = Shot()) shot->Fire(this);
}

}  // namespace engine
