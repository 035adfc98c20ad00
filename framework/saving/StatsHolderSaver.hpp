#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/saving/EntitySaver.hpp"
#include "framework/saving/StatEntity.hpp"

class StatsHolder;

// Keeps the current values of the stats of the StatsHolder on its own object, in its stat order.
// It reads them when it is created, not at the start step, so the objects made after it read
// the saved stats.
class StatsHolderSaver : public EntitySaver<std::vector<StatEntity>> {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetEntity(const std::vector<StatEntity>& entity) override;
    std::vector<StatEntity> GetEntity(bool defaultValues) override;

protected:
    bool HasOwner() const override { return static_cast<bool>(_toSave); }

private:
    engine::Ref<StatsHolder> _toSave;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
