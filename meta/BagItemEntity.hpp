/*
 * Defines the record of one collection item and its JSON form, written and read under the same
 * four keys.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/save/SaveStore.hpp"

// The saved state of one item type of the collection, found again by its type's name.
struct BagItemEntity {
    std::string name;
    int currentLevel = 1;
    bool isLocked = false;
    bool isActive = false;

    bool operator==(const BagItemEntity&) const = default;
};

inline void to_json(nlohmann::json& json, const BagItemEntity& entity) {
    json = nlohmann::json{{"name", entity.name},
                          {"currentLevel", entity.currentLevel},
                          {"isLocked", entity.isLocked},
                          {"isActive", entity.isActive}};
}

// A missing name, isLocked or isActive makes at() throw; the level goes through ReadNumber, and
// its range is checked later, in BagItemsManager::SetEntities.
inline void from_json(const nlohmann::json& json, BagItemEntity& entity) {
    json.at("name").get_to(entity.name);
    engine::ReadNumber(json, "currentLevel", entity.currentLevel);
    json.at("isLocked").get_to(entity.isLocked);
    json.at("isActive").get_to(entity.isActive);
}
