#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/records/InventoryData.hpp"

namespace engine {
class SignalBus;
class Transform;
}  // namespace engine

class BagDraggableItem;
class BagItemTypeData;
class DamageableSensorBase;
class ItemAttackerDataHolder;
class SoundManager;
class Stat;

// The battle scene's item-combat service: the item damage formula, the run's item attackers,
// their attack sound and their weapon animation at each attack.
//
// Scene data registers the attackers (AttackerDetailsList) and subscribes AttackReady and
// OnAttacked to their holders' notices; the manager takes its handlers back when it clears its
// lists or is destroyed.
class ItemsCombatManager : public engine::Component {
public:
    std::vector<::ItemDetails> itemDetails;
    // Editor-set.
    engine::Ref<DamageableSensorBase> sensor;
    engine::Ref<engine::Transform> attackerParent;
    // The talent tree's attack bonus, added to every item hit.
    const Stat* playerAttackTalent = nullptr;

    // An item attacked; the player's attack animation listens.
    engine::Event<ItemAttackerDataHolder*> onAttacked;

    // The damage one item type dealt this level.
    struct ItemDamageTotal {
        const BagItemTypeData* itemType = nullptr;
        float total = 0.0f;
    };
    // An item type's total changed: the type and its new total.
    engine::Event<const BagItemTypeData*, float> onItemDamageUpdated;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    DamageableSensorBase* DamageableSensor() const { return sensor.Get(); }
    std::vector<::ItemDetails>& AttackerDetailsList() { return _attackerDetailsList; }
    float DamagePctMultiplier() const { return _damagePctMultiplier; }
    std::vector<::ItemDetails>& ItemDetails() { return itemDetails; }

    // The talent bonus plus the raw damage scaled by the damage percent.
    float GetDamageRevised(float damage) const;
    bool HasBagItemType(const BagItemTypeData* itemType) const;
    // Takes the handlers back from every listed holder, destroys the holders' objects and
    // empties the lists.
    void ClearInventory();
    void ResetInventory() { ClearInventory(); }
    void OnInventoryUpdated() { ClearInventory(); }

    // Plays the holder's weapon animation, aimed at the first current target of the weapons
    // that keep targets.
    void AttackReady(ItemAttackerDataHolder* itemAttacker);
    // The item type's attack sound, then onAttacked.
    void OnAttacked(ItemAttackerDataHolder* itemAttacker);

    void WaveCompleted();
    void LevelFailed() { ClearInventory(); }

    // Books health an item type's units, towers or weapons took off a target. A type gets its
    // entry on its first hit; later hits allocate nothing.
    void AddItemDamage(const BagItemTypeData* itemType, float amount);
    // 0 for a type that dealt nothing this level.
    float ItemDamage(const BagItemTypeData* itemType) const;
    // In order of each type's first hit.
    const std::vector<ItemDamageTotal>& ItemDamageTotals() const { return _itemDamage; }
    // Every type that dealt damage, highest total first (ties in order of first hit).
    void RankItemDamage(std::vector<ItemDamageTotal>& ranked) const;
    void ResetItemDamage() { _itemDamage.clear(); }

private:
    void RemoveHandlers(ItemAttackerDataHolder& holder);

    engine::SignalBus* _signal = nullptr;
    engine::Ref<SoundManager> _soundManager;
    std::vector<::ItemDetails> _attackerDetailsList;
    std::vector<ItemDamageTotal> _itemDamage;
    float _damagePctMultiplier = 0.0f;
    std::vector<std::pair<engine::Ref<ItemAttackerDataHolder>, engine::Ref<BagDraggableItem>>>
        _attackerDictionary;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
