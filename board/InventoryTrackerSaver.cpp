/*
 * Connects the tracker beside it to the saving base. A changed placement list leads to Save and
 * the tracker's OnWriteNow to SaveNow, while SetEntity and GetEntity carry the list into and out
 * of the tracker. The connections last from OnEnable to OnDisable.
 */
#include "board/InventoryTrackerSaver.hpp"

#include "board/InventoryTracker.hpp"
#include "board/ProgressTrackerSaver.hpp"
#include "engine/core/SceneObject.hpp"

void InventoryTrackerSaver::OnCreate() {
    EntitySaver::OnCreate();
    if (!inventoryTracker) inventoryTracker = GetComponent<InventoryTracker>();
    if (auto* progress = GetComponent<ProgressTrackerSaver>()) Pair(*this, *progress);
}

void InventoryTrackerSaver::OnEnable() {
    EntitySaver::OnEnable();
    // Enabled twice in a row, it keeps the first connections; a second set would save twice per
    // change.
    if (!_subscriptions.empty()) return;
    if (InventoryTracker* tracker = inventoryTracker.Get()) {
        _subscriptions += tracker->OnInventoryItemChanged.Connect(
            [this](const InventoryTracker::PlacementList&) { OnItemChanged(); });
        _subscriptions += tracker->OnWriteNow.Connect(this, &InventoryTrackerSaver::SaveNow);
    }
}

void InventoryTrackerSaver::OnDisable() {
    EntitySaver::OnDisable();
    // Emptying the list also lets the next OnEnable pass its check and connect again.
    _subscriptions.Clear();
}

void InventoryTrackerSaver::SetEntity(const std::vector<BagItemPlacementData>& entity) {
    if (InventoryTracker* tracker = inventoryTracker.Get())
        tracker->SetEntitiesForInventoryItems(entity);
}

std::vector<BagItemPlacementData> InventoryTrackerSaver::GetEntity(bool defaultValues) {
    const InventoryTracker* tracker = inventoryTracker.Get();
    // The defaults come from the tracker too, so without one the list is empty in either mode.
    if (defaultValues || !tracker)
        return tracker ? tracker->GetEntitiesDefaultForInventoryItems()
                       : std::vector<BagItemPlacementData>{};
    return tracker->GetEntitiesForInventoryItems();
}

void InventoryTrackerSaver::OnItemChanged() {
    Save();
}
