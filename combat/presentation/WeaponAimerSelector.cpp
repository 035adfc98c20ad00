/*
 * At start, takes the attacker and the item data from the ItemAttackerDataHolder on the same
 * object, then walks the aimers, enabling the one that matches the item's level and disabling the
 * others. The attacker gets the muzzle point of the enabled one. Without a holder no selection is
 * made.
 */
#include "combat/presentation/WeaponAimerSelector.hpp"

#include <cstddef>
#include <string>

#include "combat/AttackerBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/presentation/WeaponAimer.hpp"
#include "engine/core/Log.hpp"
#include "framework/records/BagItemData.hpp"

void WeaponAimerSelector::OnStart() {
    Component::OnStart();
    ItemAttackerDataHolder* holder = GetComponent<ItemAttackerDataHolder>();
    _attacker = holder;
    if (!holder) {
        engine::Log::Warning("ItemAttackerDataHolder is null");
        return;
    }
    // Stored before the selection, which hands the muzzle point to this attacker.
    _attackerBase = holder->Attacker();
    SetActiveWeaponAimer(holder->BagItemData());
}

void WeaponAimerSelector::SetActiveWeaponAimer(const BagItemData* bagItemData) {
    _bagItemData = bagItemData;
    for (std::size_t i = 0; i < weaponAimers.size(); ++i) {
        WeaponAimer* aimer = weaponAimers[i].Get();
        if (!aimer) {
            engine::Log::Warning("weaponAimers[" + std::to_string(i) + "] is null");
            continue;
        }
        // Without item data the aimers keep the enabled state they had.
        if (!_bagItemData) {
            engine::Log::Warning("_bagItemData is null");
            continue;
        }
        // Level 1 matches entry 0 and level 3 entry 2; a level of 0 or one past the end of the
        // list matches none, which disables every aimer present.
        const bool ofThisLevel = static_cast<std::size_t>(_bagItemData->itemLevel) == i + 1;
        aimer->SetEnabled(ofThisLevel);
        if (!ofThisLevel) continue;
        if (AttackerBase* attacker = _attackerBase.Get())
            attacker->SetMuzzlePoint(aimer->MuzzlePointTransform());
    }
}
