/*
 * Defines the JSON form of the saved wallet: an object whose "resources" array holds one
 * identifier and amount per held resource. The JSON library finds to_json and from_json by
 * argument-dependent lookup, so each pair must stay in the namespace of its type.
 */
#pragma once

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/save/SaveStore.hpp"

namespace Quarnel::Save::Demo {

// One held resource in a saved wallet: the resource's identifier and the amount.
struct ResourceEntity {
    int resourceId = 0;
    float resourceValue = 0.0f;

    // Reading a list back creates each element empty and then fills it through from_json, which
    // needs this constructor.
    ResourceEntity() = default;
    ResourceEntity(int id, float value) : resourceId(id), resourceValue(value) {}
};

inline void to_json(nlohmann::json& json, const ResourceEntity& entity) {
    json =
        nlohmann::json{{"resourceId", entity.resourceId}, {"resourceValue", entity.resourceValue}};
}

inline void from_json(const nlohmann::json& json, ResourceEntity& entity) {
    engine::ReadNumber(json, "resourceId", entity.resourceId);
    engine::ReadNumber(json, "resourceValue", entity.resourceValue);
}

}  // namespace Quarnel::Save::Demo

// The saved wallet.
struct PlayerEntity {
    std::vector<Quarnel::Save::Demo::ResourceEntity> resources;

    PlayerEntity() = default;
    explicit PlayerEntity(std::vector<Quarnel::Save::Demo::ResourceEntity> list)
        : resources(std::move(list)) {}
};

inline void to_json(nlohmann::json& json, const PlayerEntity& entity) {
    json = nlohmann::json{{"resources", entity.resources}};
}

inline void from_json(const nlohmann::json& json, PlayerEntity& entity) {
    // at() throws when "resources" is missing, so such a record is not taken for an empty wallet.
    json.at("resources").get_to(entity.resources);
}
