/*
 * Fills the popup from one item record each time a detail request arrives on the signal bus. Show
 * discards the previous stat rows, writes the header fields, then has AddRow create one row for
 * the target and one per listed stat. Widgets that are not assigned are skipped, so a partly wired
 * popup still shows the rest.
 */
#include "board/InventoryItemView.hpp"

#include <algorithm>
#include <string>

#include "combat/AttackTargetBase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/stats/Stat.hpp"

namespace {
// Items craft up to this level; it reads as the maximum.
constexpr int kMaxCraftLevel = 4;
}  // namespace

void InventoryItemView::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
}

void InventoryItemView::OnEnable() {
    if (_signalBus) _subscriptions += _signalBus->Connect(this, &InventoryItemView::ShowBagItem);
}

void InventoryItemView::OnDisable() {
    _subscriptions.Clear();
}

void InventoryItemView::ShowBagItem(const InventorySignals::BagItemDetailRequested& signal) {
    Show(signal.BagItemData);
}

void InventoryItemView::Show(const BagItemData* bagItemData) {
    // Old rows go before the item is checked, so a request without a valid item leaves no stale
    // stats behind.
    for (engine::Ref<StatPanel>& row : _statPanels)
        if (row) engine::Destroy(&row->sceneObject());
    _statPanels.clear();
    if (!bagItemData || !bagItemData->itemType) {
        engine::Log::Error("InventoryItemView on '" + name() + "' was asked to show no item.");
        return;
    }
    if (view) view->Show(false);
    const BagItemTypeData& type = *bagItemData->itemType;
    if (itemPreview) itemPreview->sprite = bagItemData->shopSprite();
    if (itemNameText) itemNameText->text = type.name;
    // Level 4 reads "Craft Lv.MAXIMUM" in the maximum colour; level 3 reads "Craft Lv.3" in white.
    const bool atMaximum = bagItemData->itemLevel == kMaxCraftLevel;
    if (itemLevelText) {
        itemLevelText->text = std::string("Craft Lv.") +
                              (atMaximum ? "MAXIMUM" : std::to_string(bagItemData->itemLevel));
        itemLevelText->color = atMaximum ? maxTextColor : engine::Color::white();
    }
    // The target row does not count toward showStatsCount, so a limit of 3 can give four rows.
    if (type.targetType) {
        if (StatPanel* row = AddRow())
            row->ShowStat(type.targetType->targetIcon, "Target", type.targetType->targetText);
    }
    // With five stats and a limit of 3, the first three are considered. A null entry among them is
    // skipped without a later stat taking its place.
    const int shown = std::min(static_cast<int>(type.stats.size()), showStatsCount);
    for (int i = 0; i < shown; ++i) {
        const Stat* stat = type.stats[static_cast<std::size_t>(i)];
        if (!stat) continue;
        if (StatPanel* row = AddRow())
            row->ShowStat(stat->StatPreview(), stat->shortLabel,
                          stat->GetCraftedCurrentValue(bagItemData->itemLevel));
    }
}

// Returns null after logging an error, and the callers then leave that row out.
StatPanel* InventoryItemView::AddRow() {
    if (!statPanelPrefab || !statsHolder) {
        engine::Log::Error("InventoryItemView on '" + name() +
                           "' has no stat row template or holder.");
        return nullptr;
    }
    engine::SceneObject* object = engine::Spawn(*statPanelPrefab, statsHolder.Get());
    StatPanel* row = object ? object->GetComponent<StatPanel>() : nullptr;
    if (!row) {
        // An object without a StatPanel would never enter _statPanels and so would not be removed
        // by the next Show; it is destroyed here.
        if (object) engine::Destroy(object);
        engine::Log::Error("InventoryItemView on '" + name() +
                           "': the stat row template has no StatPanel.");
        return nullptr;
    }
    _statPanels.emplace_back(row);
    return row;
}
