/*
 * Connects the tracker's battle record to the saving base. A progress change leads to Save and
 * OnWriteNow to SaveNow, while SetEntity and GetEntity carry the record into and out of the
 * tracker. OnCreate finds the tracker that OnEnable then listens to.
 */
#include "board/ProgressTrackerSaver.hpp"

#include "board/InventoryTracker.hpp"
#include "board/InventoryTrackerSaver.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

void ProgressTrackerSaver::OnCreate() {
    EntitySaver::OnCreate();
    if (!inventoryTracker) inventoryTracker = GetComponent<InventoryTracker>();
    // The two records describe one moment of the battle: never written apart.
    if (auto* placements = GetComponent<InventoryTrackerSaver>()) Pair(*this, *placements);
}

void ProgressTrackerSaver::OnEnable() {
    EntitySaver::OnEnable();
    // Enabled again, it does not listen twice.
    if (!_subscriptions.empty()) return;
    // Without a tracker the list stays empty, so the next OnEnable tries again.
    if (InventoryTracker* tracker = inventoryTracker.Get()) {
        _subscriptions += tracker->OnLevelProgressChanged.Connect(
            [this](const InventoryTracker::LevelProgress&) { OnLevelProgressChanged(); });
        _subscriptions += tracker->OnWriteNow.Connect(this, &ProgressTrackerSaver::SaveNow);
    }
}

void ProgressTrackerSaver::OnDisable() {
    EntitySaver::OnDisable();
    // Must be emptied, or the check in OnEnable would block connecting again.
    _subscriptions.Clear();
}

// An empty optional is passed on as well, so the tracker has to accept having no record.
void ProgressTrackerSaver::SetEntity(const std::optional<TrackLevelProgressData>& entity) {
    if (InventoryTracker* tracker = inventoryTracker.Get())
        tracker->SetEntitiesForLevelProgress(entity);
}

std::optional<TrackLevelProgressData> ProgressTrackerSaver::GetEntity(bool defaultValues) {
    const InventoryTracker* tracker = inventoryTracker.Get();
    // The default is a record with its initial values, not an empty optional; only the tracker can
    // return none.
    if (defaultValues || !tracker) return TrackLevelProgressData{};
    return tracker->GetEntitiesForLevelProgress();
}

void ProgressTrackerSaver::OnLevelProgressChanged() {
    Save();
}
