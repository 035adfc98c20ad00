/*
 * Each frame the cooldown is checked first and the sensed targets are gathered after it, so the
 * search runs only when a shot is due. The gathered list is what the attack works from: the item
 * type's picker reorders it, then one bullet is spawned, given its speed, side and damage source,
 * and shot at the result. Calling the attack without the gathering before it would use an older
 * list.
 */
#include "combat/weapons/ItemSingleAttacker.hpp"

#include "combat/AttackTargetBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/weapons/ItemWeapon.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/stats/Stat.hpp"

void ItemSingleAttacker::Inject(engine::Resolver& resolver) {
    AttackerBase::Inject(resolver);
    _playerCombat = resolver.Resolve<PlayerCombat>();
    _itemAttackerDataHolder = resolver.Resolve<ItemAttackerDataHolder>();
}

void ItemSingleAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime() && CanAttack()) Attack();
}

bool ItemSingleAttacker::CanAttack() {
    // With no range stat the range is 0, and as targets must be strictly inside it, the attacker
    // never fires.
    weapon_shot::GatherInRange(sensor.Get(), rangeStat ? rangeStat->CurrentValue() : 0.0f,
                               _damageables);
    return !_damageables.empty();
}

void ItemSingleAttacker::Attack() {
    AttackerBase::Attack();
    ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    const BagItemData* item = holder ? holder->BagItemData() : nullptr;
    const BagItemTypeData* itemType = item ? item->itemType : nullptr;
    ItemsCombatManager* books = holder ? holder->ItemsCombatManager() : nullptr;
    if (!itemType || !itemType->targetType || !books) return;

    PlayerCombat* player = _playerCombat.Get();
    itemType->targetType->GetDamageableTarget(player ? player->Damageable() : nullptr,
                                              &_damageables, _picked);
    // The bullet is handed the picker's order; the raw candidates stay behind in the other buffer.
    _damageables.swap(_picked);

    ItemWeapon* weapon = weapon_shot::SpawnBullet<ItemWeapon>(
        weaponPrefab, weapon_shot::MuzzlePosition(*this), "ItemSingleAttacker", *this);
    if (!weapon) return;
    weapon->Init(bulletSpeed, teamData, ItemDamageSource{itemType, books});

    const float raw = damageStat ? damageStat->GetCraftedCurrentValue(item->itemLevel) : 0.0f;
    // The revision comes before the critical roll, so the factor multiplies the revised figure: 12
    // after revision becomes 60 on a critical.
    float damage = books->GetDamageRevised(raw);
    const DamageType* damageType = nullptr;
    if (weapon_shot::RollCritical(critStat)) {
        damage *= weapon_shot::kCriticalFactor;
        damageType = critDamageType;
    }
    weapon->Shoot(_damageables, weapon->transform().position(), damage, damageType,
                  ricochetStat ? ricochetStat->CurrentValue() : 0.0f);
}
