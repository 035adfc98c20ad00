#pragma once

#include <string_view>
#include <vector>

#include "content/ArenaWeaponRack.hpp"

namespace engine {
class SceneObject;
}  // namespace engine
class GameContent;

// The arena's item weapons that shoot the multimode projectile or throw (spear, glacier, twin
// crossbow, cactus bomb) and the whiskey, with the status effects they carry and the skill
// cards that change how they fight.
namespace arena_item_weapons {
inline constexpr std::string_view Spear = "Spear";
inline constexpr std::string_view Glacier = "Glacier";
inline constexpr std::string_view TwinCrossbow = "Twin Crossbow";
inline constexpr std::string_view CactusBomb = "Cactus Bomb";
inline constexpr std::string_view Whiskey = "Whiskey";
inline constexpr std::string_view Boomerang = "Boomerang";
inline constexpr std::string_view StormCoil = "Storm Coil";
inline constexpr std::string_view Lance = "Sun Lance";
inline constexpr std::string_view Seeker = "Seeker Beam";
inline constexpr std::string_view Twister = "Twister";
// The boomerang's stat "<weapon> Bounce": 1 comes back once, 0 not at all.
inline constexpr std::string_view BoomerangBounce = "Bounce";

// The weapons' cards.
inline constexpr std::string_view SpearCard = "Sure Strike";
inline constexpr std::string_view GlacierCard = "Deep Frost";
inline constexpr std::string_view CactusCard = "Lingering Spines";
inline constexpr std::string_view WhiskeyCard = "Slow Sip";
// Both feed one count: every Nth boomerang throw comes back, the others do not.
inline constexpr std::string_view BoomerangCard = "Return Flight";
inline constexpr std::string_view BoomerangCard2 = "Practised Catch";
// Needs no weapon: dealt in every battle.
inline constexpr std::string_view GlovesCard = "Iron Gloves";

// Item types, stats, effects and attacker templates, listed in the arena's weapon deck. After
// the arena's own weapons.
void Build(GameContent& content);
// The boomerang, the storm coil, the lance, the seeker beam and the twister, after Build.
void BuildBeamsAndBoomerang(GameContent& content);

// The cards' effects, on their own object beside the rack (the weapons' objects are switched
// off between waves, when the cards are picked): each finds its weapon's attacker among the
// rack's weapons.
void AddWeaponSkills(engine::SceneObject& parent, GameContent& content,
                     const std::vector<ArenaWeaponRack::Weapon>& weapons);

// The gloves' effect, which every battle carries.
void AddGloves(engine::SceneObject& parent, GameContent& content);
}  // namespace arena_item_weapons
