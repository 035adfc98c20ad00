#include "content/ResourcesContent.hpp"

#include <utility>

#include "content/GameContent.hpp"
#include "framework/records/CostCalculator.hpp"
#include "framework/records/CostData.hpp"
#include "framework/records/ItemRarity.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/stats/Stat.hpp"

Stat& AddStat(GameContent& content, std::string name, float value, std::string shortLabel) {
    Stat& stat = content.assets.Add<Stat>(std::move(name));
    stat.defaultValue = value;
    stat.currentValue = value;
    stat.shortLabel = std::move(shortLabel);
    stat.statPreview = content.Sprite(stat.name + " Icon");
    return stat;
}

namespace {

ItemRarity& AddRarity(GameContent& content, const std::string& name) {
    ItemRarity& rarity = content.assets.Add<ItemRarity>(name);
    rarity.frameSprite = content.Sprite(name + " Frame");
    rarity.backgroundSprite = content.Sprite(name + " Background");
    rarity.fullScreenBackground = content.Sprite(name + " Screen");
    content.rarities.push_back(&rarity);
    return rarity;
}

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
    AddRarity(content, "Legendary");

    // Saves refer to these ids: never renumber them.
    content.silver = &AddResource(content, names::Silver, 1, common,
                                  "Coins of the current battle: buy and place pieces with them.");
    content.gold = &AddResource(content, names::Gold, 2, common,
                                "Earned by winning levels; spent on upgrades.");
    content.gems = &AddResource(content, names::Gems, 3, epic, "Rare stones for special offers.");
    content.keys = &AddResource(content, names::Keys, 4, rare, "Open the chests of a level.");
    content.resources = {content.gold, content.gems, content.keys, content.silver};

    // The base holds 100 points; skill cards and talents raise it.
    Stat& baseHealth = AddStat(content, std::string(res::BaseHealth), 100.0f, "HP");
    baseHealth.increaseByEachLevel = 10.0f;
    baseHealth.maxLevel = 20;
    Stat& enemySpeed = AddStat(content, std::string(res::EnemySpeed), 0.0f, "SPD");
    enemySpeed.increaseByEachLevel = 0.05f;
    content.playerStats = {&baseHealth, &enemySpeed};

    // Typical hits of a level, light to heavy: the floating numbers scale with them.
    for (const auto& [name, value] : {std::pair{"Light Hit", 8.0f}, std::pair{"Medium Hit", 20.0f},
                                      std::pair{"Heavy Hit", 45.0f}})
        content.damageStats.push_back(&AddStat(content, name, value, "DMG"));

    auto& goldFormula = content.assets.Add<CostCalculatorExponential>("Item Upgrade Formula");
    goldFormula.baseCost = 50.0f;
    goldFormula.friction = 0.25f;
    AddCostTable(content, res::ItemUpgradeCost, goldFormula, {1, 20});
    auto& shardFormula = content.assets.Add<CostCalculatorSoftStart>("Item Shard Formula");
    shardFormula.baseCost = 5.0f;
    shardFormula.friction = 0.3f;
    AddCostTable(content, res::ItemShardCost, shardFormula, {1, 20});
}
