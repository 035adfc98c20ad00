/*
 * Turns an item type's level into stat values, upgrade prices and evolution art. Table k of
 * statLevelUpDatas drives the stat at position upgradeableStatsIndices[k], so the two lists have
 * to stay parallel. RefreshStats and Upgrade both write through ApplyLevel and differ in the level
 * they read and in the save flag, while the stat getters only read the tables. CurrentEvolution is
 * the shared lookup behind the stage number and the sprites.
 */
#include "framework/records/BagItemTypeData.hpp"

#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "framework/records/CostData.hpp"

namespace {

// Nearest whole number, halves to the even neighbour, kept in int range.
int RoundHalfToEven(float value) {
    // Casting NaN or an out-of-range value to int is undefined, so both cases are settled before
    // the cast. With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded <= std::numeric_limits<int>::lowest()) return std::numeric_limits<int>::lowest();
    if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

}  // namespace

int BagItemTypeData::NextLevel() const {
    return currentLevel >= maxLevel ? currentLevel : currentLevel + 1;
}

std::optional<float> BagItemTypeData::TableValue(std::size_t k, int level, Reading reading) const {
    if (k >= statLevelUpDatas.size()) return std::nullopt;
    const std::vector<LevelCost>& rows = statLevelUpDatas[k].levelValues;
    const LevelCost* last = nullptr;
    for (const LevelCost& row : rows) {
        if (row.level == level) return row.cost;
        // Tracks the row with the highest level, not the last one in the list, so the rows may
        // stand in any order.
        if (!last || row.level > last->level) last = &row;
    }
    // Past the end of the table the stat keeps its last value rather than dropping to 0.
    if (last && level > last->level) {
        if (reading == Reading::Warn)
            engine::Log::Warning("Stat table " + std::to_string(k) + " of " + name +
                                 " has no row for level " + std::to_string(level) +
                                 "; its last row (level " + std::to_string(last->level) +
                                 ") is used.");
        return last->cost;
    }
    // Reached for an empty table, a gap or a level below the first row. With rows for 1, 2 and 5,
    // level 3 reads 0 while level 7 reads the row of level 5.
    return 0.0f;
}

std::vector<float> BagItemTypeData::GetCurrentLevelStats() const {
    std::vector<float> values;
    values.reserve(upgradeableStatsIndices.size());
    // A missing table adds 0 instead of being left out, so value k still belongs to
    // upgradeableStatsIndices[k].
    for (std::size_t k = 0; k < upgradeableStatsIndices.size(); ++k)
        values.push_back(TableValue(k, currentLevel, Reading::Quiet).value_or(0.0f));
    return values;
}

std::vector<float> BagItemTypeData::GetNextLevelStats() const {
    std::vector<float> values;
    values.reserve(upgradeableStatsIndices.size());
    const int level = NextLevel();
    for (std::size_t k = 0; k < upgradeableStatsIndices.size(); ++k)
        values.push_back(TableValue(k, level, Reading::Quiet).value_or(0.0f));
    return values;
}

void BagItemTypeData::ApplyLevel(int level, bool save, const char* operation) {
    for (std::size_t k = 0; k < upgradeableStatsIndices.size(); ++k) {
        const int index = upgradeableStatsIndices[k];
        if (index < 0 || static_cast<std::size_t>(index) >= stats.size()) {
            // Refreshing skips indexes beyond the stats by design; an upgrade is told.
            if (save || index < 0)
                engine::Log::Error(std::string(operation) + " of " + name + ": stat index " +
                                   std::to_string(index) + " is not among its " +
                                   std::to_string(stats.size()) + " stats.");
            continue;
        }
        Stat* stat = stats[static_cast<std::size_t>(index)];
        // k picks the table and index picks the stat; with indices {1, 3}, the second table sets
        // stats[3].
        const std::optional<float> value = TableValue(k, level, Reading::Warn);
        if (!stat || !value) {
            engine::Log::Error(std::string(operation) + " of " + name + ": stat index " +
                               std::to_string(index) +
                               (stat ? " has no level table." : " has no stat."));
            continue;
        }
        stat->SetValue(*value, save);
    }
}

void BagItemTypeData::RefreshStats() {
    ApplyLevel(currentLevel, false, "RefreshStats");
}

void BagItemTypeData::Upgrade() {
    // NextLevel reads currentLevel, so the stats are written before the counter moves. At level 4
    // of 100 the values of level 5 are applied, then 5 is stored.
    ApplyLevel(NextLevel(), true, "Upgrade");
    if (currentLevel < std::numeric_limits<int>::max()) currentLevel += 1;
}

void BagItemTypeData::Unlock() {
    // The flag is cleared before the event, so listeners already find the item unlocked.
    isLocked = false;
    OnUnlocked.Raise(this);
}

float BagItemTypeData::GetCostOfNextLevel() const {
    return GetCostOfNextLevel(upgradeCostData);
}

float BagItemTypeData::GetCostOfNextLevel(const CostData* costData) const {
    if (!costData) {
        engine::Log::Error("Item type " + name + " has no cost table for its next level.");
        return 0.0f;
    }
    // There is no level after int's maximum, and adding 1 would overflow.
    if (currentLevel == std::numeric_limits<int>::max()) return 0.0f;
    const int next = currentLevel + 1;
    // HasCost logs the missing row itself. The 0 returned here reads the same as a price of 0, so
    // callers cannot tell them apart by the amount.
    if (!costData->HasCost(next)) return 0.0f;
    return costData->GetCostOfLevel(next).value_or(0.0f);
}

std::vector<ResourceAmountData> BagItemTypeData::GetRequiredResourcesForNextLevel() const {
    // Both entries are present even when an amount is 0, so the currency stays at index 0 and the
    // shards at index 1.
    return {
        ResourceAmountData(upgradeResource, RoundHalfToEven(GetCostOfNextLevel(upgradeCostData))),
        ResourceAmountData(shardResource, RoundHalfToEven(GetCostOfNextLevel(shardCostData)))};
}

const EvolutionData* BagItemTypeData::CurrentEvolution() const {
    for (std::size_t i = 0; i < evolutionData.size(); ++i) {
        const bool reached = currentLevel >= evolutionData[i].unlockAtLevel;
        const bool last = i + 1 == evolutionData.size();
        // A stage holds from its unlock level up to, but not including, the next one's; the last
        // has no upper end. With stages at 1, 10 and 20, level 12 fails the first (12 is not below
        // 10) and takes the second. This needs ascending order; of two stages with the same unlock
        // level, the later wins.
        if (reached && (last || currentLevel < evolutionData[i + 1].unlockAtLevel))
            return &evolutionData[i];
    }
    return nullptr;
}

int BagItemTypeData::EvolutionLevel() const {
    const EvolutionData* stage = CurrentEvolution();
    // The stage points into evolutionData, so the pointer difference is its index; the second
    // stage gives 1 + 1 = 2.
    return stage ? static_cast<int>(stage - evolutionData.data()) + 1 : 0;
}

bool BagItemTypeData::IsAtEvolutionLevel() const {
    for (const EvolutionData& stage : evolutionData)
        if (stage.unlockAtLevel == currentLevel) return true;
    return false;
}

const engine::Sprite* BagItemTypeData::GetItemSprite(bool isGameplaySprite) const {
    const EvolutionData* stage = CurrentEvolution();
    if (!stage) return nullptr;
    // Each kind of sprite stands in for the other when its own is unset. Null comes back only when
    // the stage has neither, or when there is no stage.
    if (isGameplaySprite && stage->unitSpriteGameplay) return stage->unitSpriteGameplay;
    if (stage->unitSpritesUI) return stage->unitSpritesUI;
    return stage->unitSpriteGameplay;
}

const engine::Sprite* BagItemTypeData::GetItemShopSprite() const {
    const EvolutionData* stage = CurrentEvolution();
    return stage ? stage->unitSpriteUIOverrideForShop : nullptr;
}
