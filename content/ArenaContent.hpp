#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class ObjectTemplate;
class SceneObject;
}  // namespace engine
class ElementData;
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

// The player's figure on the home base: it idles, turns to the enemy when a weapon of the
// base's own element attacks, and falls when the base does.
void AddPlayerFigure(engine::SceneObject& base, GameContent& content);

// Walls along both sides of the field; a projectile that meets one squashes it.
void AddWalls(engine::SceneObject& ground, GameContent& content);

// The target picker of every arena weapon.
inline constexpr std::string_view NearestEnemy = "Nearest Enemy";

// A weapon as an item type with its stats "<weapon> <what>" and its one run item (level 1),
// listed in the arena's weapon deck; gives the item's attacker template, "<weapon> Attacker",
// for the caller to fill.
engine::ObjectTemplate& AddWeapon(GameContent& content, std::string_view name,
                                  std::string_view description,
                                  const std::vector<std::pair<std::string_view, float>>& stats,
                                  const ElementData* element);

// A weapon's stat "<weapon> <what>"; logs and gives null when there is none.
Stat* WeaponStat(GameContent& content, std::string_view weapon, std::string_view what);
}  // namespace arena_content
