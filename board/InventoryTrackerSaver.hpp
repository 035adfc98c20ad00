#pragma once

#include <vector>

#include "board/TrackLevelProgressData.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/saving/EntitySaver.hpp"

class InventoryTracker;

// Keeps the tracker's list of the items on the grid under its key. Written with the record
// saver beside it, in one store write.
class InventoryTrackerSaver : public EntitySaver<std::vector<BagItemPlacementData>> {
public:
    engine::Ref<InventoryTracker> inventoryTracker;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetEntity(const std::vector<BagItemPlacementData>& entity) override;
    std::vector<BagItemPlacementData> GetEntity(bool defaultValues) override;

protected:
    bool HasOwner() const override { return static_cast<bool>(inventoryTracker); }

private:
    void OnItemChanged();

    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
