#pragma once

#include <string>
#include <vector>

#include "battle/lanes/LevelWaveData.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "flow/LevelProgressData.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/resources/ResourceData.hpp"

class BagItemData;
class UnitData;

// A light source of the board: its place and its rotation.
struct SourceSettings {
    engine::Vector2 sourcePosition;
    engine::Vector3 sourceRotation;
};

// A piece placed on the board when the level starts.
struct PredefinedUnitItem {
    const BagItemData* itemToPlace = nullptr;
    // The player may move the piece.
    bool isMovable = false;
    engine::Vector2 placementPosition;
};

// One level: its waves, its economy by attempt, the enemies' strength, the board's light
// sources and fixed pieces, and its rewards.
class LevelSetting {
public:
    std::string name;

    engine::Vector2 defaultSourcePosition;
    engine::Vector3 defaultSourceRotation;
    bool additionalFixedSource = false;
    engine::Vector2 defaultSourcePositionAdditional;
    engine::Vector3 defaultSourceRotationAdditional;
    bool randomSourcePositioning = false;
    int randomSourceCount = 1;
    std::vector<::SourceSettings> randomSourceSettings;

    // The economy of a first attempt.
    LevelEconomy* levelEconomy = nullptr;
    // The economies of the 1st, 2nd, ... retry; the last one repeats.
    std::vector<LevelEconomy*> levelAttemptEconomies;

    LevelWaveData* levelWaveData = nullptr;
    // Ranges (minimum, maximum seconds) of the gap between two enemies at the start and toward
    // the end of a wave.
    engine::Vector2 enemySpawnDelayRangeStart{0.5f, 1.0f};
    engine::Vector2 enemySpawnDelayRangeEnd{0.5f, 1.0f};
    // The level's enemy kinds shown in the menus, and the forced units of its waves.
    std::vector<const UnitData*> enemyUnits;
    std::vector<const UnitData*> bossUnits;

    bool useCalculatedEnemyStats = false;
    float enemyHealthMultiplier = 1.0f;
    float enemyAttackMultiplier = 1.0f;
    float targetHpMultiplier = 2.0f;
    float targetDamageMultiplier = 1.5f;

    // The items the run inventory offers in this level, when set.
    std::vector<const BagItemData*> customItemsList;

    std::vector<PredefinedUnitItem> predefinedUnitItemsToPlace;
    bool randomizeItems = false;
    bool pickItemOnce = false;
    int minItemCount = 0;
    int maxItemCount = 0;
    std::vector<engine::Vector2> randomPositions;

    // Granted on completion.
    std::vector<ResourceAmountData> defaultRewards;
    // The chests' rewards, in chest order.
    std::vector<ResourceAmountDatabase> chestRewards;

    // The source of CopyWavePowers.
    const LevelSetting* copyFrom = nullptr;
    // Replaced at run time by the chest manager.
    LevelProgressData levelProgressData;
    // Failed attempts since the app started; never saved.
    int failedAttempts = 0;

    // The light sources to place, built anew on every call.
    std::vector<::SourceSettings> SourceSettings() const;
    // The pieces to place: the fixed list, or a random draw from it onto randomPositions.
    std::vector<PredefinedUnitItem> PredefinedUnitItemsToPlace() const;
    // The economy of the current attempt.
    LevelEconomy* GetActiveLevelEconomy() const;

    // Authoring tools.
    void CopyWavePowers();
    void UpdateEnemyList();
    void Replace(const UnitData* oldUnit, const UnitData* newUnit);
    void LogTotalWavePower() const;
    // Assets are not written back to disk by this engine; kept for the authoring tools' calls.
    void SaveInEditor(const LevelSetting* target) const;
};
