/*
 * Turns the item-combat service's damage totals into a list of rows. Enabling the component and
 * the end of a level, won or lost, run the same path: OnGettingItemList ranks into a reused buffer
 * and copies out the item types in that order, and PopulateRankingUI rebuilds the rows from them.
 * Rows are made anew on each run instead of being updated.
 */
#include "flow/DMGRanking.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "flow/ItemRankingUIDetails.hpp"
#include "framework/signals/CombatSignals.hpp"

void DMGRanking::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _signal = &resolver.signalBus();
    _itemsCombatManager = resolver.TryResolve<ItemsCombatManager>();
}

void DMGRanking::OnEnable() {
    engine::Component::OnEnable();
    if (_signal) {
        _subscriptions +=
            _signal->Connect<CombatSignals::LevelCompleted>(this, &DMGRanking::OnGettingItemList);
        _subscriptions +=
            _signal->Connect<CombatSignals::LevelFailed>(this, &DMGRanking::OnGettingItemList);
    }
    // The list is also made on enabling, because a level that ended before this became active has
    // already sent its signal.
    OnGettingItemList();
}

void DMGRanking::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void DMGRanking::OnGettingItemList() {
    const ItemsCombatManager* manager = _itemsCombatManager.Get();
    if (!manager) {
        engine::Log::Warning("DMGRanking on '" + sceneObject().name() +
                             "' has no item-combat service; the ranking stays empty.");
        return;
    }
    manager->RankItemDamage(_ranked);
    _rankedTypes.clear();
    for (const ItemsCombatManager::ItemDamageTotal& entry : _ranked)
        _rankedTypes.push_back(entry.itemType);
    PopulateRankingUI(_rankedTypes);
}

void DMGRanking::PopulateRankingUI(const std::vector<const BagItemTypeData*>& itemTypes) {
    // Old rows go before the early returns, so an empty ranking or a missing template leaves none
    // behind. A row already destroyed elsewhere is skipped.
    for (engine::Ref<ItemRankingUIDetails>& row : _rows)
        if (row) engine::Destroy(&row->sceneObject());
    _rows.clear();
    if (itemTypes.empty()) return;
    if (!itemRankingUICardDetailsPrefab) {
        engine::Log::Warning("DMGRanking on '" + sceneObject().name() +
                             "' has no row template; no item is ranked.");
        return;
    }
    for (const BagItemTypeData* itemType : itemTypes) {
        engine::SceneObject* made =
            engine::Spawn(*itemRankingUICardDetailsPrefab, parentContainer.Get());
        ItemRankingUIDetails* row = made ? made->GetComponent<ItemRankingUIDetails>() : nullptr;
        // Another copy of the template would lack the component too, so the loop ends after one
        // warning, and the useless copy is destroyed first.
        if (!row) {
            engine::Log::Warning("DMGRanking on '" + sceneObject().name() +
                                 "': the row template has no ItemRankingUIDetails.");
            if (made) engine::Destroy(made);
            return;
        }
        _rows.emplace_back(row);
        row->InitItem(itemType);
    }
}
