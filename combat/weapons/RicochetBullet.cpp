/*
 * Flies one bullet along a straight line fixed when it is shot, deals its damage on arrival and
 * hands any bounces left to a spawned copy. Init stores the speed, team and damage source, Shoot
 * picks the target and starts the routine, and Arrive settles the hit, spawns the copy and
 * destroys this bullet. The target list is shared along the chain, so what one bullet removes the
 * next no longer sees.
 */
#include "combat/weapons/RicochetBullet.hpp"

#include <utility>

#include "combat/Damageable.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void RicochetBullet::Init(float speed, const ::TeamData* teamData, ItemDamageSource damageSource) {
    _bulletSpeed = speed;
    _teamData = teamData;
    _damageSource = std::move(damageSource);
}

void RicochetBullet::Shoot(bullet_flight::SharedTargets targets, engine::Vector3 fromPos,
                           float damage, float ricochetLeft, Completion onComplete,
                           DamageableSensorBase* listedBy) {
    _ricochetLeft = bullet_flight::Count(ricochetLeft);
    _targets = std::move(targets);
    _listedBy = listedBy;
    Damageable* first = _targets ? bullet_flight::FirstLive(*_targets) : nullptr;
    if (!first) {
        engine::Destroy(&sceneObject());
        return;
    }
    const engine::Vector3 toTarget = first->transform().position() - fromPos;
    engine::StopRoutine(_flight);
    _flight = engine::StartRoutine(*this, CR_Shoot(toTarget.Normalized(), toTarget.Magnitude(),
                                                   first, damage, std::move(onComplete)));
}

engine::Routine RicochetBullet::CR_Shoot(engine::Vector3 direction, float distance,
                                         engine::Ref<Damageable> target, float damage,
                                         Completion onComplete) {
    const float flightTime = bullet_flight::FlightTime(distance, _bulletSpeed, *this);
    // Time is added before the move, so the last frame can carry the bullet past its distance: a
    // flight time of 0.05 s at 0.02 s frames takes three moves, 0.06 s of travel.
    for (float elapsed = 0.0f; elapsed < flightTime;) {
        const float step = engine::Time::deltaTime();
        elapsed += step;
        transform().SetPosition(transform().position() + direction * (_bulletSpeed * step));
        co_await engine::NextFrame();
    }
    Arrive(target.Get(), damage, onComplete);
}

void RicochetBullet::Arrive(Damageable* target, float damage, const Completion& onComplete) {
    if (target)
        _damageSource.Hit(*target, damage, nullptr, _teamData, nullptr, engine::Vector3::zero(),
                          false);
    // A count of 2 gives up to three hits: this bullet's, a copy's with 1 left and a copy's with
    // 0, which bounces no further.
    if (_ricochetLeft > 0) {
        --_ricochetLeft;
        bullet_flight::RemoveFirst(*_targets, target);
        if (DamageableSensorBase* sensor = _listedBy.Get(); sensor && target)
            sensor->RemoveDamageable(*target);
        bullet_flight::PurgeDestroyed(*_targets);
        if (!_targets->empty()) {
            const engine::Transform& self = transform();
            engine::SceneObject* copy =
                engine::SpawnCopy(sceneObject(), self.position(), self.rotation());
            if (RicochetBullet* next = copy ? copy->GetComponent<RicochetBullet>() : nullptr) {
                // Init has to come before Shoot, whose routine works out its flight time from the
                // speed.
                next->Init(_bulletSpeed, _teamData, _damageSource);
                next->Shoot(_targets, self.position(), damage, static_cast<float>(_ricochetLeft),
                            {}, _listedBy.Get());
            }
        }
    }
    // Called while the bullet still exists, since the position is read from its transform.
    if (onComplete) onComplete(transform().position());
    engine::Destroy(&sceneObject());
}
