/*
 * Creates the game's rarities, resources, stats and cost tables as named assets and keeps pointers
 * to many of them in the content. BuildResourcesAndStats runs from the bottom up: rarities first
 * because resources point at them, then each formula before the table computed from it. It is
 * meant to run once per content, since rarities and damage stats are appended and a second run
 * would list them twice.
 */
#include "content/ResourcesContent.hpp"

#include <utility>

#include "content/GameContent.hpp"
#include "framework/records/CostCalculator.hpp"
#include "framework/records/CostData.hpp"
#include "framework/records/ItemRarity.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/stats/Stat.hpp"
#include "meta/progress/CCLinearStep.hpp"
#include "meta/progress/CCShards.hpp"
#include "meta/progress/CpCalculator.hpp"

Stat& AddStat(GameContent& content, std::string name, float value, std::string shortLabel) {
    Stat& stat = content.assets.Add<Stat>(std::move(name));
    stat.defaultValue = value;
    stat.currentValue = value;
    stat.shortLabel = std::move(shortLabel);
    // The icon is looked up by the stat's own name, because the parameter has been moved from by
    // now.
    stat.statPreview = content.Sprite(stat.name + " Icon");
    return stat;
}

namespace {

// Looks up three sprites by the rarity's name: "Rare" asks for "Rare Frame", "Rare Background" and
// "Rare Screen". Renaming a rarity therefore means renaming its sprites too.
ItemRarity& AddRarity(GameContent& content, const std::string& name) {
    ItemRarity& rarity = content.assets.Add<ItemRarity>(name);
    rarity.frameSprite = content.Sprite(name + " Frame");
    rarity.backgroundSprite = content.Sprite(name + " Background");
    rarity.fullScreenBackground = content.Sprite(name + " Screen");
    content.rarities.push_back(&rarity);
    return rarity;
}

// The resource keeps a pointer to the rarity, so pass one that is owned by the content, never a
// temporary. Icon and sound are found by name: "X Icon" and "X Collect".
ResourceData& AddResource(GameContent& content, std::string_view name, int id,
                          const ItemRarity& rarity, std::string description) {
    ResourceData& resource = content.assets.Add<ResourceData>(std::string(name));
    resource.resourceId = id;
    resource.rarity = &rarity;
    resource.description = std::move(description);
    resource.unitPreviewSprite = content.Sprite(resource.name + " Icon");
    resource.sfxClip = content.Clip(resource.name + " Collect");
    return resource;
}

// A table filled once from its formula, as the editor would have stored it.
CostData& AddCostTable(GameContent& content, std::string_view name, CostCalculator& calculator,
                       LevelRange levels) {
    // The prices are computed during this call, so the formula's fields must all be set
    // beforehand. Changing them later does not by itself refill the table.
    CostData& table = content.assets.Add<CostData>(std::string(name));
    table.calculator = &calculator;
    table.levels = levels;
    table.UseCalculator();
    return table;
}

}  // namespace

void BuildResourcesAndStats(GameContent& content) {
    namespace names = content_names;
    namespace res = resources_content;

    const ItemRarity& common = AddRarity(content, "Common");
    const ItemRarity& rare = AddRarity(content, "Rare");
    const ItemRarity& epic = AddRarity(content, "Epic");
    // No resource uses this rarity, so the result is dropped; AddRarity has already listed it in
    // the content.
    AddRarity(content, "Legendary");

    // Saves refer to these ids: never renumber them.
    content.silver = &AddResource(content, names::Silver, 1, common,
                                  "Coins of the current battle: buy and place pieces with them.");
    content.gold = &AddResource(content, names::Gold, 2, common,
                                "Earned by winning levels; spent on upgrades.");
    content.gems = &AddResource(content, names::Gems, 3, epic, "Rare stones for special offers.");
    content.keys = &AddResource(content, names::Keys, 4, rare, "Open the chests of a level.");
    content.experience = &AddResource(content, names::Experience, 5, common,
                                      "Gathered by winning levels; raises the player's level.");
    content.playerLevel =
        &AddResource(content, names::PlayerLevel, 6, common, "The player's level.");
    // A position in this list is not a resource's id: gold comes first with id 2, and silver is
    // fourth with id 1. Look resources up by id, not by index.
    content.resources = {content.gold,   content.gems,       content.keys,
                         content.silver, content.experience, content.playerLevel};

    // Levels 2 to 10: 20 experience, then each level 10 more than the step before it.
    auto& xpFormula = content.assets.Add<CCLinearStep>("Player Level Formula");
    xpFormula.startingValue = 20;
    xpFormula.stepIncreaseEvery = 1;
    xpFormula.incrementSteps = {20, 20, 30, 30, 40, 40, 50, 50};
    content.experienceTable = &AddCostTable(content, res::PlayerLevelXp, xpFormula, {2, 10});
    auto& cp = content.assets.Add<CpCalculator>("Combat Power");
    content.cpCalculator = &cp;

    // The base holds 100 points; skill cards and talents raise it.
    Stat& baseHealth = AddStat(content, std::string(res::BaseHealth), 100.0f, "HP");
    baseHealth.increaseByEachLevel = 10.0f;
    baseHealth.maxLevel = 20;
    // Zero is the neutral value: as a fraction added to the speed, it leaves enemies at their
    // normal pace.
    Stat& enemySpeed = AddStat(content, std::string(res::EnemySpeed), 0.0f, "SPD");
    enemySpeed.increaseByEachLevel = 0.05f;
    content.playerStats = {&baseHealth, &enemySpeed};

    // Typical hits of a level, light to heavy: the floating numbers scale with them.
    for (const auto& [name, value] : {std::pair{"Light Hit", 8.0f}, std::pair{"Medium Hit", 20.0f},
                                      std::pair{"Heavy Hit", 45.0f}})
        content.damageStats.push_back(&AddStat(content, name, value, "DMG"));

    // A first win pays its first row of talents and the first upgrade: level n costs 10 n gold.
    auto& goldFormula = content.assets.Add<CCLinearStep>("Item Upgrade Formula");
    goldFormula.startingValue = 10;
    goldFormula.stepIncreaseEvery = 1;
    // Parentheses matter here: this makes nineteen steps of 10, while braces would make a list of
    // the two numbers 19 and 10. With the starting value they cover twenty levels, from 10 gold at
    // level 1 to 10 + 19 * 10 = 200 at level 20.
    goldFormula.incrementSteps = std::vector<int>(19, 10);
    // This table and the shard table get no field in the content here; the builders that need them
    // go by the names in resources_content.
    AddCostTable(content, res::ItemUpgradeCost, goldFormula, {1, 20});
    // Gems join the price from level 6 on.
    auto& shardFormula = content.assets.Add<CCShards>("Item Shard Formula");
    shardFormula.startLevel = 6;
    // Levels 1 to 5 take this value, so they cost no gems.
    shardFormula.defaultValue = 0;
    shardFormula.startingValue = 2;
    shardFormula.incrementSteps = {1, 2};
    AddCostTable(content, res::ItemShardCost, shardFormula, {1, 20});
}
