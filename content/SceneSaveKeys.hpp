#pragma once

// The store keys of the savers the menu and battle scenes share, so both read one record.
namespace scene_save_keys {
inline constexpr const char* Wallet = "PlayerResources";
inline constexpr const char* Converter = "ConvertibleResources";
inline constexpr const char* LevelProgress = "LevelProgress";
inline constexpr const char* PlayerStats = "PlayerStats";
// The item collection: every type's level, lock and place in the deck.
inline constexpr const char* BagItems = "BagItems";
// The unfinished battle: the record after the last wave, and the items on the grid.
inline constexpr const char* BattleProgress = "BattleProgress";
inline constexpr const char* BattlePlacements = "BattlePlacements";
}  // namespace scene_save_keys
