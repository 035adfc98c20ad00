/*
 * Carries a level to and from JSON through two functions that nlohmann::json finds by
 * argument-dependent lookup.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "engine/save/SaveStore.hpp"

// An upgradeable's saved level.
struct UpgradeEntity {
    int currentLevel = 1;
};

inline void to_json(nlohmann::json& json, const UpgradeEntity& entity) {
    json = nlohmann::json{{"currentLevel", entity.currentLevel}};
}

inline void from_json(const nlohmann::json& json, UpgradeEntity& entity) {
    // The key must match the one written by to_json.
    engine::ReadNumber(json, "currentLevel", entity.currentLevel);
}
