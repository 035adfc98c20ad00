#include "combat/weapons/BoomerangAttacker.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "combat/AttackTargetBase.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "combat/weapons/BoomerangWeapon.hpp"
#include "combat/weapons/MultimodeProjectileWeapon.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/stats/Stat.hpp"

namespace {
constexpr const char* kKind = "BoomerangAttacker";
// Scaled seconds a due time may be missed by, for frame times that do not add up exactly.
constexpr double kDueSlack = 1e-6;

bool Positive(const Stat* stat) {
    return stat && stat->CurrentValue() > 0.0f;
}
}  // namespace

void BoomerangAttacker::Inject(engine::Resolver& resolver) {
    AttackerBase::Inject(resolver);
    _playerCombat = resolver.ResolveLazy<PlayerCombat>();
    _itemAttackerDataHolder = resolver.Resolve<::ItemAttackerDataHolder>();
}

void BoomerangAttacker::OnStart() {
    AttackerBase::OnStart();
    if (!weaponDamageEffectController)
        weaponDamageEffectController = sceneObject().GetComponent<WeaponDamageEffectController>();
}

void BoomerangAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime() && CanAttack()) Attack();
}

int BoomerangAttacker::ItemLevel() const {
    const ::ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    return holder ? holder->ItemLevel() : 1;
}

float BoomerangAttacker::At(const Stat* stat) const {
    return stat ? stat->GetCraftedCurrentValue(ItemLevel()) : 0.0f;
}

bool BoomerangAttacker::CanAttack() {
    weapon_shot::GatherInRange(sensor.Get(), At(rangeStat), _damageables);
    return !_damageables.empty();
}

void BoomerangAttacker::Attack() {
    AttackerBase::Attack();
    _picked.clear();
    const ::ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    const BagItemData* item = holder ? holder->BagItemData() : nullptr;
    if (const AttackTargetBase* picker =
            item && item->itemType ? item->itemType->targetType : nullptr) {
        PlayerCombat* player = _playerCombat.Get();
        picker->GetDamageableTarget(player ? player->Damageable() : nullptr, &_damageables,
                                    _picked);
    }
    AttackNow(muzzlePoint.Get(), _picked);
}

void BoomerangAttacker::AttackNow(engine::Transform* spawnPoint,
                                  const DamageableList& damageables) {
    const engine::Vector3 from =
        spawnPoint ? spawnPoint->position() : weapon_shot::MuzzlePosition(*this);
    if (projectileSpawnVFX)
        engine::Spawn(*projectileSpawnVFX, from, engine::Quaternion::Identity());
    MultimodeVfxDataProjectile vfx;
    vfx.hitVFX = projectileHitVFX;
    vfx.explosionVFX = projectileExplosionVFX;
    vfx.explosionVFXTimed = projectileExplosionVFXTimed;
    vfx.destroyVFX = projectileDestroyVFX;
    vfx.subHitVFX = subProjectileHitVFX;
    vfx.subExplosionVFX = subProjectileExplosionVFX;
    vfx.subDestroyVFX = subProjectileDestroyVFX;
    MultimodeSFXDataProjectile sfx;
    sfx.hitSFX = projectileHitSFX;
    sfx.explosionSFX = projectileExplosionSFX;
    sfx.explosionSFXTimed = projectileExplosionSFXTimed;
    sfx.destroySFX = projectileDestroySFX;
    sfx.subHitSFX = subProjectileHitSFX;
    sfx.subExplosionSFX = subProjectileExplosionSFX;
    sfx.subDestroySFX = subProjectileDestroySFX;

    const float count = additionalShootCountStat ? At(additionalShootCountStat) + 1.0f : 1.0f;
    ShootBoomerang(from, damageables, vfx, sfx, 1.0f);
    // The extra throws share one copy of the list.
    std::shared_ptr<const DamageableList> shared;
    const double now = engine::Time::timePrecise();
    for (int i = 1; static_cast<float>(i) < count; ++i) {
        if (!shared) shared = std::make_shared<const DamageableList>(damageables);
        const float delay = additionalShootDelay * static_cast<float>(i);
        ThrowWhenDue({engine::Ref<engine::Transform>(spawnPoint), shared, vfx, sfx}, now + delay,
                     delay);
    }
}

// A delayed call made during the frame's updates is stepped with that whole frame's time and can
// wake a frame early; it then waits for the rest. Bound to the attacker: a throw due after it is
// gone never comes.
void BoomerangAttacker::ThrowWhenDue(const ExtraThrow& extra, double due, float delay) {
    engine::Tween::InvokeLater(*this, delay, [extra, due](BoomerangAttacker& self) {
        const double left = due - engine::Time::timePrecise();
        if (left > kDueSlack) {
            self.ThrowWhenDue(extra, due, static_cast<float>(left));
            return;
        }
        // The spawn point is read when the throw happens.
        const engine::Transform* at = extra.spawnPoint.Get();
        self.ShootBoomerang(at ? at->position() : weapon_shot::MuzzlePosition(self),
                            *extra.damageables, extra.vfx, extra.sfx,
                            self.additionalShootDamageMultiplier);
    });
}

void BoomerangAttacker::ShootBoomerang(engine::Vector3 spawnPoint,
                                       const DamageableList& damageables,
                                       const MultimodeVfxDataProjectile& vfx,
                                       const MultimodeSFXDataProjectile& sfx,
                                       float damageMultiplier) {
    auto* boomerang = weapon_shot::SpawnBullet<BoomerangWeapon>(multimodeProjectilePrefab,
                                                                spawnPoint, kKind, *this);
    if (!boomerang) return;
    boomerang->sceneObject().SetActive(true);
    boomerang->Init(projectileSpeed, teamData, multimodeSubProjectilePrefabs, vfx, sfx,
                    damageElementType, weaponDamageEffectController.Get(), sensor.Get());
    boomerang->SetDamageSource(ItemDamageSource::For(_itemAttackerDataHolder.Get()));

    const ::ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    const ItemsCombatManager* manager = holder ? holder->ItemsCombatManager() : nullptr;
    float damage = At(damageStat);
    if (manager) damage = manager->GetDamageRevised(damage);

    MultimodeShootDataBoomerang data;
    data.fromPos = spawnPoint;
    data.weaponLevel = ItemLevel();
    data.damage = damage * damageMultiplier;
    data.range = At(rangeStat);
    data.critPossibility = At(criticalPossibilityStat);
    data.critMultiplier = std::max(criticalDamageMultiplier, 1.0f);
    data.damageEffects = normalDamageEffects;
    data.critDamageEffects = critDamageEffects;
    data.explosionDamage = At(explosionOnHitDamageStat);
    data.explosionRange = At(explosionOnHitRangeStat);
    data.explosionDamageDuration = At(explosionOnHitDurartionStat);
    data.bounceLeft = At(bounceBackStat);
    data.explosionEffects = explosionDamageEffects;
    data.subProjectileCount = At(subProjectileOnHitCountStat);
    data.subProjectileDamage = At(subProjectileOnHitDamageStat);
    data.subProjectileExplosionDamage = At(subProjectileExplosionOnHitDamageStat);
    data.subProjectileExplosionRange = At(subProjectileExplosionOnHitRangeStat);
    data.subProjectileDamageEffects = subProjectileDamageEffects;
    data.subProjectileExplosionEffects = subProjectileExplosionEffects;
    data.damageOnHitMultiplier = weaponDamageOnHitMultiplier;
    data.damageExplosionMultiplier = weaponDamageExplosionMultiplier;
    data.subDamageOnHitMultiplier = weaponSubDamageOnHitMultiplier;
    data.subDamageExplosionMultiplier = weaponSubDamageExplosionMultiplier;
    data.subTargetClosestEnemies = subProjectileTargetClosestEnemies;

    // The boomerang carries the marks of the effects it may deal, while their stats give any.
    engine::Transform& carrier = boomerang->transform();
    for (const DamageEffectSet& entry : normalDamageEffects) {
        if (entry.possibility && !Positive(entry.possibility)) continue;
        const DamageEffectType* type = entry.damageEffectType;
        if (!type || !type->effectWeaponVFX) continue;
        if (!Positive(type->effectValueStat) || !Positive(type->effectDurationStat)) continue;
        engine::Spawn(*type->effectWeaponVFX, carrier.position(), engine::Quaternion::Identity(),
                      &carrier);
    }

    boomerang->ShootToTarget(damageables, data, critDamageType);
}
