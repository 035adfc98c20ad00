#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "content/AssetSet.hpp"

namespace engine {
struct AudioClip;
struct ObjectTemplate;
struct Sprite;
}  // namespace engine
class BagItemData;
class BagItemTypeData;
class BagItemUseData;
class CostData;
class CpCalculator;
class DamageType;
class ElementData;
class InventoryData;
class ItemDatabase;
class ItemRarity;
class LevelLayout;
class LevelSetting;
class ResourceData;
class Stat;
class TeamData;
class UnitData;
class WorldSetting;

// The names the content's builders use to find each other's assets.
namespace content_names {
// Resources.
inline constexpr std::string_view Silver = "Silver";  // the board's coins in a run
inline constexpr std::string_view Gold = "Gold";      // the menu currency
inline constexpr std::string_view Gems = "Gems";
inline constexpr std::string_view Keys = "Keys";                 // hidden, granted by economies
inline constexpr std::string_view Experience = "Experience";     // won levels; spent on level-ups
inline constexpr std::string_view PlayerLevel = "Player Level";  // its amount is the level
// Friendly lane units (UnitData) and the towers' templates (engine::ObjectTemplate).
inline constexpr std::string_view Swordsman = "Swordsman";  // melee
inline constexpr std::string_view Brute = "Brute";          // melee area
inline constexpr std::string_view Archer = "Archer";        // ranged
inline constexpr std::string_view Zapper = "Zapper";        // laser
inline constexpr std::string_view ArrowTower = "Arrow Tower";
inline constexpr std::string_view BeamTower = "Beam Tower";
// Enemy lane units (UnitData).
inline constexpr std::string_view Grunt = "Grunt";            // melee
inline constexpr std::string_view Smasher = "Smasher";        // melee area
inline constexpr std::string_view Slinger = "Slinger";        // ranged
inline constexpr std::string_view Sparker = "Sparker";        // laser
inline constexpr std::string_view Hexcaster = "Hexcaster";    // bullet patterns
inline constexpr std::string_view Cinderling = "Cinderling";  // blows itself up on contact
// The Hexcaster at its first evolution: a third emitter.
inline constexpr std::string_view HexcasterAdept = "Hexcaster Adept";
inline constexpr std::string_view Warlord = "Warlord";  // boss
// Arena enemies (UnitData): they walk the arena's ground up to the home base.
inline constexpr std::string_view Crawler = "Crawler";    // converges and bites
inline constexpr std::string_view Hurler = "Hurler";      // circles and lobs
inline constexpr std::string_view Skitter = "Skitter";    // zig-zags, shoots straight, dashes
inline constexpr std::string_view Twinhead = "Twinhead";  // splits into two Crawlers
// Arena weapons (BagItemTypeData, item "<type> 1"): each fights from its own attacker object.
inline constexpr std::string_view BounceBow = "Bounce Bow";  // a bullet that bounces on
inline constexpr std::string_view Mortar = "Mortar";         // a lobbed blast
inline constexpr std::string_view Scythe = "Scythe";         // a blade sent along the line
inline constexpr std::string_view Volley = "Volley Gun";     // bursts that pierce
// Board item types (BagItemTypeData); their items (BagItemData) are "<type> <level>", e.g.
// "Barracks 1".
inline constexpr std::string_view LightSource = "Lantern";    // a light source
inline constexpr std::string_view PipeSource = "Wellspring";  // the short-range pipe source
inline constexpr std::string_view Reflector = "Mirror";
inline constexpr std::string_view Pipe = "Conduit";
inline constexpr std::string_view Barracks = "Barracks";          // spawns Swordsman
inline constexpr std::string_view Pit = "Brute Pit";              // spawns Brute
inline constexpr std::string_view Range = "Archery Range";        // spawns Archer
inline constexpr std::string_view Coil = "Zap Coil";              // spawns Zapper
inline constexpr std::string_view ArrowTowerItem = "Arrow Post";  // spawns Arrow Tower
inline constexpr std::string_view BeamTowerItem = "Beam Post";    // spawns Beam Tower
inline constexpr std::string_view Blocker = "Stone Wall";
inline constexpr std::string_view CoinGenerator = "Mint";
inline constexpr std::string_view ShieldGenerator = "Ward";
// Pays silver at the end of every wave, lit or not.
inline constexpr std::string_view Purse = "Silver Purse";
// Opens a locked cell of the board.
inline constexpr std::string_view CellKey = "Cell Key";
// A key under a rewarded video's panel.
inline constexpr std::string_view SealedKey = "Sealed Key";
// The first world.
inline constexpr std::string_view FirstWorld = "Emberfields";
}  // namespace content_names

// Every data asset of the game, made once at start and kept for the whole run. Tests make a
// fresh one each, since the game writes into some assets while it runs.
class GameContent {
public:
    // Makes every asset: resources and stats, units, items, skill cards, then the world.
    static std::unique_ptr<GameContent> Make();

    AssetSet assets;

    // Resources and stats.
    ResourceData* silver = nullptr;
    ResourceData* gold = nullptr;
    ResourceData* gems = nullptr;
    ResourceData* keys = nullptr;
    ResourceData* experience = nullptr;
    ResourceData* playerLevel = nullptr;
    // The experience each player level from 2 to 10 costs.
    const CostData* experienceTable = nullptr;
    // Weighs the deck's combat power for the menu.
    CpCalculator* cpCalculator = nullptr;
    // The wallet's resources, in menu order.
    std::vector<ResourceData*> resources;
    std::vector<ItemRarity*> rarities;
    // The player's stats (the battle's StatsHolder); damageStats are the level's damage stats.
    std::vector<Stat*> playerStats;
    std::vector<Stat*> damageStats;

    // The board. The catalogue lists each item type once, by its level-1 item, and its deck
    // holds the types the player takes into battle; the collection is kept per type.
    ItemDatabase* itemDatabase = nullptr;
    // Every board item at every merge level, type by type in catalogue order: what the battle's
    // offers draw from by level and where merges find the next level.
    std::vector<const BagItemData*> allItemLevels;
    // Each merge level's own copy of an upgradeable stat of its type (see FollowUpgrades).
    struct ItemLevelStat {
        const Stat* typeStat = nullptr;
        Stat* copy = nullptr;
        int itemLevel = 1;
    };
    std::vector<ItemLevelStat> itemLevelStats;
    InventoryData* inventoryRecord = nullptr;
    BagItemUseData* gridUse = nullptr;
    BagItemUseData* unitUse = nullptr;
    // The default grid; a level may have its own (locked and hidden cells).
    LevelLayout* gridLayout = nullptr;
    std::vector<std::pair<const LevelSetting*, const LevelLayout*>> levelLayouts;
    const LevelLayout* LayoutFor(const LevelSetting* level) const;
    // Items that open locked cells (keys), offered every few deals while a locked cell is left.
    std::vector<const BagItemData*> gridItems;
    // The board's scene templates: cell, item square, light ray.
    const engine::ObjectTemplate* gridCell = nullptr;
    const engine::ObjectTemplate* itemSquare = nullptr;
    const engine::ObjectTemplate* lightRay = nullptr;
    // The item placed for every light source of a level (GridUnitManager::LightSourceItemData).
    const BagItemData* lightSourceItem = nullptr;
    // The board's currency items (every level) and the element that marks them.
    std::vector<const BagItemData*> currencyItems;
    const ElementData* currencyElement = nullptr;

    // Skill cards: each template builds one card object for the choice screen's pool.
    std::vector<const engine::ObjectTemplate*> skillCards;
    const engine::ObjectTemplate* starVisual = nullptr;

    // Lane units.
    std::vector<UnitData*> friendlyUnits;
    std::vector<UnitData*> enemyUnits;
    std::vector<UnitData*> bosses;
    // The two sides; the home base's Damageable is on playerTeam.
    TeamData* playerTeam = nullptr;
    TeamData* enemyTeam = nullptr;

    // The world and its levels in play order.
    WorldSetting* world = nullptr;
    std::vector<LevelSetting*> levels;

    // The arena: levels fought on open ground by the weapons instead of down the lanes. The
    // mark lives here, with the scenes that read it, not in the level records.
    std::vector<const LevelSetting*> arenaLevels;
    bool IsArenaLevel(const LevelSetting* level) const;
    std::vector<UnitData*> arenaEnemies;
    // The arena board's deck: the pieces that need no lane (sources, mirrors, conduits, mints
    // and wards).
    ItemDatabase* arenaBoardDeck = nullptr;
    // The arena's weapons as the card pool's deck: their stat cards are dealt only where they
    // fight. Each item's itemAttackerPrefab builds its attacker object.
    ItemDatabase* arenaWeaponDeck = nullptr;
    // The damage type of a weapon's critical hit.
    DamageType* criticalHit = nullptr;

    // Shared look and sound assets (headless: names only).
    const engine::Sprite* Sprite(std::string_view name);
    const engine::AudioClip* Clip(std::string_view name);
};

// The builders, in the order Make runs them; each reads what the earlier ones made.
void BuildResourcesAndStats(GameContent& content);  // content/ResourcesContent.cpp
void BuildUnits(GameContent& content);              // content/UnitsContent.cpp
void BuildItems(GameContent& content);              // content/ItemsContent.cpp
void BuildArena(GameContent& content);              // content/ArenaContent.cpp
void BuildSkills(GameContent& content);             // content/SkillsContent.cpp
void BuildWorld(GameContent& content);              // content/WorldContent.cpp
