#pragma once

#include <nlohmann/json.hpp>

#include "engine/save/SaveStore.hpp"

// The saved form of one stat: its current value. A stats holder's record is the list of these,
// in the holder's stat order, and is restored by position.
struct StatEntity {
    float currentValue = 0.0f;

    StatEntity() = default;
    explicit StatEntity(float value) : currentValue(value) {}
};

inline void to_json(nlohmann::json& json, const StatEntity& entity) {
    json = nlohmann::json{{"currentValue", entity.currentValue}};
}

inline void from_json(const nlohmann::json& json, StatEntity& entity) {
    engine::ReadNumber(json, "currentValue", entity.currentValue);
}
