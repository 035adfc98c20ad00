#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class AttackerBase;
class BagItemData;
class DamageableSensorBase;
class ItemsCombatManager;
class PlayerHealth;

// Sits beside an item's weapon attacker and tells it which item (and level) it fights for; it
// relays the attacker's two notices with itself as the sender.
class ItemAttackerDataHolder : public engine::Component {
public:
    // Editor-set: one visual per item level, entry i for level i + 1.
    std::vector<engine::Ref<engine::SceneObject>> levelBasedItems;

    engine::Event<ItemAttackerDataHolder*> onAttackReady;
    engine::Event<ItemAttackerDataHolder*> onAttacked;

    void Inject(engine::Resolver& resolver) override;

    // Ties the attacker to the item: its sensor, its parent, the visual of the item's level, and
    // the relays of its notices (subscribed once, however often Init runs).
    void Init(const ::BagItemData* bagItemData, DamageableSensorBase* sensor,
              engine::Transform* attackerParent);
    void SetActive(bool state) { _isActive = state; }
    bool IsActive() const { return _isActive; }

    ::ItemsCombatManager* ItemsCombatManager() const { return _itemCombatManager.Get(); }
    const ::BagItemData* BagItemData() const { return _bagItemData; }
    // The level the item's stats are read at; 1 before the holder has an item.
    int ItemLevel() const;
    ::PlayerHealth* PlayerHealth() const { return _playerHealth.Get(); }
    AttackerBase* Attacker() const { return _attackerBase.Get(); }

private:
    void AttackReadyRelay() { onAttackReady.Raise(this); }
    void AttackedRelay() { onAttacked.Raise(this); }

    engine::Ref<::PlayerHealth> _playerHealth;
    engine::Ref<AttackerBase> _attackerBase;
    engine::Ref<::ItemsCombatManager> _itemCombatManager;
    const ::BagItemData* _bagItemData = nullptr;
    bool _isActive = false;
    // Replaced by each Init; ends with the holder.
    engine::ScopedConnections _relays;
};
