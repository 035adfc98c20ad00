/*
 * Fires one projectile when the attack is ready and something is in range. CanAttack fills the
 * candidate list, Attack lets the picker turn it into the target list, then spawns the weapon and
 * gives it the stat values of that moment. OnUpdate therefore runs CanAttack directly before
 * Attack; calling Attack alone would work on whatever the list last held.
 */
#include "combat/weapons/SingleComplexAttacker.hpp"

#include "combat/AttackTargetBase.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/StatModifierBase.hpp"
#include "combat/weapons/ProjectileWeapon.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/stats/Stat.hpp"

namespace {

float ValueOf(const engine::Ref<StatModifierBase>& modifier) {
    const StatModifierBase* source = modifier.Get();
    return source ? source->GetModifiedValue() : 0.0f;
}

}  // namespace

void SingleComplexAttacker::Inject(engine::Resolver& resolver) {
    AttackerBase::Inject(resolver);
    _playerCombat = resolver.Resolve<PlayerCombat>();
}

void SingleComplexAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime() && CanAttack()) Attack();
}

bool SingleComplexAttacker::CanAttack() {
    weapon_shot::GatherInRange(sensor.Get(), ValueOf(rangeStat), _damageables);
    return !_damageables.empty();
}

void SingleComplexAttacker::Attack() {
    AttackerBase::Attack();
    if (!attackTarget) {
        engine::Log::Warning("SingleComplexAttacker on '" + name() + "' has no target picker.");
        return;
    }
    PlayerCombat* player = _playerCombat.Get();
    attackTarget->GetDamageableTarget(player ? player->Damageable() : nullptr, &_damageables,
                                      _picked);
    // After the swap _damageables holds the picked targets, the list the weapon is shot with.
    _damageables.swap(_picked);

    ProjectileWeapon* weapon = weapon_shot::SpawnBullet<ProjectileWeapon>(
        weaponPrefab, weapon_shot::MuzzlePosition(*this), "SingleComplexAttacker", *this);
    if (!weapon) return;
    weapon->Init(bulletSpeed, teamData);

    const float damage = ValueOf(damageStat);
    // Rolled once a shot, so the damage and the damage type agree.
    const bool critical = weapon_shot::RollCritical(critStat);
    ShootData shootData;
    shootData.fromPos = weapon->transform().position();
    shootData.damage = critical ? damage * weapon_shot::kCriticalFactor : damage;
    shootData.damageType = critical ? critDamageType : nullptr;
    // Passed on with their fractions: a stat of 2.7 arrives as 2.7 and counts as 2 once the bullet
    // truncates it.
    shootData.ricochetLeft = ValueOf(ricochetStat);
    shootData.piercingLeft = ValueOf(piercingStat);
    weapon->ShootToTarget(_damageables, shootData);
}
