#pragma once

// The store keys of the savers the menu and battle scenes share, so both read one record.
namespace scene_save_keys {
inline constexpr const char* Wallet = "PlayerResources";
inline constexpr const char* Converter = "ConvertibleResources";
inline constexpr const char* LevelProgress = "LevelProgress";
inline constexpr const char* PlayerStats = "PlayerStats";
}  // namespace scene_save_keys
