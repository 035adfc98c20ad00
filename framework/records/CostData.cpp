/*
 * Answers price lookups from the rows of levelCosts and rebuilds those rows from a calculator or
 * from the curve. Lookups never read the curve, so an edited curve counts only after
 * UseCurveValues. Both rebuilds end in SetCurveFromCosts, which keeps one key per row.
 */
#include "framework/records/CostData.hpp"

#include <cstdint>

#include "engine/core/Log.hpp"

namespace {

const LevelCost* FindRow(const std::vector<LevelCost>& table, int level) {
    for (const LevelCost& row : table)
        if (row.level == level) return &row;
    return nullptr;
}

}  // namespace

std::optional<float> CostData::GetCostOfLevel(int level) const {
    if (const LevelCost* row = FindRow(levelCosts, level)) return row->cost;
    engine::Log::Error("The specified level is not found on CostData");
    return std::nullopt;
}

bool CostData::HasCost(int level) const {
    // A level above the range is refused before the rows are searched, even if a row for it
    // exists.
    if (level > levels.last) {
        engine::Log::Error(
            "Trying to get cost of level that is less than the max defined level on CostData");
        return false;
    }
    if (FindRow(levelCosts, level)) return true;
    engine::Log::Error("The specified level is not found on CostData");
    return false;
}

void CostData::UseCalculator() {
    if (!calculator) return;
    levelCosts = calculator->GetLevelCosts(levels);
    SetCurveFromCosts();
}

void CostData::UseCurveValues() {
    // The curve is sampled into a separate table first, because SetCurveFromCosts then replaces
    // its keys with the rounded costs.
    std::vector<LevelCost> table;
    for (std::int64_t level = levels.first; level <= levels.last; ++level)
        table.emplace_back(
            static_cast<int>(level),
            LevelCost::CeilToWhole(costPerLevelCurve.Evaluate(static_cast<float>(level))));
    levelCosts = std::move(table);
    SetCurveFromCosts();
}

void CostData::SetCurveFromCosts() {
    costPerLevelCurve.ClearKeys();
    for (const LevelCost& row : levelCosts)
        costPerLevelCurve.AddKey(static_cast<float>(row.level), row.cost);
}

bool CostData::RequiresUpdateLevelCosts() const {
    if (!calculator) return false;
    const std::vector<LevelCost> fresh = calculator->GetLevelCosts(levels);
    if (fresh.size() != levelCosts.size()) return true;
    // Rows are compared by position and by cost.
    for (std::size_t i = 0; i < fresh.size(); ++i)
        if (fresh[i].cost != levelCosts[i].cost) return true;
    return false;
}

bool CostData::ValidationLevelCostsFail() const {
    // CeilToWhole turns an overflow into int's lowest, which lies below the default brokenValue
    // and is therefore found here.
    for (const LevelCost& row : levelCosts)
        if (static_cast<double>(row.cost) <= brokenValue) return true;
    return false;
}
