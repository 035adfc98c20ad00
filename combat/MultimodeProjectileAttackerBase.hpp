#pragma once

#include <memory>
#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/DamageableDistance.hpp"
#include "combat/weapons/BulletFlight.hpp"
#include "combat/weapons/MultimodeAttackerBase.hpp"
#include "combat/weapons/MultimodeProjectileWeapon.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

class DamageType;
class PlayerCombat;
class Stat;

// What the two multimode projectile attackers share: their editor values and one attack from a
// spawn point (a fan of projectiles, extra weaker volleys at a fixed interval, and a delayed
// trail shot). Every number is a stat read at the item's level. The kinds differ in where they
// measure and aim from and in how a volley is laid out.
class MultimodeProjectileAttackerBase : public MultimodeAttackerBase {
public:
    // Editor-set. The range stat is both the attack range and the flight range; the critical
    // chance is not read: their critical shots come from isNextAttackCrit.
    const engine::ObjectTemplate* projectileExplosionVFXPerEnemy = nullptr;
    // Projectiles per volley; 1 without.
    const Stat* ammoCountStat = nullptr;
    // Fan width in degrees; 0 without.
    const Stat* ammoSpreadAngleStat = nullptr;
    // The optional stats below count as 0 without.
    const Stat* ricochetStat = nullptr;
    const Stat* piercingStat = nullptr;
    // A one-projectile volley flies straight at its target rather than along the heading to it.
    bool weaponTargetsDirectly = true;

    const engine::ObjectTemplate* multimodeTrailProjectilePrefab = nullptr;
    const engine::ObjectTemplate* trailProjectileHitVFX = nullptr;
    const engine::ObjectTemplate* trailProjectileExplosionVFX = nullptr;
    const engine::ObjectTemplate* trailProjectileDestroyVFX = nullptr;
    const engine::AudioClip* trailProjectileHitSFX = nullptr;
    const engine::AudioClip* trailProjectileExplosionSFX = nullptr;
    const engine::AudioClip* trailProjectileDestroySFX = nullptr;
    float trailShootDelay = 0.1f;
    float trailShootDamageMultiplier = 0.5f;
    // Without it there is no trail shot.
    const Stat* trailProjectileCountStat = nullptr;
    const Stat* trailProjectileSpreadAngleStat = nullptr;
    const Stat* trailProjectileExplosionOnHitDamageStat = nullptr;
    const Stat* trailProjectileExplosionOnHitRangeStat = nullptr;
    std::vector<DamageEffectSet> trailProjectileDamageEffects;
    std::vector<DamageEffectSet> trailProjectileExplosionEffects;
    bool weaponTrailDamageOnHitMultiplier = false;
    bool weaponTrailDamageExplosionMultiplier = false;

    // Shots read while it is set are critical; a skill card sets it, and the attack that used it
    // clears it once its last volley (and its trail) have read it.
    bool isNextAttackCrit = false;

    bool GetCritStatus() const { return isNextAttackCrit; }

    void Inject(engine::Resolver& resolver) override;

    // `refDir` turned about the vertical axis (positive angles from +z towards −x).
    static engine::Vector3 RotateVector(engine::Vector3 refDir, float angleInDegrees);

    // One attack from the spawn point (the attacker itself when missing) at the targets.
    void AttackNow(engine::Transform* spawnPoint, const DamageableList& damageables);
    // One trail shot of `ammoCounter` projectiles, all dealing the revised `damage`.
    void ShootTrail(engine::Vector3 spawnPoint, int ammoCounter, engine::Vector3 refDir,
                    float angleBetween, const MultimodeVfxDataProjectile& vfx,
                    const MultimodeSFXDataProjectile& sfx, float damage, bool isCrit);

protected:
    // One attack's volleys and trail, with the target list they share. The attack is open while
    // a volley is still to come; when it closes, a critical flag it used is cleared.
    struct AttackRun {
        bullet_flight::SharedTargets targets;
        int open = 1;
        bool critUsed = false;
    };

    // The attacker's kind, for its log lines.
    virtual const char* KindName() const = 0;
    // The unit heading of an attack at a target.
    virtual engine::Vector3 TargetDirection(engine::Vector3 spawn, engine::Vector3 target) const;
    virtual void KeepDirections(engine::Vector3 targetDir, engine::Vector3 refDir) = 0;
    // The heading a trail shot is laid around, given its attack's target direction.
    virtual engine::Vector3 TrailDirection(engine::Vector3 attackDirection) const = 0;
    // One volley; true when its shots were critical.
    virtual bool ShootAmmo(engine::Vector3 spawnPoint, const bullet_flight::SharedTargets& targets,
                           int ammoCounter, engine::Vector3 refDir, float angleBetween,
                           const MultimodeVfxDataProjectile& vfx,
                           const MultimodeSFXDataProjectile& sfx, float damageMultiplier) = 0;

    void AttackNow(engine::Transform* spawnPoint, const std::shared_ptr<AttackRun>& run);
    void CloseRun(AttackRun& run);
    // The picked targets among `candidates` (null: the sensor said nothing); false without a
    // holder with an item, its type's picker and the item-combat service.
    bool PickTargets(const DamageableList* candidates, DamageableList& picked) const;

    engine::Vector3 SpawnPosition(const engine::Transform* spawnPoint) const;
    // The numbers of a main projectile: false without the item-combat service.
    bool MainShot(engine::Vector3 spawn, float damageMultiplier, MultimodeShootDataProjectile& data,
                  const DamageType*& damageType) const;
    // A projectile made from the template at `at` and set up to fly; null (logged) without one.
    MultimodeProjectileWeapon* MakeProjectile(const engine::ObjectTemplate* prefab,
                                              engine::Vector3 at,
                                              std::vector<const engine::ObjectTemplate*> subs,
                                              const MultimodeVfxDataProjectile& vfx,
                                              const MultimodeSFXDataProjectile& sfx);

    engine::Ref<PlayerCombat> _playerCombat;
    // The picker's result, reused.
    DamageableList _picked;
};
