#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/ResourceData.hpp"

class BagItemsManager;

// One random reward resource and the fixed outcomes it hands out before random shards begin.
struct ConvertibleResourceData {
    const ResourceData* resource = nullptr;
    // Handed out first, in order; every amount is at least 1.
    std::vector<ResourceAmountData> forcedResources;
    // Kept across runs: the next forced outcome, and what is left of it (0: all of it).
    int forcedResourceIndex = 0;
    int forcedResourceAmount = 0;
};

// The saved position of one random resource in its forced outcomes.
class ConvertibleResourceEntity {
public:
    int forcedResourceIndex = 0;
    int forcedResourceAmount = 0;

    ConvertibleResourceEntity() = default;
    ConvertibleResourceEntity(int index, int amount)
        : forcedResourceIndex(index), forcedResourceAmount(amount) {}
};

inline void to_json(nlohmann::json& json, const ConvertibleResourceEntity& entity) {
    json = nlohmann::json{{"forcedResourceIndex", entity.forcedResourceIndex},
                          {"forcedResourceAmount", entity.forcedResourceAmount}};
}

inline void from_json(const nlohmann::json& json, ConvertibleResourceEntity& entity) {
    engine::ReadNumber(json, "forcedResourceIndex", entity.forcedResourceIndex);
    engine::ReadNumber(json, "forcedResourceAmount", entity.forcedResourceAmount);
}

// Turns placeholder reward resources into concrete ones when they are granted: first a fixed
// sequence of outcomes, kept across runs, then random shard chunks of the unlocked item types.
class ConvertibleResources : public engine::Component {
public:
    // Editor-set.
    std::vector<ConvertibleResourceData> randomResources;
    // The persisted positions changed; the saver writes.
    engine::Event<> OnUpdated;

    void Inject(engine::Resolver& resolver) override;

    const std::vector<ConvertibleResourceData>& RandomResourcesList() const {
        return randomResources;
    }

    bool IsRandomResource(const ResourceData* resource) const;
    // No list (logged) for a resource that is not a random one. Raises OnUpdated.
    std::optional<std::vector<ResourceAmountData>> GetConvertedResources(
        const ResourceData* resource, int amount);

    std::vector<ConvertibleResourceEntity> GetEntities() const;
    std::vector<ConvertibleResourceEntity> GetEntitiesDefault() const;
    // Restores by position; saved entries beyond the configured ones are dropped (logged).
    void SetEntities(const std::vector<ConvertibleResourceEntity>& entities);

private:
    // Random shard chunks of the unlocked item types for what is left of the amount.
    void ConvertRandomly(const ResourceData* resource, int amount,
                         std::vector<ResourceAmountData>& result) const;

    engine::Ref<BagItemsManager> _bagItemsManager;
};
