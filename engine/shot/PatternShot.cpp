/*
 * Fires a pattern as timed bursts of pooled bullets. Fire records the start time and runs OnUpdate
 * at once; OnUpdate releases the bursts that have come due, and FireBurst fans their bullets out
 * around the aim direction. Handlers of onShotFired may call Fire or Stop in the middle of a
 * burst, so both loops compare a copy of _serial and quit once it has changed.
 */
#include "engine/shot/PatternShot.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/shot/ShotBullet.hpp"
#include "engine/shot/ShotController.hpp"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-6;

// The angle of bullet i of n about the aim direction, in degrees.
float BulletAngle(const ShotPattern& pattern, int i, int n) {
    // One bullet goes straight along the aim; this also keeps n - 1 below from being zero.
    if (n <= 1) return 0.0f;
    // A full circle divides by n because its two ends meet: 4 bullets stand at 0, 90, 180 and 270
    // degrees.
    if (pattern.spreadAngle >= 360.0f)
        return 360.0f * static_cast<float>(i) / static_cast<float>(n);
    // An open fan has a bullet on both edges: a spread of 90 with 4 bullets gives -45, -15, 15 and
    // 45.
    return -0.5f * pattern.spreadAngle +
           pattern.spreadAngle * static_cast<float>(i) / static_cast<float>(n - 1);
}
}  // namespace

void PatternShot::Fire(ShotController* by) {
    ++_serial;
    // Cleared before the check, so firing while inactive still ends the shot in progress.
    _shooting = false;
    if (!enabledInHierarchy()) {
        Log::Warning("PatternShot: '" + name() + "' is not active; nothing is fired.");
        return;
    }
    _by = Ref<ShotController>(by);
    _shooting = true;
    _burstsFired = 0;
    _startedAt = Time::timePrecise();
    OnUpdate();
}

void PatternShot::Stop() {
    ++_serial;
    _shooting = false;
}

void PatternShot::OnUpdate() {
    const std::uint32_t serial = _serial;
    const double now = Time::timePrecise();
    while (_shooting && serial == _serial) {
        if (_burstsFired >= pattern.burstCount) {
            _shooting = false;
            break;
        }
        // Measured from the start, so late frames add no drift; with an interval of 0.1, a frame
        // 0.25 after the start releases the bursts due at 0.1 and 0.2 together.
        const double due = _startedAt + static_cast<double>(pattern.burstInterval) * _burstsFired;
        if (now + kTimeSlack < due) break;
        // Counted before firing: a handler that calls Fire resets the count, and a later increment
        // would skip a burst of the new shot.
        ++_burstsFired;
        FireBurst();
    }
}

void PatternShot::OnDisable() {
    Component::OnDisable();
    Stop();
}

void PatternShot::OnDestroy() {
    Component::OnDestroy();
    // Idle bullets go with their pool; those in flight are destroyed when they are released.
    for (const Ref<SceneObject>& idle : _idle)
        if (SceneObject* bullet = idle.Get()) Destroy(bullet);
    _idle.clear();
}

void PatternShot::FireBurst() {
    // A controller gone since it fired leaves the shot aiming along its own axes.
    ShotController* by = _by.Get();
    const Transform& frame = by ? by->transform() : transform();
    const Vector3 origin = transform().position();
    const Vector3 normal = frame.forward();
    const Vector3 aim = by ? by->AimDirection(origin) : frame.up();
    const std::uint32_t serial = _serial;
    const int count = pattern.bulletsPerBurst;
    for (int i = 0; i < count && serial == _serial; ++i) {
        const Vector3 heading = Quaternion::AngleAxis(BulletAngle(pattern, i, count), normal) * aim;
        ShotBullet* bullet = TakeBullet();
        if (!bullet) {
            Stop();
            return;
        }
        SceneObject& object = bullet->sceneObject();
        object.transform().SetPositionAndRotation(origin,
                                                  Quaternion::LookRotation(normal, heading));
        bullet->_velocity = heading * pattern.bulletSpeed;
        bullet->_releasedInFrame = Time::frameCount();
        bullet->_inFlight = true;
        object.SetActive(true);
        onShotFired.Raise(object, by);
    }
}

ShotBullet* PatternShot::TakeBullet() {
    while (!_idle.empty()) {
        SceneObject* idle = _idle.back().Get();
        _idle.pop_back();
        // Entries whose object is gone or about to be destroyed are dropped, and the next one is
        // tried.
        if (idle && !idle->IsPendingDestroy())
            if (ShotBullet* bullet = idle->GetComponent<ShotBullet>()) return bullet;
    }
    if (!bulletTemplate || !bulletTemplate->build) {
        Log::Warning("PatternShot: '" + name() + "' has no bullet template.");
        return nullptr;
    }
    SceneObject& made = sceneObject().scene().Spawn(*bulletTemplate, transform().position(),
                                                    Quaternion::Identity());
    ShotBullet* bullet = made.GetComponent<ShotBullet>();
    if (!bullet) bullet = &made.AddComponent<ShotBullet>();
    bullet->_owner = Ref<PatternShot>(this);
    ++_madeCount;
    // Room for every bullet made, so handing them back never allocates.
    _idle.reserve(static_cast<std::size_t>(_madeCount));
    return bullet;
}

// Release has already cleared _inFlight, so a bullet is listed at most once and the list stays
// within its reserved room.
void PatternShot::TakeBack(ShotBullet& bullet) {
    bullet._velocity = Vector3::zero();
    bullet.sceneObject().SetActive(false);
    _idle.emplace_back(&bullet.sceneObject());
}

}  // namespace engine
