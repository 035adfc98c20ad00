/*
 * Converts a placeholder resource in two stages: GetConvertedResources walks the forced outcomes
 * from the kept position, then hands the remaining amount to ConvertRandomly, and both fill the
 * same result list. The kept positions live in randomResources, and GetEntities and SetEntities
 * copy them out and in by list order, so reordering the configured entries would attach saved
 * positions to different resources.
 */
#include "framework/resources/ConvertibleResources.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/IBagItemsState.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"

void ConvertibleResources::Inject(engine::Resolver& resolver) {
    _bagItemsManager = resolver.Resolve<IBagItemsState>();
}

bool ConvertibleResources::IsRandomResource(const ResourceData* resource) const {
    if (!resource) return false;
    return std::any_of(
        randomResources.begin(), randomResources.end(),
        [resource](const ConvertibleResourceData& entry) { return entry.resource == resource; });
}

std::optional<std::vector<ResourceAmountData>> ConvertibleResources::GetConvertedResources(
    const ResourceData* resource, int amount) {
    const auto found = std::find_if(
        randomResources.begin(), randomResources.end(),
        [resource](const ConvertibleResourceData& entry) { return entry.resource == resource; });
    // The null test is needed besides the search, because an entry whose resource is unset would
    // match a null argument.
    if (!resource || found == randomResources.end()) {
        engine::Log::Error("Resource not found in RandomResources");
        return std::nullopt;
    }
    ConvertibleResourceData& entry = *found;
    std::vector<ResourceAmountData> result;
    // With outcomes of 5 and 3 units, a fresh position and an amount of 7, the steps take 5 and 2.
    // The walk ends at index 1 with 1 unit left and nothing for the random stage; the next call
    // starts with that 1 unit.
    const ForcedOutcomeEnd end =
        WalkForcedOutcomes(entry, amount, [&result, resource](const ForcedOutcomeStep& step) {
            if (step.take > 0) {
                result.emplace_back(step.outcome->resourceData, step.take);
                return;
            }
            // An outcome of no units would hand out nothing, or take units back.
            engine::Log::Warning("A forced outcome of " + resource->name + " holds " +
                                 std::to_string(step.outcome->amount) + " units; it is skipped.");
        });
    if (end.amount > 0) ConvertRandomly(resource, end.amount, result);

    // The walk only reads the entry, so the new position has to be stored here, and before
    // OnUpdated is raised, or a handler calling GetEntities would get the old one.
    entry.forcedResourceIndex = end.index;
    entry.forcedResourceAmount = end.left;
    OnUpdated.Raise();
    return result;
}

void ConvertibleResources::ConvertRandomly(const ResourceData* resource, int amount,
                                           std::vector<ResourceAmountData>& result) const {
    // One candidate per catalogue item, so a type listed at several merge levels weighs more.
    std::vector<const ResourceData*> candidates;
    const IBagItemsState* manager = _bagItemsManager.Get();
    const ItemDatabase* database = manager ? manager->GetItemDatabase() : nullptr;
    if (database) {
        for (const BagItemData* item : database->allItems) {
            const BagItemTypeData* type = item ? item->itemType : nullptr;
            if (type && !type->isLocked && type->shardResource)
                candidates.push_back(type->shardResource);
        }
    }
    // The draw below needs at least one candidate, so an empty list has to end here.
    if (candidates.empty()) {
        // The placeholder must never reach the wallet, so the rest is granted as nothing.
        engine::Log::Warning("No unlocked item with a shard resource to convert " + resource->name +
                             " into; " + std::to_string(amount) + " units are not granted.");
        return;
    }
    while (amount > 0) {
        const ResourceData* picked = *engine::Random::Element(candidates);
        // The cap makes the chunks add up to exactly the amount: for 12 units, draws of 8 and 6
        // give chunks of 8 and 4.
        const int chunk = std::min(engine::Random::Range(3, 11), amount);
        // The result may already hold forced outcomes, so a chunk can also be added to the line of
        // a forced shard.
        const auto same = std::find_if(
            result.begin(), result.end(),
            [picked](const ResourceAmountData& line) { return line.resourceData == picked; });
        if (same != result.end())
            same->amount += chunk;
        else
            result.emplace_back(picked, chunk);
        amount -= chunk;
    }
}

std::vector<ConvertibleResourceEntity> ConvertibleResources::GetEntities() const {
    std::vector<ConvertibleResourceEntity> entities;
    entities.reserve(randomResources.size());
    for (const ConvertibleResourceData& entry : randomResources)
        entities.emplace_back(entry.forcedResourceIndex, entry.forcedResourceAmount);
    return entities;
}

// Index 0 with amount 0 means the start of the forced outcomes, with the whole first one still to
// give.
std::vector<ConvertibleResourceEntity> ConvertibleResources::GetEntitiesDefault() const {
    return std::vector<ConvertibleResourceEntity>(randomResources.size());
}

void ConvertibleResources::SetEntities(const std::vector<ConvertibleResourceEntity>& entities) {
    // When fewer entries were saved than are configured, the remaining ones keep the position they
    // have.
    const std::size_t count = std::min(entities.size(), randomResources.size());
    if (entities.size() > randomResources.size())
        engine::Log::Warning("ConvertibleResources on '" + name() +
                             "': " + std::to_string(entities.size()) + " saved entries for " +
                             std::to_string(randomResources.size()) +
                             " random resources; the extra ones are dropped.");
    for (std::size_t i = 0; i < count; ++i) {
        // Negative saved values become 0. An index past the last forced outcome is kept, as it
        // means they are all used up and conversion goes straight to random shards.
        randomResources[i].forcedResourceIndex = std::max(entities[i].forcedResourceIndex, 0);
        randomResources[i].forcedResourceAmount = std::max(entities[i].forcedResourceAmount, 0);
    }
}
