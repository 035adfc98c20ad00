#pragma once

#include "combat/DamageElement.hpp"
#include "combat/DamageType.hpp"
#include "combat/Damageable.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

class BagItemTypeData;

// The item type a unit, tower or shot fights for, and the service its damage is booked with.
// Empty for the enemies' attackers: their hits are dealt and not booked.
struct ItemDamageSource {
    const BagItemTypeData* itemType = nullptr;
    engine::Ref<ItemsCombatManager> ledger;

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
