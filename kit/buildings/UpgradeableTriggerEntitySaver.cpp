/*
 * Links the TriggeredUpgradeable on the same object to the saver base class. Its OnSave event
 * calls Save, and the level travels as an UpgradeEntity through SetEntity and GetEntity.
 */
#include "kit/buildings/UpgradeableTriggerEntitySaver.hpp"

#include "engine/core/SceneObject.hpp"

void UpgradeableTriggerEntitySaver::OnCreate() {
    EntitySaver::OnCreate();
    _toSave = GetComponent<TriggeredUpgradeable>();
}

void UpgradeableTriggerEntitySaver::OnEnable() {
    EntitySaver::OnEnable();
    // Keeps a repeated enable from saving twice per upgrade.
    if (!_subscriptions.empty()) return;
    if (TriggeredUpgradeable* owner = _toSave.Get())
        _subscriptions += owner->OnSave.Connect([this] { Save(); });
}

void UpgradeableTriggerEntitySaver::OnDisable() {
    EntitySaver::OnDisable();
    _subscriptions.Clear();
}

void UpgradeableTriggerEntitySaver::SetEntity(const UpgradeEntity& entity) {
    if (TriggeredUpgradeable* owner = _toSave.Get()) owner->SetEntity(entity);
}

UpgradeEntity UpgradeableTriggerEntitySaver::GetEntity(bool) {
    const TriggeredUpgradeable* owner = _toSave.Get();
    // Without an upgradeable the result is a default record, level 1.
    return owner ? owner->GetEntity() : UpgradeEntity{};
}
