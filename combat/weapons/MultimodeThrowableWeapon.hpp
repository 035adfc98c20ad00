#pragma once

#include <array>
#include <utility>
#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/DamageableDistance.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/weapons/MultimodeProjectileWeapon.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {
class Collider;
}

class DamageableSensorBase;
class DamageElement;
class DamageType;
class SoundManager;
class TeamData;
class WeaponDamageEffectController;

// One throw's numbers, copied into every landing, explosion and copy of the throwable. A throw
// has no flight range and never pierces.
struct MultimodeShootDataThrowable {
    engine::Vector3 fromPos;
    int weaponLevel = 0;
    float damage = 0.0f;
    std::vector<DamageEffectSet> damageEffects;
    float ricochetLeft = 0.0f;
    float explosionDamage = 0.0f;
    float explosionRange = 0.0f;
    // 0 or less: the explosion is instant; above: seconds of damage over time.
    float explosionDamageDuration = 0.0f;
    std::vector<DamageEffectSet> explosionEffects;
    float subProjectileCount = 0.0f;
    float subProjectileDamage = 0.0f;
    float subProjectileExplosionDamage = 0.0f;
    float subProjectileExplosionRange = 0.0f;
    std::vector<DamageEffectSet> subProjectileDamageEffects;
    std::vector<DamageEffectSet> subProjectileExplosionEffects;
    bool damageOnHitMultiplier = false;
    bool damageExplosionMultiplier = false;
    bool subDamageOnHitMultiplier = false;
    bool subDamageExplosionMultiplier = false;
    bool subTargetClosestEnemies = false;
};

// The weapons' throwable: it jumps in an arc onto where its target stood and lands on that
// target wherever it has gone, with no collision test in flight. A landing damages, explodes (at
// once or over time, the throwable vanishing), ricochets down its own copy of the list and
// releases sub-throwables. Ricochets are copies of the live throwable; sub-throwables come from
// templates.
class MultimodeThrowableWeapon : public engine::Component {
public:
    // Editor-set. Kept for the editor: a throw has no sensor.
    float projectileSensorRadius = 0.15f;
    float areaDamageOverTimeScanInterval = 0.1f;
    // Entry k is used when k + 1 sub-throwables go along directions; each vector is the offset
    // the sub-throwable lands at.
    std::vector<DirectionSets> subProjectileDirections;

    // How high an arc rises over the thrown distance: onto a target, and along a direction.
    static constexpr float kTargetJumpHeight = 1.1f;
    static constexpr float kDirectionJumpHeight = 0.5f;
    // The swell at the top of the arc, times the size at the throw.
    static constexpr float kSwell = 1.5f;

    void Inject(engine::Resolver& resolver) override;

    void Init(float speed, const ::TeamData* teamData,
              std::vector<const engine::ObjectTemplate*> subProjectiles,
              const MultimodeVfxDataProjectile& vfx, const MultimodeSFXDataProjectile& sfx,
              const DamageElement* damageElement,
              WeaponDamageEffectController* weaponDamageEffectController,
              DamageableSensorBase* sensor);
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
    float GetDamageMultiplier(const Damageable& target) const;
    // The item its hits and explosions are booked to; copies and sub-projectiles keep it.
    void SetDamageSource(ItemDamageSource source) { _damageSource = std::move(source); }
    // Spends a ricochet; true when a copy is thrown on at the next entry of the list.
    bool Ricochet(const MultimodeShootDataThrowable& shootData, Damageable* target,
                  const DamageType* damageType);
    void SpawnSubProjectiles(const MultimodeShootDataThrowable& shootData,
                             const DamageType* damageType, Damageable* damageableToIgnore);

    float ProjectileSpeed() const { return _projectileSpeed; }
    int RicochetLeft() const { return _ricochetLeft; }
    const DamageableList& Targets() const { return _targets; }
    const MultimodeVfxDataProjectile& VfxSet() const { return _vfxSet; }
    const MultimodeSFXDataProjectile& SfxSet() const { return _sfxSet; }

private:
    // The explosion buffer's size: at most this many colliders count per overlap.
    static constexpr int kExplosionBuffer = 50;

    // The arc to `end` over `duration`, then the landing on `target` (none along a direction).
    void Jump(engine::Vector3 end, float height, float duration,
              const MultimodeShootDataThrowable& shootData, engine::Ref<Damageable> target,
              const DamageType* damageType);
    engine::Routine HandleAreaDamage(MultimodeShootDataThrowable shootData,
                                     engine::Ref<Damageable> target);
    MultimodeThrowableWeapon* CopyAt(engine::SceneObject* object,
                                     const MultimodeVfxDataProjectile& vfx,
                                     const MultimodeSFXDataProjectile& sfx);
    void Effect(const engine::ObjectTemplate* vfx, const engine::AudioClip* sfx);
    void RollOn(const std::vector<DamageEffectSet>& effects, int weaponLevel, Damageable& victim);

    engine::Ref<SoundManager> _soundManager;
    MultimodeVfxDataProjectile _vfxSet;
    MultimodeSFXDataProjectile _sfxSet;
    std::vector<const engine::ObjectTemplate*> _subProjectilePrefabs;
    float _projectileSpeed = 10.0f;
    int _ricochetLeft = 0;
    DamageableList _targets;
    const ::TeamData* _teamData = nullptr;
    const DamageElement* _damageElement = nullptr;
    engine::Ref<WeaponDamageEffectController> _weaponDamageEffectController;
    ItemDamageSource _damageSource;
    engine::Ref<DamageableSensorBase> _sensor;
    // The size it is thrown at, which a ricochet copy is thrown at again.
    engine::Vector3 _thrownScale = engine::Vector3::one();
    engine::TweenHandle _jump;
    engine::TweenHandle _swell;
    // Reused by the explosion's overlaps and its list of victims already rolled.
    std::array<engine::Collider*, kExplosionBuffer> _overlaps{};
    DamageableList _affected;
    std::vector<DamageableDistance> _candidates;
};
