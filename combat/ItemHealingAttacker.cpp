/*
 * Turns each ready attack of an item into a heal on the base. OnUpdate polls IsAttackTime, and
 * Attack reads the stat at the level of the holder's item and hands the amount to HealOverTime,
 * which spreads it over healDuration.
 */
#include "combat/ItemHealingAttacker.hpp"

#include "combat/HealOverTime.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/stats/Stat.hpp"

void ItemHealingAttacker::Inject(engine::Resolver& resolver) {
    AttackerBase::Inject(resolver);
    _itemAttackerDataHolder = resolver.Resolve<ItemAttackerDataHolder>();
}

void ItemHealingAttacker::OnStart() {
    AttackerBase::OnStart();
    if (engine::SceneObject* visual = weaponVisual.Get()) visual->SetActive(false);
}

void ItemHealingAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime()) Attack();
}

// Without a holder, its item or its base there is no level to read and nothing to heal.
void ItemHealingAttacker::Attack() {
    // Comes before the check, so the base class's part of the attack is done even when there is
    // nothing to heal.
    AttackerBase::Attack();
    ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    if (!healStat || !holder || !holder->BagItemData() || !holder->PlayerHealth()) return;
    _healPerFrame = HealOverTime(*holder->PlayerHealth(),
                                 healStat->GetCraftedCurrentValue(holder->BagItemData()->itemLevel),
                                 healDuration);
}
