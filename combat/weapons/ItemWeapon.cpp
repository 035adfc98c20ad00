#include "combat/weapons/ItemWeapon.hpp"

#include <memory>
#include <utility>

#include "combat/Damageable.hpp"
#include "combat/weapons/RicochetBullet.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace {
// How far a bullet flies on past a target it can no longer hit.
constexpr float kFlyOnDistance = 20.0f;
}  // namespace

void ItemWeapon::Init(float speed, const ::TeamData* teamData, ItemDamageSource damageSource) {
    _bulletSpeed = speed;
    _teamData = teamData;
    _damageSource = std::move(damageSource);
}

void ItemWeapon::Shoot(const DamageableList& targets, engine::Vector3 fromPos, float damage,
                       const DamageType* damageType, float ricochetLeft, Completion onComplete) {
    _damage = damage;
    _damageType = damageType;
    _ricochetLeft = bullet_flight::Count(ricochetLeft);
    // A list of its own, which its ricochets then share: the caller's goes on changing.
    _targets = std::make_shared<DamageableList>(targets);
    Damageable* first = bullet_flight::FirstLive(*_targets);
    if (!first) {
        End(onComplete);
        return;
    }
    const engine::Vector3 toTarget = first->transform().position() - fromPos;
    engine::Vector3 heading = toTarget.Normalized();
    // Level flight, as the plain bullet's.
    heading.y = 0.0f;
    if (toTarget != engine::Vector3::zero()) transform().LookAt(first->transform().position());
    engine::StopRoutine(_flight);
    _flight = engine::StartRoutine(
        *this, CR_ShootToTarget(heading, toTarget.Magnitude(), first, std::move(onComplete)));
}

// One routine for both legs, so flying on past a target makes no second routine.
engine::Routine ItemWeapon::CR_ShootToTarget(engine::Vector3 direction, float distance,
                                             engine::Ref<Damageable> target,
                                             Completion onComplete) {
    const float flightTime = bullet_flight::FlightTime(distance, _bulletSpeed, *this);
    for (float elapsed = 0.0f; elapsed < flightTime;) {
        const float step = engine::Time::deltaTime();
        elapsed += step;
        transform().SetPosition(transform().position() + direction * (_bulletSpeed * step));
        co_await engine::NextFrame();
    }
    Damageable* struck = target.Get();
    if (struck && struck->CanBeDamaged()) {
        HitOnArrival(*struck);
        End(onComplete);
        co_return;
    }
    // The in-direction leg: along the same heading, hitting the first damageable met that can
    // be hit.
    const float flyOnTime = bullet_flight::FlightTime(kFlyOnDistance, _bulletSpeed, *this);
    for (float elapsed = 0.0f; elapsed < flyOnTime;) {
        const float step = engine::Time::deltaTime();
        elapsed += step;
        transform().SetPosition(transform().position() + direction * (_bulletSpeed * step));
        if (HitOnTheWay(direction)) break;
        co_await engine::NextFrame();
    }
    End(onComplete);
}

bool ItemWeapon::HitOnTheWay(engine::Vector3 direction) {
    Damageable* met = bullet_flight::CastAhead(transform().position(), direction, sphereRadius);
    if (!met || !met->CanBeDamaged()) return false;
    // A plain hit, and it does not bounce.
    _damageSource.Hit(*met, _damage, nullptr, _teamData, nullptr, engine::Vector3::zero(), false);
    return true;
}

void ItemWeapon::HitOnArrival(Damageable& target) {
    _damageSource.Hit(target, _damage, _damageType, _teamData, nullptr, engine::Vector3::zero(),
                      false);
    if (_ricochetLeft <= 0) return;
    --_ricochetLeft;
    bullet_flight::RemoveFirst(*_targets, &target);
    bullet_flight::PurgeDestroyed(*_targets);
    if (_targets->empty()) return;
    const engine::Transform& self = transform();
    engine::SceneObject* copy = engine::SpawnCopy(sceneObject(), self.position(), self.rotation());
    RicochetBullet* bounce = copy ? copy->GetComponent<RicochetBullet>() : nullptr;
    if (!bounce) {
        if (copy) {
            engine::Log::Warning("ItemWeapon on '" + name() +
                                 "' has no RicochetBullet beside it; its ricochets are lost.");
            engine::Destroy(copy);
        }
        return;
    }
    // The bounces keep the damage but carry no damage type.
    bounce->Init(_bulletSpeed, _teamData, _damageSource);
    bounce->Shoot(_targets, self.position(), _damage, static_cast<float>(_ricochetLeft));
}

void ItemWeapon::End(const Completion& onComplete) {
    if (onComplete) onComplete(transform().position());
    engine::Destroy(&sceneObject());
}
