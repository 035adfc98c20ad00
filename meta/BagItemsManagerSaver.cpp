/*
 * Links the item collection to its save record: the manager's OnChanged asks for a write while
 * this component is enabled, and records pass through the manager's methods.
 */
#include "meta/BagItemsManagerSaver.hpp"

#include "meta/BagItemsManager.hpp"

void BagItemsManagerSaver::OnEnable() {
    EntitySaver::OnEnable();
    if (BagItemsManager* manager = bagItemsManager.Get())
        _subscriptions += manager->OnChanged.Connect(this, &BagItemsManagerSaver::OnItemsChanged);
}

void BagItemsManagerSaver::OnDisable() {
    EntitySaver::OnDisable();
    _subscriptions.Clear();
}

void BagItemsManagerSaver::SetEntity(const std::vector<BagItemEntity>& entity) {
    if (BagItemsManager* manager = bagItemsManager.Get()) manager->SetEntities(entity);
}

std::vector<BagItemEntity> BagItemsManagerSaver::GetEntity(bool defaultValues) {
    BagItemsManager* manager = bagItemsManager.Get();
    if (!manager) return {};
    // Asking for the defaults also resets the live collection, since GetEntitiesDefault applies
    // them.
    return defaultValues ? manager->GetEntitiesDefault() : manager->GetEntities();
}
