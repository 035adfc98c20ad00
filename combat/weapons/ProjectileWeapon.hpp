#pragma once

#include "combat/DamageableDistance.hpp"
#include "combat/weapons/BulletFlight.hpp"
#include "combat/weapons/ShootData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"

class Damageable;
class TeamData;

// A plain bullet: it flies straight at the first target of its list for the time the distance
// takes at its speed and hits that target on arrival, wherever it has gone; each ricochet is a
// copy of the bullet that flies on to the next remaining target in list order. Shot in a
// direction instead, it casts a small sphere ahead every frame and hits the first damageable
// met.
class ProjectileWeapon : public engine::Component {
public:
    using Completion = bullet_flight::Completion;

    // Editor-set. Radius of the in-direction cast; the flight holds it at 0.15.
    float sphereRadius = 0.15f;

    // Its speed (units per second) and the side its hits count for.
    void Init(float speed, const ::TeamData* teamData);
    // Keeps the shot's damage, counts and a copy of the targets, then flies at the first of
    // them. With no target left the completion gets the bullet's position and the bullet goes.
    void ShootToTarget(const DamageableList& targets, const ShootData& shootData,
                       Completion onComplete = {});
    // Flies `distance` along `direction`, hitting the first damageable the cast meets; the
    // completion comes (and the bullet goes) when the distance is used without a hit.
    void ShootAlongDirection(engine::Vector3 direction, float distance, const ShootData& shootData,
                             Completion onComplete = {});
    // A target that is gone or cannot be damaged is left alone. Otherwise: the hit, the target
    // off the list, a ricochet while the count allows, and the bullet is destroyed.
    void OnProjectileHitDamageable(const ShootData& shootData, const Completion& onComplete,
                                   Damageable* target, engine::Vector3 direction);
    // Uses up one ricochet; true when a copy flies on to the next remaining target.
    bool Ricochet(const ShootData& shootData, Damageable* target);
    // Uses up one pierce: a copy flies 20 units along `direction`.
    void Pierce(const ShootData& shootData, Completion onComplete, engine::Vector3 direction);

    float Speed() const { return _speed; }
    const ::TeamData* TeamData() const { return _teamData; }
    float Damage() const { return _damage; }
    int RicochetLeft() const { return _ricochetLeft; }
    int PiercingLeft() const { return _piercingLeft; }
    // The targets still to come (the one flown at first).
    const DamageableList& Targets() const { return _targets; }

private:
    void Keep(const ShootData& shootData);
    void StartFlight(engine::Routine flight);
    engine::Routine CR_ShootToTarget(engine::Vector3 direction, float distance, ShootData shootData,
                                     engine::Ref<Damageable> target);
    engine::Routine CR_ShootInDirection(engine::Vector3 direction, float distance,
                                        ShootData shootData, Completion onComplete);

    float _speed = 10.0f;
    int _ricochetLeft = 0;
    DamageableList _targets;
    const ::TeamData* _teamData = nullptr;
    float _damage = 0.0f;
    int _piercingLeft = 0;
    engine::RoutineHandle _flight;
};
