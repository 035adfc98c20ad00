#pragma once

#include <string_view>

namespace engine {
class SceneObject;
}  // namespace engine
class GameContent;
class Stat;

// What the arena's enemies and weapons fix for the scene that holds them.
namespace arena_content {
// The scene tag of the arena's enemies, which the home base's sensor lists.
inline constexpr std::string_view kEnemyTag = "ArenaEnemy";
// The weapons' stats, "<weapon> <what>", which their stat cards change.
inline constexpr std::string_view Damage = "Damage";
inline constexpr std::string_view Cooldown = "Cooldown";
inline constexpr std::string_view Critical = "Critical Chance";
inline constexpr std::string_view Ricochet = "Ricochet";
inline constexpr std::string_view Range = "Range";
inline constexpr std::string_view Radius = "Blast Radius";
inline constexpr std::string_view Shots = "Shots";
inline constexpr std::string_view Pierce = "Pierce";

// Hit sparks and smoke that thickens once health falls below half (the home base's, a
// splitter's).
void AddSmoke(engine::SceneObject& root, GameContent& content);

// A weapon's stat "<weapon> <what>"; logs and gives null when there is none.
Stat* WeaponStat(GameContent& content, std::string_view weapon, std::string_view what);
}  // namespace arena_content
