/*
 * Attacks from several muzzles at once with a mix of projectile templates. Attack picks the
 * targets, then runs the base's AttackNow for each muzzle on one shared AttackRun; each of those
 * calls comes back to ShootAmmo, which goes through all templates. KeepDirections stores the
 * heading that multi-projectile volleys fly along, and TargetDirection may move the aiming origin
 * to the player.
 */
#include "combat/MultimodeProjectileAttackers.hpp"

#include <memory>

#include "combat/PlayerCombat.hpp"
#include "engine/core/Transform.hpp"

void MultimodeProjectileAttackers::Attack() {
    AttackerBase::Attack();
    if (!PickTargets(&_damageables, _picked)) return;
    // One list for every muzzle and volley of the attack, which their hits take targets off.
    auto run = std::make_shared<AttackRun>();
    run->targets = std::make_shared<DamageableList>(_picked);
    // ShootAmmo loops over the same entries again, so the counts multiply: 2 entries and 3
    // projectiles per volley make 2 x 3 x 2 = 12 projectiles in the first round.
    for (const MultimodeProjectileMuzzle& entry : multimodeProjectilePrefabs) {
        SetMuzzlePoint(entry.muzzle.Get());
        MultimodeProjectileAttackerBase::AttackNow(entry.muzzle.Get(), run);
    }
    // Closed only after the last muzzle; the run's initial count keeps it open until then, so a
    // critical covers all muzzles.
    CloseRun(*run);
}

engine::Vector3 MultimodeProjectileAttackers::GetAttackDirection() const {
    return -_ammoDir;
}

engine::Vector3 MultimodeProjectileAttackers::TargetDirection(engine::Vector3 spawn,
                                                              engine::Vector3 target) const {
    const PlayerCombat* player = _playerCombat.Get();
    // With the muzzle at z 5, the target at 3 and the player at 0, aiming from the muzzle would
    // point backwards; from the player, the heading still has positive z.
    if (target.z < spawn.z && player)
        return MultimodeProjectileAttackerBase::TargetDirection(player->transform().position(),
                                                                target);
    return MultimodeProjectileAttackerBase::TargetDirection(spawn, target);
}

bool MultimodeProjectileAttackers::ShootAmmo(engine::Vector3 spawnPoint,
                                             const bullet_flight::SharedTargets& targets,
                                             int ammoCounter, engine::Vector3, float,
                                             const MultimodeVfxDataProjectile& vfx,
                                             const MultimodeSFXDataProjectile& sfx,
                                             float damageMultiplier) {
    if (ammoCounter <= 0) return false;
    MultimodeShootDataProjectile data;
    const DamageType* damageType = nullptr;
    if (!MainShot(spawnPoint, damageMultiplier, data, damageType)) return false;
    for (int i = 0; i < ammoCounter; ++i)
        for (const MultimodeProjectileMuzzle& entry : multimodeProjectilePrefabs) {
            MultimodeProjectileWeapon* projectile =
                MakeProjectile(entry.prefab, spawnPoint, multimodeSubProjectilePrefabs, vfx, sfx);
            // Each entry has its own template, so one that fails does not cost the others their
            // shot.
            if (!projectile) continue;
            AddEffectMarkers(projectile->transform());
            if (ammoCounter == 1)
                projectile->ShootToTarget(targets, data, damageType, weaponTargetsDirectly);
            else
                projectile->ShootAlongDirection(_ammoDir, data.range, data, {}, damageType,
                                                nullptr);
        }
    // Still the state MainShot read, as the flag is cleared in CloseRun, after AttackNow has noted
    // this result.
    return isNextAttackCrit;
}
