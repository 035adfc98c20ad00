/*
 * Fires an item weapon's volleys from one muzzle at sensed targets. ExecuteAttack refreshes and
 * picks the targets, then hands a copy to the base's AttackNow, which works out the headings and
 * calls back into ShootAmmo for each volley. The direction stored by the latest attack also serves
 * its trail shots.
 */
#include "combat/MultimodeProjectileAttacker.hpp"

#include <memory>

#include "combat/DamageableSensorBase.hpp"
#include "engine/core/Transform.hpp"

void MultimodeProjectileAttacker::ExecuteAttack() {
    AttackerBase::ExecuteAttack();
    const DamageableList& targets = GetTargetDamageables();
    // Without the item-combat service there is no damage formula to shoot with.
    if (!Books()) return;
    auto run = std::make_shared<AttackRun>();
    // The list is copied because delayed volleys still use it after the next attack has refilled
    // the member behind the reference.
    run->targets = std::make_shared<DamageableList>(targets);
    MultimodeProjectileAttackerBase::AttackNow(muzzlePoint.Get(), run);
    CloseRun(*run);
}

engine::Vector3 MultimodeProjectileAttacker::GetAttackDirection() const {
    return -_targetDir;
}

const DamageableList& MultimodeProjectileAttacker::GetTargetDamageables() {
    DamageableSensorBase* targets = sensor.Get();
    const DamageableList* sorted =
        targets ? targets->GetUpdatedDistances(SpawnPosition(muzzlePoint.Get())) : nullptr;
    // Clearing on a silent sensor keeps the previous attack's candidates from lingering.
    if (sorted)
        _damageables = *sorted;
    else
        _damageables.clear();
    PickTargets(sorted ? &_damageables : nullptr, _picked);
    return _picked;
}

bool MultimodeProjectileAttacker::ShootAmmo(
    engine::Vector3 spawnPoint, const bullet_flight::SharedTargets& targets, int ammoCounter,
    engine::Vector3 refDir, float angleBetween, const MultimodeVfxDataProjectile& vfx,
    const MultimodeSFXDataProjectile& sfx, float damageMultiplier) {
    OnAttacked.Raise();
    if (ammoCounter <= 0) return false;
    MultimodeShootDataProjectile data;
    const DamageType* damageType = nullptr;
    if (!MainShot(spawnPoint, damageMultiplier, data, damageType)) return false;
    // The same flag state that MainShot has just read, returned so that AttackNow knows a critical
    // was used.
    const bool critical = isNextAttackCrit;
    // Shot i is turned i steps from the fan's edge: with 3 shots, a 30 degree spread and 15 degree
    // steps, they leave at -15, 0 and +15 degrees.
    for (int i = 0; i < ammoCounter; ++i) {
        MultimodeProjectileWeapon* projectile = MakeProjectile(
            multimodeProjectilePrefab, spawnPoint, multimodeSubProjectilePrefabs, vfx, sfx);
        if (!projectile) break;
        AddEffectMarkers(projectile->transform());
        if (shootStraightOnly)
            projectile->ShootAlongDirection(engine::Vector3::forward(), data.range, data, {},
                                            damageType, nullptr);
        else if (ammoCounter == 1)
            projectile->ShootToTarget(targets, data, damageType, weaponTargetsDirectly);
        else
            projectile->ShootAlongDirection(
                RotateVector(refDir, static_cast<float>(i) * angleBetween), data.range, data, {},
                damageType, nullptr);
    }
    return critical;
}
