/*
 * Keeps amounts by resource in a flat list searched from the front, and converts it to save
 * records and back. Gains and loaded records reach an amount through Entry, which adds a missing
 * resource at 0, and then finish in ResourceUpdateEvent, which clamps, tells listeners and asks
 * for a save. SetResources clamps too but raises no event.
 */
#include "kit/storage/ResourceStorageBase.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"

namespace {

std::string AmountText(float value) {
    char buffer[64];
    // Without a precision this gives the shortest text that reads back as the same float: 2.5
    // becomes "2.5", where std::to_string would pad it to "2.500000".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return std::to_string(value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void ResourceStorageBase::SetResources(ResourceDictionary resources) {
    _resources = std::move(resources);
    for (auto& entry : _resources) entry.second = std::max(0.0f, entry.second);
}

// Use the returned reference before the next Entry call, which may append to the list it points
// into.
float& ResourceStorageBase::Entry(const ResourceData* resource) {
    for (auto& [held, amount] : _resources)
        if (held == resource) return amount;
    _resources.emplace_back(resource, 0.0f);
    return _resources.back().second;
}

ResourceStorageBase::EntityList ResourceStorageBase::GetEntity() const {
    EntityList list;
    list.reserve(_resources.size());
    // A null key has no identifier to be saved under, so its amount is left out.
    for (const auto& [resource, amount] : _resources)
        if (resource) list.emplace_back(resource->resourceId, amount);
    return list;
}

void ResourceStorageBase::GainResourceDefault(float value) {
    // With no possible resources the size is 0 and every index is refused.
    if (defaultResourceIndex < 0 ||
        defaultResourceIndex >= static_cast<int>(possibleResources.size())) {
        engine::Log::Error("ResourceStorageBase on '" + name() + "': the default resource index " +
                           std::to_string(defaultResourceIndex) + " names no possible resource.");
        return;
    }
    GainResource(possibleResources[static_cast<std::size_t>(defaultResourceIndex)], value);
}

void ResourceStorageBase::GainResource(const ResourceData* resource, float value) {
    if (!resource) {
        engine::Log::Warning("ResourceStorageBase on '" + name() + "': no resource to gain.");
        return;
    }
    // A negative value takes away: 3 held and -5 gained gives -2, which the update event below
    // raises to 0 before listeners see it.
    Entry(resource) += value;
    ResourceUpdateEvent();
}

// Resources that no record names keep their amounts, and of two records with one identifier the
// later wins. The event is raised once, after the last record.
void ResourceStorageBase::SetEntity(const EntityList& entity) {
    for (const auto& record : entity)
        for (const ResourceData* resource : possibleResources)
            if (resource && resource->resourceId == record.resourceId)
                Entry(resource) = record.resourceValue;
    ResourceUpdateEvent();
}

// Repeated identifiers add up: records of 2 and 3 on 4 held give 9.
void ResourceStorageBase::AddEntity(const EntityList& entity) {
    for (const auto& record : entity)
        for (const ResourceData* resource : possibleResources)
            if (resource && resource->resourceId == record.resourceId)
                Entry(resource) += record.resourceValue;
    ResourceUpdateEvent();
}

void ResourceStorageBase::ResourceUpdateEvent() {
    // Clamping comes first so that neither the listeners nor a save sees an amount below 0.
    for (auto& entry : _resources) entry.second = std::max(0.0f, entry.second);
    OnResourceUpdated.Raise(_resources);
    OnSave.Raise();
}

void ResourceStorageBase::LogResources() const {
    for (const auto& [resource, amount] : _resources)
        engine::Log::Info((resource ? resource->name : std::string("null")) + ": " +
                          AmountText(amount));
}
