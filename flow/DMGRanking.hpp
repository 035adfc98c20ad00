#pragma once

#include <vector>

#include "combat/ItemsCombatManager.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class SignalBus;
class Transform;
}  // namespace engine

class BagItemTypeData;
class ItemRankingUIDetails;

// The end screen's damage ranking: one row per item type that dealt damage this level, highest
// total first, built when the level ends and each time the panel is enabled. The rows keep
// their totals current.
class DMGRanking : public engine::Component {
public:
    // Template of an ItemRankingUIDetails.
    const engine::ObjectTemplate* itemRankingUICardDetailsPrefab = nullptr;
    engine::Ref<engine::Transform> parentContainer;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    // Replaces the rows by one per item type, in the given order.
    void PopulateRankingUI(const std::vector<const BagItemTypeData*>& itemTypes);
    // The ranked item types of the level so far, shown.
    void OnGettingItemList();

    const std::vector<engine::Ref<ItemRankingUIDetails>>& Rows() const { return _rows; }

private:
    engine::SignalBus* _signal = nullptr;
    engine::Ref<ItemsCombatManager> _itemsCombatManager;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
    std::vector<engine::Ref<ItemRankingUIDetails>> _rows;
    std::vector<ItemsCombatManager::ItemDamageTotal> _ranked;
    std::vector<const BagItemTypeData*> _rankedTypes;
};
