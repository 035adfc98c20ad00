#pragma once

#include <vector>

#include "combat/AttackerBase.hpp"
#include "combat/DamageEffectType.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"

namespace engine {
class Transform;
}

class DamageElement;
class DamageType;
class ItemAttackerDataHolder;
class MultimodeThrowableWeapon;
class PlayerCombat;
class Stat;
class WeaponDamageEffectController;
struct MultimodeSFXDataProjectile;
struct MultimodeVfxDataProjectile;

// The item weapon that lobs a throwable onto its target in a jump arc, one per volley, each
// throw rolling its own critical hit. Its current targets are the attacker's candidates
// (AttackerBase::Damageables). Stats are read at the item's level; an absent stat gives 0.
class MultimodeThrowableAttacker : public AttackerBase {
public:
    // Editor-set. The throwable's template (it carries a MultimodeThrowableWeapon).
    const engine::ObjectTemplate* multimodeProjectilePrefab = nullptr;
    float projectileSpeed = 60.0f;
    // Used as max(value, 1).
    float criticalDamageMultiplier = 5.0f;
    const DamageType* critDamageType = nullptr;
    const DamageElement* damageElementType = nullptr;
    const engine::ObjectTemplate* projectileSpawnVFX = nullptr;
    const engine::ObjectTemplate* projectileHitVFX = nullptr;
    const engine::ObjectTemplate* projectileDestroyVFX = nullptr;
    const engine::AudioClip* projectileHitSFX = nullptr;
    const engine::AudioClip* projectileDestroySFX = nullptr;
    const Stat* damageStat = nullptr;
    // The attack range only: a throw has no flight range.
    const Stat* rangeStat = nullptr;
    // The chance of a critical throw.
    const Stat* criticalPossibilityStat = nullptr;
    std::vector<DamageEffectSet> normalDamageEffects;
    // Added to the normal effects for a critical throw.
    std::vector<DamageEffectSet> critDamageEffects;
    // Kept for the editor; not read.
    bool animateHand = true;
    const engine::ObjectTemplate* projectileExplosionVFX = nullptr;
    const engine::ObjectTemplate* projectileExplosionVFXTimed = nullptr;
    const engine::AudioClip* projectileExplosionSFX = nullptr;
    const engine::AudioClip* projectileExplosionSFXTimed = nullptr;
    float additionalShootDelay = 0.25f;
    float additionalShootDamageMultiplier = 0.5f;
    const Stat* additionalShootCountStat = nullptr;
    const Stat* ricochetStat = nullptr;
    const Stat* explosionOnHitDamageStat = nullptr;
    const Stat* explosionOnHitRangeStat = nullptr;
    const Stat* explosionOnHitDurartionStat = nullptr;
    std::vector<DamageEffectSet> explosionDamageEffects;
    // Taken from the attacker's own object when empty at start.
    engine::Ref<WeaponDamageEffectController> weaponDamageEffectController;
    bool weaponDamageOnHitMultiplier = false;
    bool weaponDamageExplosionMultiplier = false;
    std::vector<const engine::ObjectTemplate*> multimodeSubProjectilePrefabs;
    const engine::ObjectTemplate* subProjectileHitVFX = nullptr;
    const engine::ObjectTemplate* subProjectileExplosionVFX = nullptr;
    const engine::ObjectTemplate* subProjectileDestroyVFX = nullptr;
    const engine::AudioClip* subProjectileHitSFX = nullptr;
    const engine::AudioClip* subProjectileExplosionSFX = nullptr;
    const engine::AudioClip* subProjectileDestroySFX = nullptr;
    bool subProjectileTargetClosestEnemies = false;
    const Stat* subProjectileOnHitCountStat = nullptr;
    const Stat* subProjectileOnHitDamageStat = nullptr;
    const Stat* subProjectileExplosionOnHitDamageStat = nullptr;
    const Stat* subProjectileExplosionOnHitRangeStat = nullptr;
    std::vector<DamageEffectSet> subProjectileDamageEffects;
    std::vector<DamageEffectSet> subProjectileExplosionEffects;
    bool weaponSubDamageOnHitMultiplier = false;
    bool weaponSubDamageExplosionMultiplier = false;

    ::ItemAttackerDataHolder* ItemAttackerDataHolder() const {
        return _itemAttackerDataHolder.Get();
    }

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnUpdate() override;
    void ExecuteAttack() override;

    // A damageable of the sensor strictly within range of the sensor itself; the in-range ones
    // become the candidates.
    bool CanAttack();
    // The sensor's damageables nearest the muzzle first (the candidates), as the item type's
    // picker orders them; empty while the sensor answers nothing.
    DamageableList GetTargetDamageables();
    // One attack: a throw at once and the extra volleys later, all at the list's first entry.
    void AttackNow(engine::Transform* spawnPoint, const DamageableList& damageables);
    void ThrowAmmo(engine::Vector3 spawnPoint, const DamageableList& damageables,
                   const MultimodeVfxDataProjectile& vfx, const MultimodeSFXDataProjectile& sfx,
                   float damageMultiplier);

protected:
    engine::Ref<::ItemAttackerDataHolder> _itemAttackerDataHolder;

private:
    int ItemLevel() const;
    float At(const Stat* stat) const;

    // Needed only when an attack picks its targets, so a weapon set up without a player waits
    // until then to say so.
    engine::Lazy<PlayerCombat> _playerCombat;
    DamageableList _picked;
};
