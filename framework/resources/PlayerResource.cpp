/*
 * Keeps the wallet as a list of resource and amount pairs that Find searches in order.
 * GainResource, ReduceResourceBy and SetEntity change it and finish in ResourceUpdateEvent, which
 * clamps the amounts, tells the listeners and then asks for a save. SetResources clamps too but
 * raises no event. GetConvertedResources leaves the amounts alone and swaps random rewards for
 * concrete ones before they are granted.
 */
#include "framework/resources/PlayerResource.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/resources/ConvertibleResources.hpp"

namespace {

// The shortest text that reads back as the same float, without an exponent.
std::string FloatText(float value) {
    // Fixed notation of a float fits: the largest has 39 digits before the point, and the tiniest
    // stay under 64 characters too. to_chars writes no terminating zero, so the string is built up
    // to result.ptr.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return std::to_string(value);
    return std::string(buffer, result.ptr);
}

std::string NameOf(const ResourceData* resource) {
    return resource ? resource->name : std::string("null");
}

}  // namespace

void PlayerResource::Inject(engine::Resolver& resolver) {
    // Scenes of the template kit carry a wallet without a converter.
    _convertibleResources = resolver.TryResolve<ConvertibleResources>();
}

void PlayerResource::SetResources(ResourceDictionary resources) {
    _resources = std::move(resources);
    ForceClampResources();
}

const ResourceData* PlayerResource::DefaultResource() const {
    // Both bounds are tested while the index is still signed; a negative one cast to size_t would
    // become a huge position.
    if (defaultResourceIndex < 0 ||
        defaultResourceIndex >= static_cast<int>(possibleResources.size())) {
        engine::Log::Error("PlayerResource on '" + name() + "': the default resource index " +
                           std::to_string(defaultResourceIndex) + " is outside its " +
                           std::to_string(possibleResources.size()) + " possible resources.");
        return nullptr;
    }
    return possibleResources[static_cast<std::size_t>(defaultResourceIndex)];
}

// The pointer leads into _resources, so use it at once and don't keep it across an insertion.
float* PlayerResource::Find(const ResourceData* resourceData) {
    for (auto& [resource, amount] : _resources)
        if (resource == resourceData) return &amount;
    return nullptr;
}

const float* PlayerResource::Find(const ResourceData* resourceData) const {
    for (const auto& [resource, amount] : _resources)
        if (resource == resourceData) return &amount;
    return nullptr;
}

bool PlayerResource::HasResource(const ResourceData* resourceData, float amount) const {
    if (!resourceData) return false;
    const float* held = Find(resourceData);
    // A resource without an entry fails even for an amount of 0, while an entry of 0 passes it.
    return held && amount <= *held;
}

bool PlayerResource::HasResources(const std::vector<ResourceAmountData>& resources) const {
    for (const ResourceAmountData& line : resources)
        if (!HasResource(line.resourceData, static_cast<float>(line.amount))) return false;
    return true;
}

// With an invalid default index the resource is null, which GainResource ignores, so the logged
// error is the only effect.
void PlayerResource::GainResourceDefault(float value) {
    GainResource(DefaultResource(), value);
}

void PlayerResource::GainResource(const ResourceData* resourceData, float value) {
    if (!resourceData) return;
    if (!std::isfinite(value)) {
        // One such amount would make every later save of the wallet fail.
        engine::Log::Error("PlayerResource: a gain of " + FloatText(value) + " " +
                           resourceData->name + " is refused.");
        return;
    }
    float total;
    if (float* held = Find(resourceData)) {
        *held += value;
        total = *held;
    } else {
        _resources.emplace_back(resourceData, value);
        total = value;
    }
    // The tolerance treats gains between about 0.9 and 1.1 as one unit; a gain of 2 raises nothing
    // here. The total is a copy, so it stays valid if a handler changes the wallet, and this event
    // comes before OnResourceUpdated.
    if (std::abs(value - 1.0f) < 0.1f) OnGainUnit.Raise(resourceData, total);
    ResourceUpdateEvent();
}

float PlayerResource::GetResourceAmount(const ResourceData* resourceData) const {
    const float* held = resourceData ? Find(resourceData) : nullptr;
    return held ? *held : 0.0f;
}

void PlayerResource::ReduceResourceBy(const ResourceData* requiredResource, float reduceBy) {
    float* held = requiredResource ? Find(requiredResource) : nullptr;
    if (!held) {
        engine::Log::Warning("PlayerResource: cannot reduce " + NameOf(requiredResource) +
                             ", the wallet does not hold it.");
        return;
    }
    if (!std::isfinite(reduceBy)) {
        engine::Log::Error("PlayerResource: a reduction of " + FloatText(reduceBy) + " " +
                           requiredResource->name + " is refused.");
        return;
    }
    // A reduction larger than the holding empties it instead of failing: 3 held, reduced by 5,
    // leaves 0. A caller that must refuse such a cost has to ask HasResource first.
    const float left = *held - reduceBy;
    *held = left > 0.0f ? left : 0.0f;
    ResourceUpdateEvent();
}

void PlayerResource::ResourceUpdateEvent() {
    // Clamping comes before the copy, so handlers never receive a negative amount.
    ForceClampResources();
    // Handlers get their own copy, so one that changes the wallet cannot pull it from under the
    // others.
    const ResourceDictionary snapshot = _resources;
    // Saving comes last, so changes made by update handlers are already in the wallet. A handler
    // that gains or reduces resources runs this method again, nested, while the outer snapshot
    // keeps its older amounts.
    OnResourceUpdated.Raise(snapshot);
    OnSave.Raise();
}

void PlayerResource::ForceClampResources() {
    // The negated test also catches NaN, for which every comparison is false; a plain test for
    // less than 0 would let it through.
    for (auto& entry : _resources)
        if (!(entry.second >= 0.0f)) entry.second = 0.0f;
}

// Saved amounts are merged into the wallet: matching entries are overwritten, absent ones are
// added, and held resources that the save doesn't list keep their amounts.
void PlayerResource::SetEntity(const EntityList& entity) {
    for (const auto& saved : entity) {
        const ResourceData* match = nullptr;
        for (const ResourceData* resource : possibleResources) {
            if (resource && resource->resourceId == saved.resourceId) {
                match = resource;
                break;
            }
        }
        // A saved id that no possible resource carries is skipped without a log.
        if (!match) continue;
        if (float* held = Find(match))
            *held = saved.resourceValue;
        else
            _resources.emplace_back(match, saved.resourceValue);
    }
    // This clamps loaded amounts and raises OnSave as well, so loading also triggers a save
    // request.
    ResourceUpdateEvent();
}

PlayerResource::EntityList PlayerResource::GetEntity() const {
    EntityList list;
    list.reserve(_resources.size());
    for (const auto& [resource, amount] : _resources)
        if (resource) list.emplace_back(resource->resourceId, amount);
    return list;
}

// There are no separate defaults: the result is whatever the wallet holds at the time of the call.
PlayerResource::EntityList PlayerResource::GetEntityDefault() const {
    return GetEntity();
}

std::vector<ResourceAmountData> PlayerResource::GetConvertedResources(
    const std::vector<ResourceAmountData>& resources) {
    ConvertibleResources* converter = _convertibleResources.Get();
    if (!converter)
        engine::Log::Warning("PlayerResource on '" + name() +
                             "' has no ConvertibleResources; rewards are granted as they are.");
    std::vector<ResourceAmountData> result;
    result.reserve(resources.size());
    for (const ResourceAmountData& line : resources) {
        // Converting moves the kept position of the forced outcomes, so call this once per grant
        // and reuse the result. The converted lines take the place of the random one, and the
        // order of the rest is unchanged.
        if (converter && converter->IsRandomResource(line.resourceData)) {
            if (auto converted = converter->GetConvertedResources(line.resourceData, line.amount))
                result.insert(result.end(), converted->begin(), converted->end());
        } else {
            result.push_back(line);
        }
    }
    return result;
}

void PlayerResource::PrintDictionary() const {
    for (const auto& [resource, amount] : _resources)
        engine::Log::Info(NameOf(resource) + " (ResourceData): " + FloatText(amount));
}

void PlayerResource::LogResources() const {
    for (const auto& [resource, amount] : _resources)
        engine::Log::Info(NameOf(resource) + ": " + FloatText(amount));
}
