/*
 * Moves a bullet for a computed time and resolves what it hits, either at a chosen target or along
 * a direction. ShootToTarget and ShootAlongDirection both store the shot through Keep and run one
 * coroutine, and both flights report to OnProjectileHitDamageable. Ricochet and Pierce do not
 * redirect this bullet: they spawn a copy, pass it the remaining counts and shoot it. Init has to
 * come before a shot, since the flights read the speed and the hits the team.
 */
#include "combat/weapons/ProjectileWeapon.hpp"

#include <string>
#include <utility>

#include "combat/Damageable.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace {
// The cast radius of an in-direction flight, whatever the editor holds.
constexpr float kInDirectionRadius = 0.15f;
// How far a pierce flies.
constexpr float kPierceDistance = 20.0f;
}  // namespace

void ProjectileWeapon::Init(float speed, const ::TeamData* teamData) {
    _speed = speed;
    _teamData = teamData;
}

void ProjectileWeapon::ShootToTarget(const DamageableList& targets, const ShootData& shootData,
                                     Completion onComplete) {
    Keep(shootData);
    // A copy: the caller's list goes on changing (an attacker refills its own every frame).
    _targets = targets;
    Damageable* first = bullet_flight::FirstLive(_targets);
    if (!first) {
        if (onComplete) onComplete(transform().position());
        engine::Destroy(&sceneObject());
        return;
    }
    const engine::Vector3 toTarget = first->transform().position() - shootData.fromPos;
    // For an offset of (3, 4, 0) the distance is 5 and the flattened heading (0.6, 0, 0), not
    // normalized again. Over the time for 5 units the bullet thus covers 3 along x and ends level
    // with the target's x.
    engine::Vector3 heading = toTarget.Normalized();
    // Level flight: the height difference is not flown, though the time allows for it.
    heading.y = 0.0f;
    // A shot that starts exactly at the target has no direction to face, so the rotation stays as
    // it is.
    if (toTarget != engine::Vector3::zero()) transform().LookAt(first->transform().position());
    StartFlight(CR_ShootToTarget(heading, toTarget.Magnitude(), shootData, first));
}

void ProjectileWeapon::ShootAlongDirection(engine::Vector3 direction, float distance,
                                           const ShootData& shootData, Completion onComplete) {
    // The target list is not filled here, so a bullet shot only along a direction has nobody to
    // ricochet to.
    Keep(shootData);
    StartFlight(CR_ShootInDirection(direction, distance, shootData, std::move(onComplete)));
}

void ProjectileWeapon::OnProjectileHitDamageable(const ShootData& shootData,
                                                 const Completion& /*onComplete*/,
                                                 Damageable* target,
                                                 engine::Vector3 /*direction*/) {
    // Returning without destroying the bullet leaves the choice to the caller: the flight at a
    // target ends anyway, the flight along a direction goes on.
    if (!target || !target->CanBeDamaged()) return;
    target->DoDamage(shootData.damage, shootData.damageType, _teamData, nullptr,
                     engine::Vector3::zero(), false);
    // Taken off before the ricochet, so that the copy does not pick the target just hit.
    bullet_flight::RemoveFirst(_targets, target);
    // The copy is spawned from this object, so the ricochet comes before the destruction.
    if (_ricochetLeft >= 1) Ricochet(shootData, target);
    engine::Destroy(&sceneObject());
}

bool ProjectileWeapon::Ricochet(const ShootData& shootData, Damageable* /*target*/) {
    // Spent even when no target remains. With enough targets a count of 2 gives three hits: this
    // bullet passes on 1, its copy passes on 0, and the third bullet stops.
    --_ricochetLeft;
    engine::Log::Info("Ricochet: " + std::to_string(_ricochetLeft) + " left.");
    // Entries destroyed since the shot are dropped first, so that the empty test means nobody is
    // left to fly at.
    bullet_flight::PurgeDestroyed(_targets);
    if (_targets.empty()) return false;
    const engine::Transform& self = transform();
    engine::SceneObject* copy = engine::SpawnCopy(sceneObject(), self.position(), self.rotation());
    ProjectileWeapon* next = copy ? copy->GetComponent<ProjectileWeapon>() : nullptr;
    if (!next) return false;
    next->Init(_speed, _teamData);
    ShootData data = shootData;
    // The copy measures its heading and distance from the point of this hit, not from the first
    // muzzle.
    data.fromPos = self.position();
    // The copy's own Keep overwrites its counts from the shot data, so the reduced values have to
    // travel in there.
    data.ricochetLeft = static_cast<float>(_ricochetLeft);
    data.piercingLeft = static_cast<float>(_piercingLeft);
    next->ShootToTarget(_targets, data);
    return true;
}

void ProjectileWeapon::Pierce(const ShootData& shootData, Completion onComplete,
                              engine::Vector3 direction) {
    --_piercingLeft;
    engine::Log::Info("Piercing: " + std::to_string(_piercingLeft) + " left.");
    const engine::Transform& self = transform();
    engine::SceneObject* copy = engine::SpawnCopy(sceneObject(), self.position(), self.rotation());
    ProjectileWeapon* next = copy ? copy->GetComponent<ProjectileWeapon>() : nullptr;
    if (!next) return;
    next->Init(_speed, _teamData);
    ShootData data = shootData;
    data.ricochetLeft = static_cast<float>(_ricochetLeft);
    data.piercingLeft = static_cast<float>(_piercingLeft);
    // The completion moves on to the copy, which calls it if its distance runs out without a hit.
    // This bullet is not destroyed here.
    next->ShootAlongDirection(direction, kPierceDistance, data, std::move(onComplete));
}

void ProjectileWeapon::Keep(const ShootData& shootData) {
    _damage = shootData.damage;
    _ricochetLeft = bullet_flight::Count(shootData.ricochetLeft);
    _piercingLeft = bullet_flight::Count(shootData.piercingLeft);
}

// One flight at a time: a second shot replaces the first.
void ProjectileWeapon::StartFlight(engine::Routine flight) {
    engine::StopRoutine(_flight);
    _flight = engine::StartRoutine(*this, std::move(flight));
}

engine::Routine ProjectileWeapon::CR_ShootToTarget(engine::Vector3 direction, float distance,
                                                   ShootData shootData,
                                                   engine::Ref<Damageable> target) {
    const float flightTime = bullet_flight::FlightTime(distance, _speed, *this);
    // Time is added before the move, so the last step may overshoot: 1 unit at speed 10 takes 0.1
    // seconds, and with frames of 0.03 that is four steps, or 1.2 units.
    for (float elapsed = 0.0f; elapsed < flightTime;) {
        const float step = engine::Time::deltaTime();
        elapsed += step;
        transform().SetPosition(transform().position() + direction * (_speed * step));
        co_await engine::NextFrame();
    }
    // The target is held as a Ref across the frames; if it was destroyed on the way, null arrives
    // here and no damage is dealt.
    OnProjectileHitDamageable(shootData, {}, target.Get(), direction);
    // A target that can no longer be hit takes nothing, and the bullet is gone all the same.
    if (!sceneObject().IsPendingDestroy()) engine::Destroy(&sceneObject());
}

engine::Routine ProjectileWeapon::CR_ShootInDirection(engine::Vector3 direction, float distance,
                                                      ShootData shootData, Completion onComplete) {
    const float flightTime = bullet_flight::FlightTime(distance, _speed, *this);
    for (float elapsed = 0.0f; elapsed < flightTime;) {
        const float step = engine::Time::deltaTime();
        elapsed += step;
        transform().SetPosition(transform().position() + direction * (_speed * step));
        sphereRadius = kInDirectionRadius;
        if (Damageable* met =
                bullet_flight::CastAhead(transform().position(), direction, sphereRadius)) {
            OnProjectileHitDamageable(shootData, onComplete, met, direction);
            // Pending destruction is the sign that the hit was taken, and it ends the flight
            // without the completion. A body that cannot be damaged leaves the bullet alive, and
            // it flies on.
            if (sceneObject().IsPendingDestroy()) co_return;
        }
        co_await engine::NextFrame();
    }
    // Reached only when the time ran out without a hit taken; the completion gets the end position
    // while the bullet still exists.
    if (onComplete) onComplete(transform().position());
    engine::Destroy(&sceneObject());
}
