#pragma once

#include "combat/ItemDamageSource.hpp"
#include "combat/weapons/BulletFlight.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"

class DamageableSensorBase;
class TeamData;

// A bullet that flies at the first target of a shared list, hits it on arrival wherever it has
// gone, and bounces on to the next remaining target as a copy of itself while its count lasts.
// The copies of one shot share the list; every hit that bounces takes its target off it.
class RicochetBullet : public engine::Component {
public:
    using Completion = bullet_flight::Completion;

    // Its speed, its side and, for an item's shot, the item its damage is booked to.
    void Init(float speed, const ::TeamData* teamData, ItemDamageSource damageSource = {});
    // Needs a live target: with none no bullet flies and the bullet is destroyed. The completion
    // comes with the bullet's position on arrival; the bounces carry none. When the list was
    // copied from a sensor (`listedBy`), each target taken off it is also taken off the sensor
    // through the sensor's own removal.
    void Shoot(bullet_flight::SharedTargets targets, engine::Vector3 fromPos, float damage,
               float ricochetLeft, Completion onComplete = {},
               DamageableSensorBase* listedBy = nullptr);

    float Speed() const { return _bulletSpeed; }
    int RicochetLeft() const { return _ricochetLeft; }

private:
    engine::Routine CR_Shoot(engine::Vector3 direction, float distance,
                             engine::Ref<Damageable> target, float damage, Completion onComplete);
    void Arrive(Damageable* target, float damage, const Completion& onComplete);

    float _bulletSpeed = 10.0f;
    int _ricochetLeft = 0;
    bullet_flight::SharedTargets _targets;
    const ::TeamData* _teamData = nullptr;
    ItemDamageSource _damageSource;
    engine::Ref<DamageableSensorBase> _listedBy;
    engine::RoutineHandle _flight;
};
