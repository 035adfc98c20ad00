#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "flow/LevelProgressData.hpp"
#include "flow/RewardManager.hpp"
#include "framework/saving/EntitySaver.hpp"

// Keeps every level's progress record as one list under its key, in world-then-level order.
class RewardManagerSaver : public EntitySaver<std::vector<LevelProgressData>> {
public:
    // Editor-set.
    engine::Ref<RewardManager> rewardManager;

    void OnEnable() override;
    void OnDisable() override;

    void SetEntity(const std::vector<LevelProgressData>& entity) override;
    std::vector<LevelProgressData> GetEntity(bool defaultValues) override;

protected:
    bool HasOwner() const override { return static_cast<bool>(rewardManager); }

private:
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
