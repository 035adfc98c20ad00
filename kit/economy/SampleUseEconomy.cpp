/*
 * Checks that the table has a row for the chosen level, then logs its cost as short text, or a
 * warning if there is none.
 */
#include "kit/economy/SampleUseEconomy.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.hpp"
#include "framework/records/CostData.hpp"

void SampleUseEconomy::OnStart() {
    engine::Component::OnStart();
    if (!costData) {
        engine::Log::Error("SampleUseEconomy on '" + name() + "' has no cost table.");
        return;
    }
    // Asked quietly: the warning is the one line an undefined level gives.
    const auto& rows = costData->LevelCosts();
    // Both tests must hold: the level is no higher than the table's last, and a row has exactly
    // that number. With rows 1, 2 and 4, level 3 is below the last but still counts as undefined.
    const bool defined = costOfLevel <= costData->Levels().last &&
                         std::any_of(rows.begin(), rows.end(), [this](const LevelCost& row) {
                             return row.level == costOfLevel;
                         });
    if (!defined) {
        engine::Log::Warning("The cost of the specified level is not defined");
        return;
    }
    const float cost = costData->GetCostOfLevel(costOfLevel).value_or(0.0f);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, cost);
    const std::string costText =
        result.ec == std::errc() ? std::string(buffer, result.ptr) : std::to_string(cost);
    engine::Log::Info("The cost of the level " + std::to_string(costOfLevel) + " is " + costText);
}
