#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/saving/ISaveableEntity.hpp"
#include "framework/saving/PlayerEntity.hpp"

class ConvertibleResources;

// Held amounts in the order the resources first entered the wallet.
using ResourceDictionary = std::vector<std::pair<const ResourceData*, float>>;

// The wallet of the current scene: an amount per resource, with an update event for the counters
// on screen and a save event for its saver. No amount is ever left below 0.
class PlayerResource : public engine::Component,
                       public ISaveableEntity<std::vector<Quarnel::Save::Demo::ResourceEntity>> {
public:
    using EntityList = std::vector<Quarnel::Save::Demo::ResourceEntity>;

    // Editor-set: the resources this wallet knows (saved entries are matched against them).
    std::vector<const ResourceData*> possibleResources;
    // Editor-set: the position in possibleResources of the main currency.
    int defaultResourceIndex = 0;

    // The whole wallet after every change.
    engine::Event<const ResourceDictionary&> OnResourceUpdated;
    // A gain of about one unit: the resource and its new total.
    engine::Event<const ResourceData*, float> OnGainUnit;

    void Inject(engine::Resolver& resolver) override;

    const std::vector<const ResourceData*>& PossibleResources() const { return possibleResources; }
    const ResourceDictionary& Resources() const { return _resources; }
    // Replaces the wallet; amounts below 0 become 0.
    void SetResources(ResourceDictionary resources);
    // Null (logged) when defaultResourceIndex names no possible resource.
    const ResourceData* DefaultResource() const;

    bool HasResource(const ResourceData* resourceData, float amount) const;
    // Stops at the first line that is not covered; an empty list is covered.
    bool HasResources(const std::vector<ResourceAmountData>& resources) const;
    virtual void GainResourceDefault(float value);
    // A null resource is ignored. Negative values are added as they are and then floored at 0.
    virtual void GainResource(const ResourceData* resourceData, float value);
    float GetResourceAmount(const ResourceData* resourceData) const;
    // Floors at 0. A resource the wallet does not hold is left alone (logged).
    void ReduceResourceBy(const ResourceData* requiredResource, float reduceBy);
    virtual void ResourceUpdateEvent();
    void ForceClampResources();

    // Saved entries whose identifier no possible resource has are skipped.
    void SetEntity(const EntityList& entity) override;
    EntityList GetEntity() const override;
    EntityList GetEntityDefault() const override;

    // The list with every random resource replaced, in place, by what it converts into. The
    // wallet does not change; the caller grants the result.
    std::vector<ResourceAmountData> GetConvertedResources(
        const std::vector<ResourceAmountData>& resources);

    void PrintDictionary() const;
    void LogResources() const;

private:
    float* Find(const ResourceData* resourceData);
    const float* Find(const ResourceData* resourceData) const;

    engine::Ref<ConvertibleResources> _convertibleResources;
    ResourceDictionary _resources;
};
