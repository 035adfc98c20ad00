/*
 * Gathers the distinct enemies of a world's levels for callers and re-dresses a looping world by
 * copying one entry of loopingWorldSettings over the world's own name and images.
 */
#include "framework/records/WorldSetting.hpp"

#include <algorithm>
#include <cstdint>

#include "framework/records/LevelSetting.hpp"

std::vector<const UnitData*> WorldSetting::GetEnemyUnits() const {
    std::vector<const UnitData*> units;
    for (const LevelSetting* level : levelSettingList) {
        if (!level) continue;
        for (const UnitData* unit : level->enemyUnits)
            if (unit && std::find(units.begin(), units.end(), unit) == units.end())
                units.push_back(unit);
    }
    return units;
}

void WorldSetting::UpdateDefaultLevelData(int worldProgression) {
    if (!isLoopingWorld || loopingWorldSettings.empty()) return;
    // Widening to 64 bits before subtracting rules out overflow, and the floor of 0 keeps the
    // remainder below a valid index. With worldIndex 3 and two dressings, progressions 3, 4 and 5
    // pick entries 0, 1 and 0, and 2 picks entry 0.
    const std::int64_t passes =
        std::max<std::int64_t>(0, std::int64_t{worldProgression} - std::int64_t{worldIndex});
    const LoopingWorldSettings& dressing = loopingWorldSettings[static_cast<std::size_t>(
        passes % static_cast<std::int64_t>(loopingWorldSettings.size()))];
    worldName = dressing.worldName;
    levelSmallIcon = dressing.levelSmallIcon;
    levelBigBG = dressing.levelBigBG;
    levelBackgroundSky = dressing.levelBackgroundSky;
    levelBackgroundGroundLeft = dressing.levelBackgroundGroundLeft;
    levelBackgroundGroundMiddle = dressing.levelBackgroundGroundMiddle;
    levelBackgroundGroundRight = dressing.levelBackgroundGroundRight;
}
