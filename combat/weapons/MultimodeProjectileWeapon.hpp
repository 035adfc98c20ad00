#pragma once

#include <functional>
#include <vector>

#include "combat/DamageableDistance.hpp"
#include "combat/weapons/BulletFlight.hpp"
#include "combat/weapons/MultimodeWeaponBase.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class SceneObject;
}

class DamageableSensorBase;
class DamageElement;
class DamageType;
class TeamData;
class WeaponDamageEffectController;

// One shot's numbers, copied into every flight, explosion and copy of the projectile.
struct MultimodeShootDataProjectile : MultimodeShootData {
    float range = 0.0f;
    float ricochetLeft = 0.0f;
    float piercingLeft = 0.0f;
};

// The weapons' projectile: it flies straight at a target and hits it when its time is up, or
// along a direction casting for what it meets. A hit damages, explodes (at once or over time),
// ricochets down the shot's shared target list or pierces on, and releases sub-projectiles.
// Ricochets and pierces are copies of the live projectile; sub-projectiles come from templates.
class MultimodeProjectileWeapon : public MultimodeWeaponBase {
public:
    using Completion = std::function<void()>;

    // Editor-set. Entry level − 1 is shown, the others hidden.
    std::vector<engine::Ref<engine::SceneObject>> weaponLevelVisuals;

    MultimodeProjectileWeapon() : MultimodeWeaponBase(true) {}

    void Init(float speed, const ::TeamData* teamData,
              std::vector<const engine::ObjectTemplate*> subProjectiles,
              const MultimodeVfxDataProjectile& vfx, const MultimodeSFXDataProjectile& sfx,
              const DamageElement* damageElement,
              WeaponDamageEffectController* weaponDamageEffectController,
              DamageableSensorBase* sensor, int weaponLevel);
    // At the first live entry of the list, which the shot and its ricochets share: straight at it
    // (`direct`) or along the heading to it. A missing or empty list destroys the projectile.
    void ShootToTarget(bullet_flight::SharedTargets targets,
                       const MultimodeShootDataProjectile& shootData, const DamageType* damageType,
                       bool direct);
    // `distance` along `direction` (its length scales the speed); the completion runs when the
    // flight ends. Never hits `damageableToIgnore`.
    void ShootAlongDirection(engine::Vector3 direction, float distance,
                             const MultimodeShootDataProjectile& shootData, Completion onComplete,
                             const DamageType* damageType, Damageable* damageableToIgnore);
    // False, and nothing happens, when the target is missing or cannot be damaged. No team test:
    // a damageable of the shooter's own side takes the hit and refuses its damage and effects.
    bool OnProjectileHitDamageable(const MultimodeShootDataProjectile& shootData,
                                   Damageable* target, engine::Vector3 direction,
                                   const DamageType* damageType);
    // Spends a ricochet; true when a copy flies on to the next hittable entry of the list.
    bool Ricochet(const MultimodeShootDataProjectile& shootData, const DamageType* damageType);
    // Spends a pierce; a copy flies on for the range left, if any.
    void Pierce(const MultimodeShootDataProjectile& shootData, Completion onComplete,
                engine::Vector3 direction, const DamageType* damageType,
                Damageable* damageableToIgnore);
    void SpawnSubProjectiles(const MultimodeShootDataProjectile& shootData,
                             const DamageType* damageType, Damageable* damageableToIgnore);

    int RicochetLeft() const { return _ricochetLeft; }
    int PiercingLeft() const { return _piercingLeft; }
    const bullet_flight::SharedTargets& Targets() const { return _targets; }

private:
    engine::Routine CR_ShootToTarget(engine::Vector3 direction, float distance,
                                     MultimodeShootDataProjectile shootData,
                                     engine::Ref<Damageable> target, const DamageType* damageType);
    engine::Routine CR_ShootInDirection(engine::Vector3 direction, float distance,
                                        MultimodeShootDataProjectile shootData,
                                        Completion onComplete, const DamageType* damageType,
                                        engine::Ref<Damageable> damageableToIgnore);
    void StartFlight(engine::Routine flight);
    // A copy of this projectile (or of a template) set up as this one is.
    MultimodeProjectileWeapon* CopyAt(engine::SceneObject* object,
                                      const MultimodeVfxDataProjectile& vfx,
                                      const MultimodeSFXDataProjectile& sfx, int weaponLevel);

    int _ricochetLeft = 0;
    int _piercingLeft = 0;
    bullet_flight::SharedTargets _targets;
    engine::RoutineHandle _flight;
};
