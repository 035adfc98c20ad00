/*
 * Decides when a multimode weapon attacks and packs its editor values into the data its shots
 * carry. Each update first asks whether an attack is due, then gathers the targets in range into
 * _damageables, and Attack() runs only if that list has an entry. The remaining helpers serve the
 * attack itself: they find the throw's origin, spawn its effects and fill the shot's data.
 */
#include "combat/weapons/MultimodeAttackerBase.hpp"

#include "combat/WeaponDamageEffectController.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "framework/stats/Stat.hpp"

namespace {
// A missing stat counts as not positive, so callers need no null test of their own.
bool Positive(const Stat* stat) {
    return stat && stat->CurrentValue() > 0.0f;
}
}  // namespace

void MultimodeAttackerBase::OnStart() {
    AttackerBase::OnStart();
    // A controller set in the editor wins; the own object is searched only when the reference is
    // empty.
    if (!weaponDamageEffectController)
        weaponDamageEffectController = GetComponent<WeaponDamageEffectController>();
}

void MultimodeAttackerBase::OnUpdate() {
    AttackerBase::OnUpdate();
    // The order matters: targets are gathered only when an attack is due, and _damageables is then
    // fresh as Attack() starts.
    if (IsAttackTime() && CanAttack()) Attack();
}

bool MultimodeAttackerBase::CanAttack() {
    weapon_shot::GatherInRange(sensor.Get(), At(rangeStat), _damageables, RangeOrigin());
    return !_damageables.empty();
}

engine::Vector3 MultimodeAttackerBase::ThrowOrigin(const engine::Transform* spawnPoint) const {
    return spawnPoint ? spawnPoint->position() : weapon_shot::MuzzlePosition(*this);
}

void MultimodeAttackerBase::SpawnEffect(engine::Vector3 at) const {
    if (projectileSpawnVFX) engine::Spawn(*projectileSpawnVFX, at, engine::Quaternion::Identity());
}

MultimodeVfxDataProjectile MultimodeAttackerBase::MainVfx() const {
    // Fields not set here, such as explosionVFXPerEnemy, keep the struct's own defaults.
    MultimodeVfxDataProjectile vfx;
    vfx.hitVFX = projectileHitVFX;
    vfx.explosionVFX = projectileExplosionVFX;
    vfx.explosionVFXTimed = projectileExplosionVFXTimed;
    vfx.destroyVFX = projectileDestroyVFX;
    vfx.subHitVFX = subProjectileHitVFX;
    vfx.subExplosionVFX = subProjectileExplosionVFX;
    vfx.subDestroyVFX = subProjectileDestroyVFX;
    return vfx;
}

MultimodeSFXDataProjectile MultimodeAttackerBase::MainSfx() const {
    MultimodeSFXDataProjectile sfx;
    sfx.hitSFX = projectileHitSFX;
    sfx.explosionSFX = projectileExplosionSFX;
    sfx.explosionSFXTimed = projectileExplosionSFXTimed;
    sfx.destroySFX = projectileDestroySFX;
    sfx.subHitSFX = subProjectileHitSFX;
    sfx.subExplosionSFX = subProjectileExplosionSFX;
    sfx.subDestroySFX = subProjectileDestroySFX;
    return sfx;
}

void MultimodeAttackerBase::FillShot(MultimodeShootData& data, engine::Vector3 from,
                                     float damage) const {
    data.fromPos = from;
    data.weaponLevel = ItemLevel();
    data.damage = damage;
    // Explosions and sub-projectiles deal their stats as they are.
    data.explosionDamage = At(explosionOnHitDamageStat);
    data.explosionRange = At(explosionOnHitRangeStat);
    data.explosionDamageDuration = At(explosionOnHitDurartionStat);
    data.explosionEffects = explosionDamageEffects;
    data.subProjectileCount = At(subProjectileOnHitCountStat);
    data.subProjectileDamage = At(subProjectileOnHitDamageStat);
    data.subProjectileExplosionDamage = At(subProjectileExplosionOnHitDamageStat);
    data.subProjectileExplosionRange = At(subProjectileExplosionOnHitRangeStat);
    data.subProjectileDamageEffects = subProjectileDamageEffects;
    data.subProjectileExplosionEffects = subProjectileExplosionEffects;
    // This is a switch and not a factor: at the hit it decides whether GetDamageMultiplier() of
    // the target or plain 1 scales the damage.
    data.damageOnHitMultiplier = weaponDamageOnHitMultiplier;
    data.damageExplosionMultiplier = weaponDamageExplosionMultiplier;
    data.subDamageOnHitMultiplier = weaponSubDamageOnHitMultiplier;
    data.subDamageExplosionMultiplier = weaponSubDamageExplosionMultiplier;
    data.subTargetClosestEnemies = subProjectileTargetClosestEnemies;
}

void MultimodeAttackerBase::AddEffectMarkers(engine::Transform& carrier) const {
    for (const DamageEffectSet& entry : normalDamageEffects) {
        // An entry without a possibility stat passes, while one whose stat is 0 or less is left
        // out.
        if (entry.possibility && !Positive(entry.possibility)) continue;
        const DamageEffectType* type = entry.damageEffectType;
        if (!type || !type->effectWeaponVFX) continue;
        // Both stats must be above 0: an effect with value 5 and duration 0 gets no mark.
        if (!Positive(type->effectValueStat) || !Positive(type->effectDurationStat)) continue;
        engine::Spawn(*type->effectWeaponVFX, carrier.position(), engine::Quaternion::Identity(),
                      &carrier);
    }
}
