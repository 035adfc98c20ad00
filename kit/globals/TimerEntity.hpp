#pragma once

#include <nlohmann/json.hpp>

#include "engine/save/SaveStore.hpp"

// One saved timer: whether it runs and the seconds it holds.
struct TimerEntity {
    bool isActive = false;
    float time = 0.0f;
};

inline void to_json(nlohmann::json& json, const TimerEntity& entity) {
    json = nlohmann::json{{"isActive", entity.isActive}, {"time", entity.time}};
}

inline void from_json(const nlohmann::json& json, TimerEntity& entity) {
    if (auto it = json.find("isActive"); it != json.end() && it->is_boolean())
        entity.isActive = it->get<bool>();
    engine::ReadNumber(json, "time", entity.time);
}
