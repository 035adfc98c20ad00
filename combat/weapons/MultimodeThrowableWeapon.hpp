#pragma once

#include <vector>

#include "combat/DamageableDistance.hpp"
#include "combat/weapons/MultimodeWeaponBase.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

class DamageType;

// One throw's numbers, copied into every landing, explosion and copy of the throwable. A throw
// has no flight range and never pierces.
struct MultimodeShootDataThrowable : MultimodeShootData {
    float ricochetLeft = 0.0f;
};

// The weapons' throwable: it jumps in an arc onto where its target stood and lands on that
// target wherever it has gone, with no collision test in flight. A landing damages, explodes (at
// once or over time, the throwable vanishing), ricochets down its own copy of the list and
// releases sub-throwables. Ricochets are copies of the live throwable; sub-throwables come from
// templates.
class MultimodeThrowableWeapon : public MultimodeWeaponBase {
public:
    // Its projectileSensorRadius is not read: a throw has no sensor. Each vector of a direction
    // set is the offset its sub-throwable lands at.

    // How high an arc rises over the thrown distance: onto a target, and along a direction.
    static constexpr float kTargetJumpHeight = 1.1f;
    static constexpr float kDirectionJumpHeight = 0.5f;
    // The swell at the top of the arc, times the size at the throw.
    static constexpr float kSwell = 1.5f;

    MultimodeThrowableWeapon() : MultimodeWeaponBase(true) {}

    // At the first live entry of the list, which becomes this throwable's own. A missing target
    // (an empty list, or one whose entries are all gone) destroys the throwable.
    void ShootToTarget(const DamageableList& targets, const MultimodeShootDataThrowable& shootData,
                       const DamageType* damageType);
    // Lands at its position + `direction` (the vector's length is the distance).
    void ShootAlongDirection(engine::Vector3 direction,
                             const MultimodeShootDataThrowable& shootData,
                             const DamageType* damageType);
    // The landing. A target missing, gone or unable to be damaged takes nothing; the throwable
    // still releases its sub-throwables and explodes.
    void OnProjectileHitDamageable(const MultimodeShootDataThrowable& shootData, Damageable* target,
                                   engine::Vector3 direction, const DamageType* damageType);
    // Spends a ricochet; true when a copy is thrown on at the next entry of the list.
    bool Ricochet(const MultimodeShootDataThrowable& shootData, Damageable* target,
                  const DamageType* damageType);
    void SpawnSubProjectiles(const MultimodeShootDataThrowable& shootData,
                             const DamageType* damageType, Damageable* damageableToIgnore);

    int RicochetLeft() const { return _ricochetLeft; }
    const DamageableList& Targets() const { return _targets; }

private:
    // The arc to `end` over `duration`, then the landing on `target` (none along a direction).
    void Jump(engine::Vector3 end, float height, float duration,
              const MultimodeShootDataThrowable& shootData, engine::Ref<Damageable> target,
              const DamageType* damageType);
    void Land(const MultimodeShootDataThrowable& shootData, engine::Ref<Damageable> target);
    MultimodeThrowableWeapon* CopyAt(engine::SceneObject* object,
                                     const MultimodeVfxDataProjectile& vfx,
                                     const MultimodeSFXDataProjectile& sfx);

    int _ricochetLeft = 0;
    DamageableList _targets;
    // The size it is thrown at, which a ricochet copy is thrown at again.
    engine::Vector3 _thrownScale = engine::Vector3::one();
    engine::TweenHandle _jump;
    engine::TweenHandle _swell;
};
