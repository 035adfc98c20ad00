#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/resources/ResourceData.hpp"

class IBagItemsState;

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

// One step of the walk through a random resource's forced outcomes.
struct ForcedOutcomeStep {
    const ResourceAmountData* outcome = nullptr;
    int indexBefore = 0;
    int leftBefore = 0;
    // Units handed out; none for an outcome that holds no units.
    int take = 0;
    int indexAfter = 0;
    int leftAfter = 0;
};

// Where a walk through the forced outcomes ended: the kept position and the units still to give.
struct ForcedOutcomeEnd {
    int index = 0;
    int left = 0;
    int amount = 0;
};

// Walks `amount` units through the entry's forced outcomes from its kept position, calling
// `onStep` once an outcome step; the rest of the amount goes to random shards. Changes nothing.
template <typename OnStep>
ForcedOutcomeEnd WalkForcedOutcomes(const ConvertibleResourceData& entry, int amount,
                                    OnStep&& onStep) {
    const std::vector<ResourceAmountData>& forced = entry.forcedResources;
    const int count = static_cast<int>(forced.size());
    // Positions set by hand in the editor are taken as they would be saved.
    int index = std::max(entry.forcedResourceIndex, 0);
    int left = std::max(entry.forcedResourceAmount, 0);
    if (left == 0 && index < count) left = forced[static_cast<std::size_t>(index)].amount;
    while (amount > 0 && index < count) {
        ForcedOutcomeStep step;
        step.outcome = &forced[static_cast<std::size_t>(index)];
        step.indexBefore = index;
        step.leftBefore = left;
        const int take = std::min({left, step.outcome->amount, amount});
        if (take > 0) {
            left -= take;
            amount -= take;
        } else {
            left = 0;
        }
        if (left <= 0) {
            ++index;
            left = index < count ? forced[static_cast<std::size_t>(index)].amount : 0;
        }
        step.take = std::max(take, 0);
        step.indexAfter = index;
        step.leftAfter = left;
        onStep(step);
    }
    return {index, left, amount};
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

    engine::Ref<IBagItemsState> _bagItemsManager;
};
