#include "content/ArenaContent.hpp"

#include <string>
#include <utility>
#include <vector>

#include "battle/units/UnitData.hpp"
#include "combat/AttackTargetBase.hpp"
#include "combat/ClosestAttackerTarget.hpp"
#include "combat/DamageType.hpp"
#include "content/GameContent.hpp"
#include "engine/core/Log.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/stats/Stat.hpp"

namespace {

namespace names = content_names;
namespace ac = arena_content;

Stat& MakeStat(GameContent& content, std::string name, float value) {
    Stat& stat = content.assets.Add<Stat>(std::move(name));
    stat.defaultValue = value;
    stat.currentValue = value;
    return stat;
}

// The pieces that need no lane: every level of the sources, mirrors, conduits, mints and
// wards. Its deck lists level 1 of each; offers and merges find the other levels.
void BuildBoardDeck(GameContent& content) {
    ItemDatabase& deck = content.assets.Add<ItemDatabase>("Arena Deck");
    const std::string_view types[] = {names::LightSource,   names::PipeSource,
                                      names::Reflector,     names::Pipe,
                                      names::CoinGenerator, names::ShieldGenerator};
    for (std::string_view typeName : types) {
        for (const BagItemData* item : content.itemDatabase->allItems) {
            if (!item || !item->itemType || item->itemType->name != typeName) continue;
            deck.allItems.push_back(item);
            if (item->itemLevel == 1) deck.activeItems.push_back(item);
        }
    }
    content.arenaBoardDeck = &deck;
}

// One weapon: its item type with the stats its attacker plays with, "<weapon> <what>".
struct WeaponRow {
    std::string_view name;
    std::string_view description;
    std::vector<std::pair<std::string_view, float>> stats;
};

const std::vector<WeaponRow>& Weapons() {
    static const std::vector<WeaponRow> rows = {
        {names::BounceBow,
         "Shoots the nearest enemy; the arrow bounces on to the next ones.",
         {{ac::Damage, 12.0f},
          {ac::Cooldown, 1.0f},
          {ac::Critical, 0.2f},
          {ac::Ricochet, 2.0f},
          {ac::Range, 15.0f}}},
        {names::Mortar,
         "Lobs a shell that bursts among the enemies.",
         {{ac::Damage, 18.0f}, {ac::Cooldown, 2.4f}, {ac::Radius, 1.6f}, {ac::Range, 15.0f}}},
        {names::Scythe,
         "Sends a blade down the field that cuts whatever it passes.",
         {{ac::Damage, 10.0f}, {ac::Cooldown, 3.0f}}},
        {names::Volley,
         "Fires a burst of bouncing shots, each followed by one that pierces.",
         {{ac::Damage, 7.0f},
          {ac::Cooldown, 2.6f},
          {ac::Ricochet, 1.0f},
          {ac::Shots, 3.0f},
          {ac::Pierce, 2.0f}}},
    };
    return rows;
}

// The weapons as item types, each with its one run item (level 1), listed in the card pool's
// arena deck. Nothing of them is in the game's item database: no board offer, chest or upgrade
// ever names them.
void BuildWeaponTypes(GameContent& content) {
    ItemDatabase& deck = content.assets.Add<ItemDatabase>("Arena Weapons");
    AttackTargetBase& nearest = content.assets.Add<ClosestAttackerTarget>("Nearest Enemy");
    nearest.targetText = "Nearest";
    for (const WeaponRow& row : Weapons()) {
        BagItemTypeData& type = content.assets.Add<BagItemTypeData>(std::string(row.name));
        type.description = std::string(row.description);
        type.targetType = &nearest;
        type.attackClip = content.Clip(type.name + " Attack");
        type.upgradeableStatsIndices.clear();
        type.isActive = true;
        for (const auto& [what, value] : row.stats)
            type.stats.push_back(&MakeStat(content, type.name + " " + std::string(what), value));
        BagItemData& item = content.assets.Add<BagItemData>(type.name + " 1");
        item.itemType = &type;
        item.itemLevel = 1;
        item.defaultSprite = content.Sprite(item.name + " Icon");
        deck.allItems.push_back(&item);
        deck.activeItems.push_back(&item);
    }
    content.arenaWeaponDeck = &deck;
}

}  // namespace

Stat* arena_content::WeaponStat(GameContent& content, std::string_view weapon,
                                std::string_view what) {
    const std::string name = std::string(weapon) + " " + std::string(what);
    Stat* stat = content.assets.Find<Stat>(name);
    if (!stat) engine::Log::Warning("Arena content: no weapon stat '" + name + "'.");
    return stat;
}

void BuildArena(GameContent& content) {
    if (!content.itemDatabase) {
        engine::Log::Error("Arena content: the items must be built first.");
        return;
    }
    BuildBoardDeck(content);
    DamageType& critical = content.assets.Add<DamageType>("Critical");
    critical.damageIcon = content.Sprite("Critical Icon");
    content.criticalHit = &critical;
    BuildWeaponTypes(content);
}
