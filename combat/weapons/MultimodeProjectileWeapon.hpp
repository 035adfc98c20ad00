#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/DamageableDistance.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/weapons/BulletFlight.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class DamageableSensorBase;
class DamageEffectController;
class DamageElement;
class DamageType;
class SoundManager;
class TeamData;
class WeaponDamageEffectController;

// One shot's numbers, copied into every flight, explosion and copy of the projectile.
struct MultimodeShootDataProjectile {
    engine::Vector3 fromPos;
    int weaponLevel = 0;
    float damage = 0.0f;
    float range = 0.0f;
    std::vector<DamageEffectSet> damageEffects;
    float ricochetLeft = 0.0f;
    float piercingLeft = 0.0f;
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

// Effect templates of a projectile; any may be missing.
struct MultimodeVfxDataProjectile {
    const engine::ObjectTemplate* hitVFX = nullptr;
    const engine::ObjectTemplate* explosionVFX = nullptr;
    const engine::ObjectTemplate* explosionVFXTimed = nullptr;
    const engine::ObjectTemplate* explosionVFXPerEnemy = nullptr;
    const engine::ObjectTemplate* destroyVFX = nullptr;
    const engine::ObjectTemplate* subHitVFX = nullptr;
    const engine::ObjectTemplate* subExplosionVFX = nullptr;
    const engine::ObjectTemplate* subDestroyVFX = nullptr;

    // The set a sub-projectile flies with: the sub effects in the main roles.
    MultimodeVfxDataProjectile SubSet() const {
        MultimodeVfxDataProjectile sub;
        sub.hitVFX = subHitVFX;
        sub.explosionVFX = subExplosionVFX;
        sub.destroyVFX = subDestroyVFX;
        return sub;
    }
};

// Sound clips of a projectile, with the roles of the effects of the same names.
struct MultimodeSFXDataProjectile {
    const engine::AudioClip* hitSFX = nullptr;
    const engine::AudioClip* explosionSFX = nullptr;
    const engine::AudioClip* explosionSFXTimed = nullptr;
    const engine::AudioClip* destroySFX = nullptr;
    const engine::AudioClip* subHitSFX = nullptr;
    const engine::AudioClip* subExplosionSFX = nullptr;
    const engine::AudioClip* subDestroySFX = nullptr;

    // The set a sub-projectile flies with: the sub sounds in the main roles.
    MultimodeSFXDataProjectile SubSet() const {
        MultimodeSFXDataProjectile sub;
        sub.hitSFX = subHitSFX;
        sub.explosionSFX = subExplosionSFX;
        sub.destroySFX = subDestroySFX;
        return sub;
    }
};

// World-space headings of a spread of sub-projectiles.
struct DirectionSets {
    std::vector<engine::Vector3> directions;
};

// The weapons' projectile: it flies straight at a target and hits it when its time is up, or
// along a direction casting for what it meets. A hit damages, explodes (at once or over time),
// ricochets down the shot's shared target list or pierces on, and releases sub-projectiles.
// Ricochets and pierces are copies of the live projectile; sub-projectiles come from templates.
class MultimodeProjectileWeapon : public engine::Component {
public:
    using Completion = std::function<void()>;

    // Editor-set. Entry level − 1 is shown, the others hidden.
    std::vector<engine::Ref<engine::SceneObject>> weaponLevelVisuals;
    float projectileSensorRadius = 0.15f;
    float areaDamageOverTimeScanInterval = 0.1f;
    // Entry k is used when k + 1 sub-projectiles fly along directions.
    std::vector<DirectionSets> subProjectileDirections;

    void Inject(engine::Resolver& resolver) override;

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
    float GetDamageMultiplier(const Damageable& target) const;
    // Spends a ricochet; true when a copy flies on to the next hittable entry of the list.
    bool Ricochet(const MultimodeShootDataProjectile& shootData, const DamageType* damageType);
    // Spends a pierce; a copy flies on for the range left, if any.
    void Pierce(const MultimodeShootDataProjectile& shootData, Completion onComplete,
                engine::Vector3 direction, const DamageType* damageType,
                Damageable* damageableToIgnore);
    void SpawnSubProjectiles(const MultimodeShootDataProjectile& shootData,
                             const DamageType* damageType, Damageable* damageableToIgnore);

    // Rolls each entry in order against its chance at `weaponLevel` and applies the winners.
    static void RollEffects(const std::vector<DamageEffectSet>& effects, int weaponLevel,
                            DamageEffectController& target, engine::Vector3 from,
                            const ::TeamData* teamData);

    // The item its hits and explosions are booked to; copies and sub-projectiles keep it.
    void SetDamageSource(ItemDamageSource source) { _damageSource = std::move(source); }
    float ProjectileSpeed() const { return _projectileSpeed; }
    int RicochetLeft() const { return _ricochetLeft; }
    int PiercingLeft() const { return _piercingLeft; }
    const bullet_flight::SharedTargets& Targets() const { return _targets; }
    const MultimodeVfxDataProjectile& VfxSet() const { return _vfxSet; }
    const MultimodeSFXDataProjectile& SfxSet() const { return _sfxSet; }

private:
    // The explosion buffer's size: at most this many colliders count per overlap.
    static constexpr int kExplosionBuffer = 50;

    engine::Routine CR_ShootToTarget(engine::Vector3 direction, float distance,
                                     MultimodeShootDataProjectile shootData,
                                     engine::Ref<Damageable> target, const DamageType* damageType);
    engine::Routine CR_ShootInDirection(engine::Vector3 direction, float distance,
                                        MultimodeShootDataProjectile shootData,
                                        Completion onComplete, const DamageType* damageType,
                                        engine::Ref<Damageable> damageableToIgnore);
    engine::Routine HandleAreaDamage(MultimodeShootDataProjectile shootData,
                                     engine::Ref<Damageable> target);
    void StartFlight(engine::Routine flight);
    // A copy of this projectile (or of a template) set up as this one is.
    MultimodeProjectileWeapon* CopyAt(engine::SceneObject* object,
                                      const MultimodeVfxDataProjectile& vfx,
                                      const MultimodeSFXDataProjectile& sfx, int weaponLevel);
    void Effect(const engine::ObjectTemplate* vfx, const engine::AudioClip* sfx);
    void PerVictimEffect(const Damageable& victim);

    engine::Ref<SoundManager> _soundManager;
    MultimodeVfxDataProjectile _vfxSet;
    MultimodeSFXDataProjectile _sfxSet;
    std::vector<const engine::ObjectTemplate*> _subProjectilePrefabs;
    float _projectileSpeed = 10.0f;
    int _ricochetLeft = 0;
    int _piercingLeft = 0;
    bullet_flight::SharedTargets _targets;
    const ::TeamData* _teamData = nullptr;
    const DamageElement* _damageElement = nullptr;
    engine::Ref<WeaponDamageEffectController> _weaponDamageEffectController;
    ItemDamageSource _damageSource;
    engine::Ref<DamageableSensorBase> _sensor;
    engine::RoutineHandle _flight;
    // Reused by the explosion's overlaps and its list of victims already rolled.
    std::array<engine::Collider*, kExplosionBuffer> _overlaps{};
    // Refs, so a victim gone and another made at its address is not taken for it.
    DamageableList _affected;
    std::vector<DamageableDistance> _candidates;
};
