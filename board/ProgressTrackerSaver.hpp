#pragma once

#include <optional>

#include "board/TrackLevelProgressData.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/saving/EntitySaver.hpp"

class InventoryTracker;

// Keeps the tracker's battle record under its key; none once the level is won. Written with
// the placement saver beside it, in one store write.
class ProgressTrackerSaver : public EntitySaver<std::optional<TrackLevelProgressData>> {
public:
    engine::Ref<InventoryTracker> inventoryTracker;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetEntity(const std::optional<TrackLevelProgressData>& entity) override;
    std::optional<TrackLevelProgressData> GetEntity(bool defaultValues) override;

protected:
    bool HasOwner() const override { return static_cast<bool>(inventoryTracker); }

private:
    void OnLevelProgressChanged();

    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
