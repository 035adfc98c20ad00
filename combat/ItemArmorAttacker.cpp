/*
 * Turns each ready attack of an item into armour on the base. OnUpdate polls IsAttackTime and
 * calls Attack, which reads the stat at the item's level through the holder and adds it to the
 * armour already there. The OpenInventory signal, heard only between OnEnable and OnDisable, sets
 * that armour back to 0.
 */
#include "combat/ItemArmorAttacker.hpp"

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/stats/Stat.hpp"

void ItemArmorAttacker::Inject(engine::Resolver& resolver) {
    AttackerBase::Inject(resolver);
    _signalBus = &resolver.signalBus();
    _itemAttackerDataHolder = resolver.Resolve<ItemAttackerDataHolder>();
}

void ItemArmorAttacker::OnEnable() {
    AttackerBase::OnEnable();
    // The bus comes from Inject, so enabling before that subscribes to nothing.
    if (_signalBus)
        _subscriptions += _signalBus->Connect<CombatSignals::OpenInventory>(
            this, &ItemArmorAttacker::OpenInventory);
}

void ItemArmorAttacker::OnStart() {
    AttackerBase::OnStart();
    if (engine::SceneObject* visual = weaponVisual.Get()) visual->SetActive(false);
}

void ItemArmorAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime()) Attack();
}

void ItemArmorAttacker::OnDisable() {
    AttackerBase::OnDisable();
    _subscriptions.Clear();
}

// Without a holder, its item or its base there is no level to read and nothing to armour.
void ItemArmorAttacker::Attack() {
    // The base class's part of the attack runs even when the check below finds nothing to armour.
    AttackerBase::Attack();
    ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    if (!armorStat || !holder || !holder->BagItemData() || !holder->PlayerHealth()) return;
    PlayerHealth& base = *holder->PlayerHealth();
    // Armour adds up across attacks: 20 held and a stat value of 5 set 25.
    base.SetCurrentArmorHealth(base.CurrentArmorHealth() +
                               armorStat->GetCraftedCurrentValue(holder->BagItemData()->itemLevel));
}

void ItemArmorAttacker::OpenInventory() {
    ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    if (PlayerHealth* base = holder ? holder->PlayerHealth() : nullptr)
        base->SetCurrentArmorHealth(0.0f);
}
