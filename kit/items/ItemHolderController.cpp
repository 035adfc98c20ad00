/*
 * Builds a cell for each listed item and turns the cells' states into one list of records and
 * back. OnCreate fills _itemHolders before OnEnable connects to their OnSave signals, as only
 * holders already in the list are connected. A cell's signal is passed on as the controller's own
 * OnSave, so a listener there hears of a change in any connected cell.
 */
#include "kit/items/ItemHolderController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "kit/items/ItemData.hpp"
#include "kit/items/ItemHolder.hpp"

void ItemHolderController::OnCreate() {
    engine::Component::OnCreate();
    if (!itemHolderPrefab) {
        engine::Log::Error("ItemHolderController on '" + name() + "' has no holder template.");
        return;
    }
    engine::Transform* under = parent ? parent.Get() : &transform();
    for (ItemData* item : itemDatas) {
        engine::SceneObject* cell = engine::Spawn(*itemHolderPrefab, under);
        ItemHolder* holder = cell ? cell->GetComponent<ItemHolder>() : nullptr;
        if (!holder) {
            engine::Log::Error("ItemHolderController on '" + name() +
                               "': the holder template made no ItemHolder.");
            continue;
        }
        holder->SetItem(item);
        // Needs the item set just before; without one it would only log an error.
        holder->ApplyItemData();
        _itemHolders.emplace_back(holder);
    }
}

void ItemHolderController::OnEnable() {
    engine::Component::OnEnable();
    for (const auto& holder : _itemHolders)
        if (ItemHolder* h = holder.Get())
            _holderSaves += h->OnSave.Connect(this, &ItemHolderController::ForceSave);
}

void ItemHolderController::OnDisable() {
    engine::Component::OnDisable();
    // Dropping the connections here keeps a later OnEnable from connecting the same holders twice.
    _holderSaves.Clear();
}

// If two items share an id, the holder that comes first in the list is returned.
ItemHolder* ItemHolderController::HolderOf(std::string_view id) const {
    for (const auto& holder : _itemHolders)
        if (ItemHolder* h = holder.Get(); h && h->Item() && h->Item()->id == id) return h;
    return nullptr;
}

void ItemHolderController::SetEntity(const std::vector<ItemEntity>& entity) {
    for (const auto& holder : _itemHolders) {
        ItemHolder* h = holder.Get();
        if (!h || !h->Item()) continue;
        const ItemEntity* record = nullptr;
        for (const ItemEntity& candidate : entity)
            if (candidate.id == h->Item()->id) {
                record = &candidate;
                // The first record with a matching id wins; a later duplicate is not looked at.
                break;
            }
        if (record)
            h->SetEntity(*record);
        else
            h->ApplyDefaults();
    }
}

// A live holder without an item still adds a blank record with an empty id.
std::vector<ItemEntity> ItemHolderController::GetEntity() const {
    std::vector<ItemEntity> list;
    list.reserve(_itemHolders.size());
    for (const auto& holder : _itemHolders)
        if (const ItemHolder* h = holder.Get()) list.push_back(h->GetEntity());
    return list;
}

// Const covers only the controller: ApplyDefaults writes to each ItemData and redraws its cell, so
// asking for the defaults also replaces the current flags.
std::vector<ItemEntity> ItemHolderController::GetEntityDefault() const {
    std::vector<ItemEntity> list;
    list.reserve(_itemHolders.size());
    for (const auto& holder : _itemHolders)
        if (ItemHolder* h = holder.Get()) {
            list.push_back(h->GetEntityDefault());
            h->ApplyDefaults();
        }
    return list;
}
