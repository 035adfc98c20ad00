/*
 * Answers the questions an item weapon's attacker asks by going through the data holder each time,
 * so a changed item or level counts from the next call. Level feeds the stat reading, which feeds
 * the damage; the picker lookup feeds the choice of targets. Each step has its own answer for a
 * missing link.
 */
#include "combat/weapons/ItemWeaponAttacker.hpp"

#include "combat/AttackTargetBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerCombat.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/stats/Stat.hpp"

void ItemWeaponAttacker::Inject(engine::Resolver& resolver) {
    AttackerBase::Inject(resolver);
    _itemAttackerDataHolder = resolver.Resolve<::ItemAttackerDataHolder>();
    _player = resolver.ResolveLazy<PlayerCombat>();
}

int ItemWeaponAttacker::ItemLevel() const {
    const ::ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    return holder ? holder->ItemLevel() : 1;
}

float ItemWeaponAttacker::At(const Stat* stat, float absent) const {
    // The level is asked for only when there is a stat; without a holder the stat is read at level
    // 1.
    return stat ? stat->GetCraftedCurrentValue(ItemLevel()) : absent;
}

ItemsCombatManager* ItemWeaponAttacker::Books() const {
    const ::ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    return holder ? holder->ItemsCombatManager() : nullptr;
}

float ItemWeaponAttacker::CalculateDamage() const {
    const float damage = At(damageStat);
    const ItemsCombatManager* books = Books();
    return books ? books->GetDamageRevised(damage) : damage;
}

const AttackTargetBase* ItemWeaponAttacker::Picker() const {
    const ::ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    const BagItemData* item = holder ? holder->BagItemData() : nullptr;
    return item && item->itemType ? item->itemType->targetType : nullptr;
}

bool ItemWeaponAttacker::PickAmong(const DamageableList* candidates, DamageableList& picked) {
    const AttackTargetBase* picker = Picker();
    // Leaving here comes before the lazy player is touched, so an item without a picker never
    // triggers that lookup.
    if (!picker) return false;
    PickFrom(*picker, _player.Get(), candidates, picked);
    return true;
}

void ItemWeaponAttacker::PickFrom(const AttackTargetBase& picker, const PlayerCombat* player,
                                  const DamageableList* candidates, DamageableList& picked) {
    // A missing player is passed on as null, so pickers must accept having nobody to measure from.
    picker.GetDamageableTarget(player ? player->Damageable() : nullptr, candidates, picked);
}
