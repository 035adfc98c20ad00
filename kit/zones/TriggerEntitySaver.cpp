/*
 * Bridges a resource zone and its save record: the zone's OnSave asks for a save while this
 * component is enabled, and the record passes through the zone's SetEntity and GetEntity.
 */
#include "kit/zones/TriggerEntitySaver.hpp"

#include "engine/core/SceneObject.hpp"

void TriggerEntitySaver::OnCreate() {
    EntitySaver::OnCreate();
    _toSave = GetComponent<ResourceTriggerBase>();
}

void TriggerEntitySaver::OnEnable() {
    EntitySaver::OnEnable();
    // A repeated enable must not connect twice, or one OnSave would call Save twice.
    if (!_subscriptions.empty()) return;
    if (ResourceTriggerBase* zone = _toSave.Get())
        _subscriptions += zone->OnSave.Connect([this] { Save(); });
}

void TriggerEntitySaver::OnDisable() {
    EntitySaver::OnDisable();
    _subscriptions.Clear();
}

void TriggerEntitySaver::SetEntity(const TriggerEntity& entity) {
    if (ResourceTriggerBase* zone = _toSave.Get()) zone->SetEntity(entity);
}

TriggerEntity TriggerEntitySaver::GetEntity(bool defaultValues) {
    ResourceTriggerBase* zone = _toSave.Get();
    if (defaultValues || !zone) return TriggerEntity{};
    return zone->GetEntity();
}
