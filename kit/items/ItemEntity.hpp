/*
 * A plain record of an item's id and two flags, with the free functions that nlohmann::json finds
 * by argument-dependent lookup to write and read it.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

// One item's saved state.
struct ItemEntity {
    std::string id;
    bool locked = true;
    bool achieved = false;

    friend bool operator==(const ItemEntity&, const ItemEntity&) = default;
};

inline void to_json(nlohmann::json& json, const ItemEntity& entity) {
    json =
        nlohmann::json{{"id", entity.id}, {"locked", entity.locked}, {"achieved", entity.achieved}};
}

// A missing key or a wrong type throws, and the fields read before it keep their new values.
inline void from_json(const nlohmann::json& json, ItemEntity& entity) {
    json.at("id").get_to(entity.id);
    json.at("locked").get_to(entity.locked);
    json.at("achieved").get_to(entity.achieved);
}
