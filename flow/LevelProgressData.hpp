#pragma once

#include <vector>

enum class ClaimState { NotClaimable = 0, Claimable = 1, Claimed = 2 };

// One level's progress: the last wave completed and the state of each of its chests.
struct LevelProgressData {
    int totalWaveCount = 0;
    int completedWaveNumber = 0;
    bool isFullCompleted = false;
    float healthWhenCompleted = 0.0f;
    // One per chest of the level, chest 1 first.
    std::vector<ClaimState> chestStates;
};
