#pragma once

#include <string>
#include <string_view>

class GameContent;
class Stat;

// The names of the resources' shared stats and cost tables, for the builders that wire them.
namespace resources_content {
// The player's stats (the battle's StatsHolder).
inline constexpr std::string_view BaseHealth = "Base Health";
// Added to the enemies' move speed as a fraction (-0.1: 10 % slower).
inline constexpr std::string_view EnemySpeed = "Enemy Speed";
// The menu's upgrade prices of an item type, in gold and in gems.
inline constexpr std::string_view ItemUpgradeCost = "Item Upgrade Cost";
inline constexpr std::string_view ItemShardCost = "Item Shard Cost";
// The experience each player level costs.
inline constexpr std::string_view PlayerLevelXp = "Player Level Experience";
}  // namespace resources_content

// A new stat whose default and current value are `value`.
Stat& AddStat(GameContent& content, std::string name, float value, std::string shortLabel = {});
