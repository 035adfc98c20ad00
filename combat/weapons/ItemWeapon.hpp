#pragma once

#include "combat/ItemDamageSource.hpp"
#include "combat/weapons/BulletFlight.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"

class DamageType;
class TeamData;

// An item's bullet: it flies at the first target and hits it on arrival wherever it has gone,
// handing its ricochets to the RicochetBullet on its own object (a copy of the bullet flies
// them). A target that can no longer be hit is flown past: the bullet goes on for 20 units and
// hits the first damageable its cast meets that can be.
class ItemWeapon : public engine::Component {
public:
    using Completion = bullet_flight::Completion;

    // Editor-set. Radius of the fly-on cast.
    float sphereRadius = 0.15f;

    // Its speed, its side and the item its damage is booked to.
    void Init(float speed, const ::TeamData* teamData, ItemDamageSource damageSource = {});
    // Keeps the damage, the count and a copy of the targets, then flies at the first of them.
    // With no target left the completion gets the bullet's position and the bullet goes. The
    // completion also ends every flight, before the bullet is destroyed.
    void Shoot(const DamageableList& targets, engine::Vector3 fromPos, float damage,
               const DamageType* damageType, float ricochetLeft, Completion onComplete = {});

    float Speed() const { return _bulletSpeed; }
    int RicochetLeft() const { return _ricochetLeft; }
    float Damage() const { return _damage; }

private:
    engine::Routine CR_ShootToTarget(engine::Vector3 direction, float distance,
                                     engine::Ref<Damageable> target, Completion onComplete);
    // The fly-on leg's cast of one frame; true when it hit.
    bool HitOnTheWay(engine::Vector3 direction);
    void HitOnArrival(Damageable& target);
    void End(const Completion& onComplete);

    float _bulletSpeed = 10.0f;
    int _ricochetLeft = 0;
    bullet_flight::SharedTargets _targets;
    const ::TeamData* _teamData = nullptr;
    float _damage = 0.0f;
    const DamageType* _damageType = nullptr;
    ItemDamageSource _damageSource;
    engine::RoutineHandle _flight;
};
