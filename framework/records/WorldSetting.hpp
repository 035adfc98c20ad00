#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "framework/resources/ResourceData.hpp"

class LevelSetting;
class LevelVisualData;
class UnitData;

// One dressing of a looping world: its name and its menu and battle images.
struct LoopingWorldSettings {
    std::string worldName;
    const engine::Sprite* levelSmallIcon = nullptr;
    const engine::Sprite* levelBigBG = nullptr;
    const engine::Sprite* levelBackgroundSky = nullptr;
    const engine::Sprite* levelBackgroundGroundLeft = nullptr;
    const engine::Sprite* levelBackgroundGroundMiddle = nullptr;
    const engine::Sprite* levelBackgroundGroundRight = nullptr;
};

// One world (chapter): its battle scene, its levels in play order and its looks.
class WorldSetting {
public:
    std::string name;
    std::string worldName;
    std::string sceneName = "Game";
    const engine::Sprite* levelSmallIcon = nullptr;
    const engine::Sprite* levelBigBG = nullptr;
    const engine::Sprite* levelBackgroundSky = nullptr;
    const engine::Sprite* levelBackgroundGroundLeft = nullptr;
    const engine::Sprite* levelBackgroundGroundMiddle = nullptr;
    const engine::Sprite* levelBackgroundGroundRight = nullptr;
    // Re-dressed from loopingWorldSettings on every pass.
    bool isLoopingWorld = false;
    int worldIndex = 3;
    std::vector<LoopingWorldSettings> loopingWorldSettings;
    std::vector<LevelSetting*> levelSettingList;
    // Shown for the world in the menu.
    std::vector<ResourceAmountData> defaultRewards;
    const LevelVisualData* levelVisualData = nullptr;

    // The distinct enemy kinds of all its levels, in first-seen order.
    std::vector<const UnitData*> GetEnemyUnits() const;
    // Takes the dressing of this pass of a looping world; its levels stay the same.
    void UpdateDefaultLevelData(int worldProgression);
};
