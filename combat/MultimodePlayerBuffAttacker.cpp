/*
 * Buffs the player's base from an item: when the attack timer is due, it adds armour and starts a
 * heal, both sized by the item's level. OnUpdate polls the timer and calls Attack, which reaches
 * the base and the level through the injected data holder. The inventory signal leads to
 * OpenInventory, which takes the armour away again.
 */
#include "combat/MultimodePlayerBuffAttacker.hpp"

#include "combat/HealOverTime.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/stats/Stat.hpp"

void MultimodePlayerBuffAttacker::Inject(engine::Resolver& resolver) {
    AttackerBase::Inject(resolver);
    _signalBus = &resolver.signalBus();
    _itemAttackerDataHolder = resolver.Resolve<ItemAttackerDataHolder>();
}

void MultimodePlayerBuffAttacker::OnEnable() {
    AttackerBase::OnEnable();
    // Inject has to come before OnEnable: without a bus, this enable makes no connection.
    if (_signalBus)
        _subscriptions += _signalBus->Connect<CombatSignals::OpenInventory>(
            this, &MultimodePlayerBuffAttacker::OpenInventory);
}

void MultimodePlayerBuffAttacker::OnStart() {
    AttackerBase::OnStart();
    if (engine::SceneObject* visual = weaponVisual.Get()) visual->SetActive(false);
}

void MultimodePlayerBuffAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime()) Attack();
}

void MultimodePlayerBuffAttacker::OnDisable() {
    AttackerBase::OnDisable();
    // Without this, OpenInventory would still run while disabled, and the next OnEnable would add
    // a second connection.
    _subscriptions.Clear();
}

// Without a holder, its item or its base there is no level to read and nothing to buff.
void MultimodePlayerBuffAttacker::Attack() {
    AttackerBase::Attack();
    ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    if (!holder || !holder->BagItemData() || !holder->PlayerHealth()) return;
    PlayerHealth& base = *holder->PlayerHealth();
    const int level = holder->BagItemData()->itemLevel;
    // Armour stacks on what is left: 20 with a stat value of 15 becomes 35.
    if (armorStat)
        base.SetCurrentArmorHealth(base.CurrentArmorHealth() +
                                   armorStat->GetCraftedCurrentValue(level));
    if (healStat)
        _healPerFrame = HealOverTime(base, healStat->GetCraftedCurrentValue(level), healDuration);
}

void MultimodePlayerBuffAttacker::OpenInventory() {
    // An item that gives no armour leaves the base's armour alone.
    if (!armorStat) return;
    ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    if (PlayerHealth* base = holder ? holder->PlayerHealth() : nullptr)
        base->SetCurrentArmorHealth(0.0f);
}
