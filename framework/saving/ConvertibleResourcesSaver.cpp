/*
 * Connects the scene's ConvertibleResources to the saver base: its OnUpdated event requests a
 * throttled Save, a write asks GetEntity for the record, and a loaded record goes back through
 * SetEntity.
 */
#include "framework/saving/ConvertibleResourcesSaver.hpp"

#include "engine/di/Resolver.hpp"

void ConvertibleResourcesSaver::Inject(engine::Resolver& resolver) {
    _convertibleResources = resolver.Resolve<ConvertibleResources>();
}

void ConvertibleResourcesSaver::OnEnable() {
    EntitySaver::OnEnable();
    if (ConvertibleResources* converter = _convertibleResources.Get())
        _subscriptions += converter->OnUpdated.Connect(this, &ConvertibleResourcesSaver::Save);
}

void ConvertibleResourcesSaver::OnDisable() {
    // The base makes a queued write here, before the subscriptions are cleared.
    EntitySaver::OnDisable();
    _subscriptions.Clear();
}

void ConvertibleResourcesSaver::SetEntity(const std::vector<ConvertibleResourceEntity>& entity) {
    if (ConvertibleResources* converter = _convertibleResources.Get())
        converter->SetEntities(entity);
}

std::vector<ConvertibleResourceEntity> ConvertibleResourcesSaver::GetEntity(bool defaultValues) {
    ConvertibleResources* converter = _convertibleResources.Get();
    // HasOwner is false in this case, so the base stops before this empty list could replace the
    // stored record.
    if (!converter) return {};
    return defaultValues ? converter->GetEntitiesDefault() : converter->GetEntities();
}
