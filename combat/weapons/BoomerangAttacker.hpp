#pragma once

#include <memory>
#include <vector>

#include "combat/AttackerBase.hpp"
#include "combat/DamageEffectType.hpp"
#include "combat/weapons/MultimodeProjectileWeapon.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

class DamageElement;
class DamageType;
class ItemAttackerDataHolder;
class PlayerCombat;
class Stat;
class WeaponDamageEffectController;

// The item weapon that throws boomerangs: as soon as it is ready with someone in range of its
// sensor, one throw at the picked targets, and the extra throws later at a share of the damage.
// Each boomerang rolls its own critical hits. Stats are read at the item's level; an absent stat
// gives 0.
class BoomerangAttacker : public AttackerBase {
public:
    // Editor-set. The boomerang's template (it carries a BoomerangWeapon).
    const engine::ObjectTemplate* multimodeProjectilePrefab = nullptr;
    float projectileSpeed = 60.0f;
    // Used as max(value, 1).
    float criticalDamageMultiplier = 5.0f;
    const DamageType* critDamageType = nullptr;
    const DamageElement* damageElementType = nullptr;
    // Made at the spawn point once per attack.
    const engine::ObjectTemplate* projectileSpawnVFX = nullptr;
    const engine::ObjectTemplate* projectileHitVFX = nullptr;
    const engine::ObjectTemplate* projectileDestroyVFX = nullptr;
    const engine::AudioClip* projectileHitSFX = nullptr;
    const engine::AudioClip* projectileDestroySFX = nullptr;
    const Stat* damageStat = nullptr;
    // The length of a leg, and the attack range.
    const Stat* rangeStat = nullptr;
    const Stat* criticalPossibilityStat = nullptr;
    std::vector<DamageEffectSet> normalDamageEffects;
    // Rolled in addition on a critical hit.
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
    // Returns of each boomerang; the boomerang card writes it.
    const Stat* bounceBackStat = nullptr;
    const Stat* explosionOnHitDamageStat = nullptr;
    const Stat* explosionOnHitRangeStat = nullptr;
    const Stat* explosionOnHitDurartionStat = nullptr;
    std::vector<DamageEffectSet> explosionDamageEffects;
    // Taken from the attacker's own object when empty at start.
    engine::Ref<WeaponDamageEffectController> weaponDamageEffectController;
    bool weaponDamageOnHitMultiplier = false;
    bool weaponDamageExplosionMultiplier = false;
    // Used in turn; each carries a BoomerangWeapon.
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
    // Throws at once; the attacked notice follows after the attack delay.
    void Attack() override;

    // A damageable of the sensor strictly within range of the sensor itself; the in-range ones
    // become the candidates.
    bool CanAttack();
    // One attack: a throw at once and the extra throws later, all at the same targets.
    void AttackNow(engine::Transform* spawnPoint, const DamageableList& damageables);
    void ShootBoomerang(engine::Vector3 spawnPoint, const DamageableList& damageables,
                        const MultimodeVfxDataProjectile& vfx,
                        const MultimodeSFXDataProjectile& sfx, float damageMultiplier);

protected:
    engine::Ref<::ItemAttackerDataHolder> _itemAttackerDataHolder;

private:
    // What a later throw of an attack needs.
    struct ExtraThrow {
        engine::Ref<engine::Transform> spawnPoint;
        std::shared_ptr<const DamageableList> damageables;
        MultimodeVfxDataProjectile vfx;
        MultimodeSFXDataProjectile sfx;
    };

    void ThrowWhenDue(const ExtraThrow& extra, double due, float delay);
    int ItemLevel() const;
    float At(const Stat* stat) const;

    // Needed only when an attack picks its targets.
    engine::Lazy<PlayerCombat> _playerCombat;
    DamageableList _picked;
};
