#pragma once

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/save/SaveStore.hpp"

enum class ClaimState { NotClaimable = 0, Claimable = 1, Claimed = 2 };

// One level's progress: the last wave completed and the state of each of its chests.
struct LevelProgressData {
    int totalWaveCount = 0;
    int completedWaveNumber = 0;
    bool isFullCompleted = false;
    float healthWhenCompleted = 0.0f;
    // One per chest of the level, chest 1 first.
    std::vector<ClaimState> chestStates;

    // No chest is still locked (true without chests).
    bool IsCleared() const {
        return std::none_of(chestStates.begin(), chestStates.end(),
                            [](ClaimState state) { return state == ClaimState::NotClaimable; });
    }
    bool HasClaimableReward() const {
        return std::any_of(chestStates.begin(), chestStates.end(),
                           [](ClaimState state) { return state == ClaimState::Claimable; });
    }
};

inline void to_json(nlohmann::json& json, const LevelProgressData& data) {
    std::vector<int> states;
    states.reserve(data.chestStates.size());
    for (ClaimState state : data.chestStates) states.push_back(static_cast<int>(state));
    json = nlohmann::json{{"totalWaveCount", data.totalWaveCount},
                          {"completedWaveNumber", data.completedWaveNumber},
                          {"isFullCompleted", data.isFullCompleted},
                          {"healthWhenCompleted", data.healthWhenCompleted},
                          {"chestStates", states}};
}

// A state outside the enumeration reads as locked, so a damaged save never opens a chest.
inline void from_json(const nlohmann::json& json, LevelProgressData& data) {
    engine::ReadNumber(json, "totalWaveCount", data.totalWaveCount);
    engine::ReadNumber(json, "completedWaveNumber", data.completedWaveNumber);
    json.at("isFullCompleted").get_to(data.isFullCompleted);
    engine::ReadNumber(json, "healthWhenCompleted", data.healthWhenCompleted);
    data.chestStates.clear();
    for (int state : json.at("chestStates").get<std::vector<int>>())
        data.chestStates.push_back(state >= 0 && state <= 2 ? static_cast<ClaimState>(state)
                                                            : ClaimState::NotClaimable);
}
