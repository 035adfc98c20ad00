#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/saving/ISaveableEntity.hpp"
#include "framework/saving/PlayerEntity.hpp"

// A scene's store of amounts by resource, saved by the resources' identifiers. Amounts never
// read below 0 after an update.
class ResourceStorageBase
    : public engine::Component,
      public ISaveableEntity<std::vector<Quarnel::Save::Demo::ResourceEntity>> {
public:
    using EntityList = std::vector<Quarnel::Save::Demo::ResourceEntity>;

    // Editor-set: the resources a saved record may name.
    std::vector<const ResourceData*> possibleResources;
    // Editor-set: the position in possibleResources of the resource GainResourceDefault gains.
    int defaultResourceIndex = 0;
    // The whole store after every change.
    engine::Event<const ResourceDictionary&> OnResourceUpdated;

    const ResourceDictionary& Resources() const { return _resources; }
    // Replaces the store; amounts below 0 become 0.
    void SetResources(ResourceDictionary resources);
    // Direct access to the amounts, as the store's users may write them; the next update event
    // clamps what went below 0.
    ResourceDictionary& MutableResources() { return _resources; }

    EntityList GetEntity() const override;
    EntityList GetEntityDefault() const override { return GetEntity(); }
    // A bad default index is logged and gains nothing.
    virtual void GainResourceDefault(float value);
    // A null resource is ignored (logged).
    virtual void GainResource(const ResourceData* resource, float value);
    // Each record sets the amount of the possible resource with its identifier (an amount held
    // already is replaced); records naming no possible resource are skipped.
    void SetEntity(const EntityList& entity) override;
    virtual void ResourceUpdateEvent();
    // As SetEntity, but the amounts are added to what is held.
    void AddEntity(const EntityList& entity);
    void LogResources() const;

private:
    float& Entry(const ResourceData* resource);

    ResourceDictionary _resources;
};
