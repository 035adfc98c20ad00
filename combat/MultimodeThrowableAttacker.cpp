#include "combat/MultimodeThrowableAttacker.hpp"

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
#include "combat/weapons/BulletFlight.hpp"
#include "combat/weapons/MultimodeProjectileWeapon.hpp"
#include "combat/weapons/MultimodeThrowableWeapon.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/stats/Stat.hpp"

namespace {
constexpr const char* kKind = "MultimodeThrowableAttacker";

bool Positive(const Stat* stat) {
    return stat && stat->CurrentValue() > 0.0f;
}
}  // namespace

void MultimodeThrowableAttacker::Inject(engine::Resolver& resolver) {
    AttackerBase::Inject(resolver);
    _playerCombat = resolver.ResolveLazy<PlayerCombat>();
    _itemAttackerDataHolder = resolver.Resolve<::ItemAttackerDataHolder>();
}

void MultimodeThrowableAttacker::OnStart() {
    AttackerBase::OnStart();
    if (!weaponDamageEffectController)
        weaponDamageEffectController = sceneObject().GetComponent<WeaponDamageEffectController>();
}

void MultimodeThrowableAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime() && CanAttack()) Attack();
}

int MultimodeThrowableAttacker::ItemLevel() const {
    const ::ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    return holder ? holder->ItemLevel() : 1;
}

float MultimodeThrowableAttacker::At(const Stat* stat) const {
    return stat ? stat->GetCraftedCurrentValue(ItemLevel()) : 0.0f;
}

bool MultimodeThrowableAttacker::CanAttack() {
    weapon_shot::GatherInRange(sensor.Get(), At(rangeStat), _damageables);
    return !_damageables.empty();
}

void MultimodeThrowableAttacker::ExecuteAttack() {
    AttackerBase::ExecuteAttack();
    AttackNow(muzzlePoint.Get(), GetTargetDamageables());
}

DamageableList MultimodeThrowableAttacker::GetTargetDamageables() {
    _damageables.clear();
    _picked.clear();
    DamageableSensorBase* source = sensor.Get();
    // A sensor that answers nothing gives no targets.
    const DamageableList* sorted =
        source ? source->GetUpdatedDistances(weapon_shot::MuzzlePosition(*this)) : nullptr;
    if (!sorted) return {};
    _damageables = *sorted;
    const ::ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    const BagItemData* item = holder ? holder->BagItemData() : nullptr;
    const AttackTargetBase* picker = item && item->itemType ? item->itemType->targetType : nullptr;
    if (!picker) return {};
    PlayerCombat* player = _playerCombat.Get();
    picker->GetDamageableTarget(player ? player->Damageable() : nullptr, &_damageables, _picked);
    return _picked;
}

void MultimodeThrowableAttacker::AttackNow(engine::Transform* spawnPoint,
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

    ThrowAmmo(from, damageables, vfx, sfx, 1.0f);
    // The volleys share one copy of the list; each throw copies it again for its own.
    std::shared_ptr<const DamageableList> shared;
    const engine::Ref<engine::Transform> point(spawnPoint);
    // The count is read again at every step, as a card may change it meanwhile.
    for (int i = 1;
         additionalShootCountStat && static_cast<float>(i) < At(additionalShootCountStat) + 1.0f;
         ++i) {
        if (!shared) shared = std::make_shared<const DamageableList>(damageables);
        // Bound to the attacker: a volley due after it is destroyed never comes. The spawn
        // point is read when the volley is thrown.
        engine::Tween::InvokeLater(*this, additionalShootDelay * static_cast<float>(i),
                                   [point, shared, vfx, sfx](MultimodeThrowableAttacker& self) {
                                       const engine::Transform* at = point.Get();
                                       self.ThrowAmmo(
                                           at ? at->position() : weapon_shot::MuzzlePosition(self),
                                           *shared, vfx, sfx, self.additionalShootDamageMultiplier);
                                   });
    }
}

void MultimodeThrowableAttacker::ThrowAmmo(engine::Vector3 spawnPoint,
                                           const DamageableList& damageables,
                                           const MultimodeVfxDataProjectile& vfx,
                                           const MultimodeSFXDataProjectile& sfx,
                                           float damageMultiplier) {
    auto* throwable = weapon_shot::SpawnBullet<MultimodeThrowableWeapon>(multimodeProjectilePrefab,
                                                                         spawnPoint, kKind, *this);
    if (!throwable) return;
    throwable->sceneObject().SetActive(true);
    throwable->Init(projectileSpeed, teamData, multimodeSubProjectilePrefabs, vfx, sfx,
                    damageElementType, weaponDamageEffectController.Get(), sensor.Get());
    throwable->SetDamageSource(ItemDamageSource::For(_itemAttackerDataHolder.Get()));

    const ::ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    const ItemsCombatManager* manager = holder ? holder->ItemsCombatManager() : nullptr;
    const int level = ItemLevel();
    float damage = At(damageStat);
    if (manager) damage = manager->GetDamageRevised(damage);
    std::vector<DamageEffectSet> effects = normalDamageEffects;
    const float chance = At(criticalPossibilityStat);
    // Drawn for every throw, so the stream does not depend on the chance; a chance of 0 is never.
    const float roll = engine::Random::Value();
    const DamageType* damageType = nullptr;
    if (chance > 0.0f && roll <= chance) {
        damage *= std::max(criticalDamageMultiplier, 1.0f);
        effects.insert(effects.end(), critDamageEffects.begin(), critDamageEffects.end());
        damageType = critDamageType;
    }

    MultimodeShootDataThrowable data;
    data.fromPos = spawnPoint;
    data.weaponLevel = level;
    data.damage = damage * damageMultiplier;
    data.damageEffects = std::move(effects);
    data.ricochetLeft = At(ricochetStat);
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
    data.damageOnHitMultiplier = weaponDamageOnHitMultiplier;
    data.damageExplosionMultiplier = weaponDamageExplosionMultiplier;
    data.subDamageOnHitMultiplier = weaponSubDamageOnHitMultiplier;
    data.subDamageExplosionMultiplier = weaponSubDamageExplosionMultiplier;
    data.subTargetClosestEnemies = subProjectileTargetClosestEnemies;

    // The throwable carries the marks of the effects it may deal, while their stats give any.
    engine::Transform& carrier = throwable->transform();
    for (const DamageEffectSet& entry : normalDamageEffects) {
        if (entry.possibility && !Positive(entry.possibility)) continue;
        const DamageEffectType* type = entry.damageEffectType;
        if (!type || !type->effectWeaponVFX) continue;
        if (!Positive(type->effectValueStat) || !Positive(type->effectDurationStat)) continue;
        engine::Spawn(*type->effectWeaponVFX, carrier.position(), engine::Quaternion::Identity(),
                      &carrier);
    }

    throwable->ShootToTarget(damageables, data, damageType);
}
