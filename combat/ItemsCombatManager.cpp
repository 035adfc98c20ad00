/*
 * Answers the notices of the item holders and keeps a damage total per item type. A ready notice
 * reaches AttackReady, which plays the weapon animation; an attack notice reaches OnAttacked,
 * which plays the sound and passes the event on. Damage arrives separately through AddItemDamage,
 * which ItemDamageSource calls with the health a target lost. Bus signals reset the state: a level
 * start empties the totals, a completed wave switches the holders off and a failed level destroys
 * them.
 */
#include "combat/ItemsCombatManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/AttackerBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/MultimodeProjectileAttacker.hpp"
#include "combat/MultimodeThrowableAttacker.hpp"
#include "combat/WeaponAnimationBase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/stats/Stat.hpp"

void ItemsCombatManager::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
    _soundManager = resolver.Resolve<SoundManager>();
}

void ItemsCombatManager::OnEnable() {
    Component::OnEnable();
    // Room for a deck's worth of item types before the first hit.
    _itemDamage.reserve(16);
    if (!_signal) return;
    _subscriptions +=
        _signal->Connect<CombatSignals::LevelStarted>(this, &ItemsCombatManager::ResetItemDamage);
    _subscriptions +=
        _signal->Connect<CombatSignals::WaveCompleted>(this, &ItemsCombatManager::WaveCompleted);
    _subscriptions +=
        _signal->Connect<CombatSignals::LevelFailed>(this, &ItemsCombatManager::LevelFailed);
}

void ItemsCombatManager::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

// Holders that outlive the manager must never call into it.
void ItemsCombatManager::OnDestroy() {
    Component::OnDestroy();
    for (const ::ItemDetails& details : _attackerDetailsList)
        if (ItemAttackerDataHolder* holder = details.attacker.Get()) RemoveHandlers(*holder);
}

// The talent is a flat bonus that the percentage does not scale: talent 5, multiplier 0.5 and
// damage 20 give 5 + 1.5 * 20 = 35.
float ItemsCombatManager::GetDamageRevised(float damage) const {
    const float talent = playerAttackTalent ? playerAttackTalent->currentValue : 0.0f;
    return talent + (1.0f + _damagePctMultiplier) * damage;
}

bool ItemsCombatManager::HasBagItemType(const BagItemTypeData* itemType) const {
    // Searches the public itemDetails, not the registered attackers, so ClearInventory does not
    // change the answer.
    return std::any_of(itemDetails.begin(), itemDetails.end(), [&](const ::ItemDetails& details) {
        return details.bagItemData && details.bagItemData->itemType == itemType;
    });
}

void ItemsCombatManager::ClearInventory() {
    for (const ::ItemDetails& details : _attackerDetailsList) {
        ItemAttackerDataHolder* holder = details.attacker.Get();
        if (!holder) continue;
        // Handlers go before the object is destroyed, so a holder on its way out cannot call back
        // into the manager.
        RemoveHandlers(*holder);
        engine::Destroy(&holder->sceneObject());
    }
    _attackerDetailsList.clear();
    _attackerDictionary.clear();
}

void ItemsCombatManager::AttackReady(ItemAttackerDataHolder* itemAttacker) {
    if (!itemAttacker) return;
    auto* animation = itemAttacker->GetComponent<WeaponAnimationBase>();
    AttackerBase* attacker = itemAttacker->Attacker();
    if (!animation || !attacker) return;
    Damageable* target = nullptr;
    // Only these two attacker kinds supply a target; the others animate with a null one, as do
    // these when their list is empty.
    const bool keepsTargets = dynamic_cast<MultimodeProjectileAttacker*>(attacker) ||
                              dynamic_cast<MultimodeThrowableAttacker*>(attacker);
    if (keepsTargets && !attacker->Damageables().empty())
        target = attacker->Damageables().front().Get();
    animation->Animate(target, attacker->AttackDelay());
}

void ItemsCombatManager::OnAttacked(ItemAttackerDataHolder* itemAttacker) {
    const ::BagItemData* item = itemAttacker ? itemAttacker->BagItemData() : nullptr;
    const BagItemTypeData* type = item ? item->itemType : nullptr;
    if (type && type->attackClip && _soundManager) _soundManager->Play(type->attackClip);
    // Raised even when there was no item, clip or sound manager, so listeners do not depend on the
    // sound.
    onAttacked.Raise(itemAttacker);
}

void ItemsCombatManager::WaveCompleted() {
    // The holders stay listed with their handlers attached; only their active flag changes.
    for (const ::ItemDetails& details : _attackerDetailsList)
        if (ItemAttackerDataHolder* holder = details.attacker.Get()) holder->SetActive(false);
}

// Scene data adds these handlers, not the manager, so it holds no connection for them: they
// are taken back by name.
void ItemsCombatManager::RemoveHandlers(ItemAttackerDataHolder& holder) {
    holder.onAttackReady.Remove(this, &ItemsCombatManager::AttackReady);
    holder.onAttacked.Remove(this, &ItemsCombatManager::OnAttacked);
}

void ItemsCombatManager::AddItemDamage(const BagItemTypeData* itemType, float amount) {
    // Zero, negative and NaN amounts stop here, since NaN > 0 is false. That leaves positive
    // infinity for the next check, which keeps one such hit from making the total infinite for
    // good.
    if (!itemType || !(amount > 0.0f)) return;
    if (!std::isfinite(amount)) {
        engine::Log::Warning("The item '" + itemType->name + "' dealt a damage of " +
                             std::to_string(amount) + "; it is not counted.");
        return;
    }
    auto found =
        std::find_if(_itemDamage.begin(), _itemDamage.end(),
                     [&](const ItemDamageTotal& entry) { return entry.itemType == itemType; });
    if (found == _itemDamage.end()) {
        _itemDamage.push_back({itemType, 0.0f});
        // push_back may move the storage and invalidate `found`, so it is pointed at the new last
        // entry.
        found = _itemDamage.end() - 1;
    }
    found->total += amount;
    // Listeners get the running total, not the hit: hits of 10 and then 5 raise 10 and then 15.
    onItemDamageUpdated.Raise(itemType, found->total);
}

float ItemsCombatManager::ItemDamage(const BagItemTypeData* itemType) const {
    for (const ItemDamageTotal& entry : _itemDamage)
        if (entry.itemType == itemType) return entry.total;
    return 0.0f;
}

void ItemsCombatManager::RankItemDamage(std::vector<ItemDamageTotal>& ranked) const {
    // Sorting a copy leaves _itemDamage in order of first hit, which the stable sort then uses for
    // ties: totals 30, 50, 30 rank as second, first, third.
    ranked.assign(_itemDamage.begin(), _itemDamage.end());
    std::stable_sort(
        ranked.begin(), ranked.end(),
        [](const ItemDamageTotal& a, const ItemDamageTotal& b) { return a.total > b.total; });
}
