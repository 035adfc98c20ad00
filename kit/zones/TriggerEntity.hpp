#pragma once

#include <nlohmann/json.hpp>

#include "engine/save/SaveStore.hpp"

// What a resource zone has been paid so far.
struct TriggerEntity {
    float submittedAmount = 0.0f;
};

inline void to_json(nlohmann::json& json, const TriggerEntity& entity) {
    json = nlohmann::json{{"submittedAmount", entity.submittedAmount}};
}

inline void from_json(const nlohmann::json& json, TriggerEntity& entity) {
    engine::ReadNumber(json, "submittedAmount", entity.submittedAmount);
}
