#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/saving/EntitySaver.hpp"
#include "meta/BagItemEntity.hpp"

class BagItemsManager;
class BagItemTypeData;

// Keeps the item collection as one list of BagItemEntity under its key; every change the
// manager raises asks for a write.
class BagItemsManagerSaver : public EntitySaver<std::vector<BagItemEntity>> {
public:
    // Reads the record before the scene's other components start, so the manager's start
    // checks, and everything that reads the deck, see the saved collection.
    static constexpr int kExecutionOrder = -100;

    // Editor-set.
    engine::Ref<BagItemsManager> bagItemsManager;

    void OnEnable() override;
    void OnDisable() override;

    void SetEntity(const std::vector<BagItemEntity>& entity) override;
    std::vector<BagItemEntity> GetEntity(bool defaultValues) override;

protected:
    bool HasOwner() const override { return static_cast<bool>(bagItemsManager); }

private:
    void OnItemsChanged(BagItemTypeData*) { Save(); }

    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
