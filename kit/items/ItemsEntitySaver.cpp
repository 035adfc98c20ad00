/*
 * Passes item records between the saving base class and the ItemHolderController on the same
 * object, and saves when that controller raises OnSave. OnCreate must find the controller before
 * OnEnable can subscribe to it.
 */
#include "kit/items/ItemsEntitySaver.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "kit/items/ItemHolderController.hpp"

void ItemsEntitySaver::OnCreate() {
    EntitySaver::OnCreate();
    _toSave = GetComponent<ItemHolderController>();
    if (!_toSave)
        engine::Log::Error("ItemsEntitySaver on '" + name() + "' found no ItemHolderController.");
}

void ItemsEntitySaver::OnEnable() {
    EntitySaver::OnEnable();
    if (ItemHolderController* owner = _toSave.Get())
        _subscriptions += owner->OnSave.Connect([this] { Save(); });
}

void ItemsEntitySaver::OnDisable() {
    EntitySaver::OnDisable();
    _subscriptions.Clear();
}

void ItemsEntitySaver::SetEntity(const std::vector<ItemEntity>& entity) {
    if (ItemHolderController* owner = _toSave.Get()) owner->SetEntity(entity);
}

// Asking for defaults also resets the items, and without a controller the list is empty either
// way.
std::vector<ItemEntity> ItemsEntitySaver::GetEntity(bool defaultValues) {
    ItemHolderController* owner = _toSave.Get();
    if (!owner) return {};
    return defaultValues ? owner->GetEntityDefault() : owner->GetEntity();
}
