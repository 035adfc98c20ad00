#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "framework/saving/ISaveableEntity.hpp"
#include "kit/items/ItemEntity.hpp"

class ItemData;
class ItemHolder;

// The collection: one holder per item, in list order, saved as one list of records.
class ItemHolderController : public engine::Component,
                             public ISaveableEntity<std::vector<ItemEntity>> {
public:
    std::vector<ItemData*> itemDatas;
    // The template of one cell; its root carries an ItemHolder.
    const engine::ObjectTemplate* itemHolderPrefab = nullptr;
    engine::Ref<engine::Transform> parent;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Each record goes to the holder whose item has its id, wherever it stands in the list; a
    // holder without a record keeps its item's new-game states; a record without a holder is
    // ignored.
    void SetEntity(const std::vector<ItemEntity>& entity) override;
    std::vector<ItemEntity> GetEntity() const override;
    // The new-game records; the items take them at once.
    std::vector<ItemEntity> GetEntityDefault() const override;
    void ForceSave() { OnSave.Raise(); }

    const std::vector<engine::Ref<ItemHolder>>& ItemHolders() const { return _itemHolders; }
    // The holder of the item with that id, or null.
    ItemHolder* HolderOf(std::string_view id) const;

private:
    std::vector<engine::Ref<ItemHolder>> _itemHolders;
    engine::ScopedConnections _holderSaves;
};
