#pragma once

#include "combat/DamageElement.hpp"
#include "combat/DamageType.hpp"
#include "combat/Damageable.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/records/BagItemData.hpp"

class BagItemTypeData;

// The item type a unit, tower or shot fights for, and the service its damage is booked with.
// Empty for the enemies' attackers: their hits are dealt and not booked.
struct ItemDamageSource {
    const BagItemTypeData* itemType = nullptr;
    engine::Ref<ItemsCombatManager> ledger;

    // What the item on the holder fights for; empty without a holder or its item.
    static ItemDamageSource For(const ItemAttackerDataHolder* holder) {
        const BagItemData* item = holder ? holder->BagItemData() : nullptr;
        if (!item) return {};
        return {item->itemType, engine::Ref<ItemsCombatManager>(holder->ItemsCombatManager())};
    }

    // DoDamage, then the health the target lost is booked to the item type.
    void Hit(Damageable& target, float hitAmount, const DamageType* damageType,
             const ::TeamData* fromTeam, const DamageElement* damageElement,
             engine::Vector3 impactPoint = {}, bool forced = false) const {
        ItemsCombatManager* books = itemType ? ledger.Get() : nullptr;
        const float before = target.CurrentHealth();
        target.DoDamage(hitAmount, damageType, fromTeam, damageElement, impactPoint, forced);
        if (books) books->AddItemDamage(itemType, before - target.CurrentHealth());
    }
};
