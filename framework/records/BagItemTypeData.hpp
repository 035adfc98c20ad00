#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Event.hpp"
#include "engine/render/Sprite.hpp"
#include "framework/records/LevelCost.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/stats/Stat.hpp"

class AttackTargetBase;
class BagItemUseData;
class CostData;
class ElementData;
class ItemRarity;
class ShapeData;

// The values of one upgradeable stat per item level: rows of (item level, stat value).
struct StatLevelUpData {
    std::vector<LevelCost> levelValues;
};

// An evolution stage of an item, from its unlock level on.
struct EvolutionData {
    int unlockAtLevel = 0;
    const engine::Sprite* unitSpriteGameplay = nullptr;
    const engine::Sprite* unitSpritesUI = nullptr;
    const engine::Sprite* unitSpriteUIOverrideForShop = nullptr;
};

// One kind of board piece or weapon, with its per-level stat tables, evolution stages, costs
// and the player's progress with it (level, locked, in the deck).
class BagItemTypeData {
public:
    std::string name;
    const ShapeData* shapeData = nullptr;
    std::vector<const ElementData*> elements;
    const BagItemUseData* itemUse = nullptr;
    const ItemRarity* itemRarity = nullptr;
    std::string description;
    const ResourceData* shardResource = nullptr;
    AttackTargetBase* targetType = nullptr;
    const engine::AudioClip* attackClip = nullptr;
    int maxLevel = 100;
    bool isTower = false;
    bool lockedByDefault = false;
    int unlockAtLevel = 1;
    bool activeByDefault = false;
    std::vector<Stat*> stats;
    const CostData* valueIncreasePctData = nullptr;
    // Positions in stats driven by the level tables, in the order of statLevelUpDatas.
    std::vector<int> upgradeableStatsIndices{1};
    std::vector<StatLevelUpData> statLevelUpDatas;
    // In ascending unlockAtLevel.
    std::vector<EvolutionData> evolutionData;
    const CostData* shardCostData = nullptr;
    const CostData* upgradeCostData = nullptr;
    const ResourceData* upgradeResource = nullptr;
    std::vector<int> craftableStatsIndices;
    float cpMultiplier = 1.0f;
    int currentLevel = 1;
    bool isLocked = false;
    bool isActive = false;
    engine::Event<BagItemTypeData*> OnChanged;
    engine::Event<BagItemTypeData*> OnUnlocked;

    // One value per upgradeable stat at the current level. A level past the end of a table
    // reads its last row; a level the table skips reads 0.
    std::vector<float> GetCurrentLevelStats() const;
    // The same for the next level; at the maximum level, the current stats.
    std::vector<float> GetNextLevelStats() const;
    // Sets the upgradeable stats to the current level's values, without a save request.
    void RefreshStats();
    // Sets the upgradeable stats to the next level's values, for keeping, then levels up.
    void Upgrade();
    void Unlock();
    float GetCostOfNextLevel() const;
    float GetCostOfNextLevel(const CostData* costData) const;
    // The upgrade currency and then the shards the next level needs, each rounded half to even.
    std::vector<ResourceAmountData> GetRequiredResourcesForNextLevel() const;
    // The 1-based number of the current evolution stage; 0 below the first one.
    int EvolutionLevel() const;
    // An evolution stage begins at the current level.
    bool IsAtEvolutionLevel() const;
    const engine::Sprite* GetItemSprite(bool isGameplaySprite) const;
    const engine::Sprite* GetItemShopSprite() const;

private:
    enum class Reading { Quiet, Warn };

    int NextLevel() const;
    // The value of table k at a level; none when the item type has no table k.
    std::optional<float> TableValue(std::size_t k, int level, Reading reading) const;
    void ApplyLevel(int level, bool save, const char* operation);
    const EvolutionData* CurrentEvolution() const;
};
