/*
 * Binds the generic EntitySaver to a vector of ItemEntity records and reaches their source through
 * a reference to an ItemHolderController.
 */
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/saving/EntitySaver.hpp"
#include "kit/items/ItemEntity.hpp"

class ItemHolderController;

// Keeps the collection on its own object as one list of item records.
class ItemsEntitySaver : public EntitySaver<std::vector<ItemEntity>> {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetEntity(const std::vector<ItemEntity>& entity) override;
    std::vector<ItemEntity> GetEntity(bool defaultValues) override;

protected:
    // False until OnCreate has found a controller, so the base can tell a missing one from an
    // empty collection.
    bool HasOwner() const override { return static_cast<bool>(_toSave); }

private:
    engine::Ref<ItemHolderController> _toSave;
    engine::ScopedConnections _subscriptions;
};
