#include "content/ItemsContent.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/units/UnitData.hpp"
#include "board/AttackSpawnerUnitBase.hpp"
#include "board/BagDraggableItem.hpp"
#include "board/BlockerUnit.hpp"
#include "board/CoinGeneratorUnit.hpp"
#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridRVHolder.hpp"
#include "board/LightSourceUnit.hpp"
#include "board/PipeUnit.hpp"
#include "board/RayController.hpp"
#include "board/ReflectorUnit.hpp"
#include "board/Shape.hpp"
#include "board/ShapeData.hpp"
#include "board/ShapeSquare.hpp"
#include "board/ShieldGeneratorUnit.hpp"
#include "board/UnitSpawnerUnitBase.hpp"
#include "content/GameContent.hpp"
#include "content/ResourcesContent.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/ElementData.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/BagItemUseData.hpp"
#include "framework/records/CostData.hpp"
#include "framework/records/InventoryData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/records/ItemRarity.hpp"
#include "framework/stats/Stat.hpp"
#include "meta/progress/CpCalculator.hpp"

namespace {

using engine::SceneObject;
using engine::Vector3;
using Part = std::function<void(SceneObject&)>;

namespace names = content_names;
namespace ic = items_content;

// An upgradeable type's last level.
constexpr int kItemMaxLevel = 20;

// What every item's object shares: the board's templates, materials, clips and uses.
struct BoardLook {
    const engine::ObjectTemplate* square = nullptr;
    const engine::ObjectTemplate* ray = nullptr;
    const BagItemUseData* gridUse = nullptr;
    engine::Material* inactive = nullptr;
    engine::Material* active = nullptr;
    engine::Material* frozen = nullptr;
    const engine::AudioClip* placed = nullptr;
    const engine::AudioClip* merged = nullptr;
    const engine::AudioClip* fill = nullptr;
    const engine::AudioClip* breakClip = nullptr;
    const engine::Sprite* levelUp = nullptr;
};

const ShapeData& AddShape(GameContent& content, const std::string& name,
                          const std::vector<std::string>& rows) {
    ShapeData& shape = content.assets.Add<ShapeData>(name);
    shape.rows = static_cast<int>(rows.size());
    shape.columns = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    shape.CreateNewBoard();
    for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.columns; ++c)
            shape.board[static_cast<std::size_t>(r)].column[static_cast<std::size_t>(c)] =
                rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'X';
    return shape;
}

const ElementData* AddElement(GameContent& content, std::string_view name, engine::Color color,
                              std::string description) {
    ElementData& element = content.assets.Add<ElementData>(std::string(name));
    element.SetTitle();
    element.color = color;
    element.description = std::move(description);
    element.icon = content.Sprite(element.name + " Icon");
    return &element;
}

// A port at the item's centre whose forward axis points along `direction` on the board.
engine::Ref<engine::Transform> Port(SceneObject& root, const std::string& name, Vector3 direction) {
    SceneObject& port = root.CreateChild(name);
    port.transform().SetLocalRotation(
        engine::Quaternion::LookRotation(direction, engine::Vector3::forward()));
    return engine::Ref<engine::Transform>(port.transform());
}

// The unit's body image (its material shows the state) and its price label.
void AddUnitLook(SceneObject& root, UnitBase& unit, const BoardLook& look) {
    auto& image = root.CreateChild("Body").AddComponent<engine::Image>();
    image.material = look.inactive;
    unit.materialImage = engine::Ref<engine::Image>(image);
    unit.activeMaterial = look.active;
    unit.frozenMaterial = look.frozen;
    auto& price = root.CreateChild("Price").CreateChild("Text").AddComponent<engine::TextLabel>();
    unit.itemPlacementCostText = engine::Ref<engine::TextLabel>(price);
}

struct FillLook {
    engine::Canvas* canvas;
    engine::Image* iconBG;
    engine::Image* iconFill;
    engine::TextLabel* rate;
};

// The fill units' canvas: the item's icon, its fill and the rate label.
FillLook AddFillLook(SceneObject& root) {
    SceneObject& canvasObject = root.CreateChild("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    auto& bg = canvasObject.CreateChild("IconBG").AddComponent<engine::Image>();
    auto& fill = canvasObject.CreateChild("IconFill").AddComponent<engine::Image>();
    auto& rate =
        canvasObject.CreateChild("Rate").CreateChild("Text").AddComponent<engine::TextLabel>();
    return {&canvas, &bg, &fill, &rate};
}

// One stat of an item type: its value at level 1 and its change with each merge level, as a
// fraction (level n plays with the level-1 value compounded n - 1 times).
struct StatDesign {
    std::string_view what;
    std::string_view label;
    float value = 0.0f;
    float changePerMerge = 0.0f;
    // Added to the level-1 value with each upgrade bought in the menu; 0: no upgrade changes it.
    float perUpgrade = 0.0f;
};

struct TypeDesign {
    std::string_view name;
    const ShapeData* shape = nullptr;
    std::vector<const ElementData*> elements;
    const ItemRarity* rarity = nullptr;
    std::string description;
    int levels = 3;
    // Level 1's price; each level is worth two of the level below it, and resells for half.
    int baseCost = 10;
    float weight = 1.0f;
    // In the starting deck, which the refresh rolls draw from: six types, the ones the first
    // levels' offers lean on (two kinds of soldier, the brutes, the mirror, the mint and the
    // ward). The other types still come in the waves' fixed offers.
    bool inDeck = true;
    bool isTower = false;
    // Locked until the player reaches unlockAt.
    bool locked = false;
    int unlockAt = 1;
    // The type's stats list, in the order the item popup shows them.
    std::vector<StatDesign> stats{};
};

// The stats a board unit of one level plays with, in the type's order.
using LevelStats = std::vector<Stat*>;

// A level's own copy of each of the type's stats, holding what the type's stat gives at that
// level: board units read a stat's current value, the item popup reads the type's list at the
// item's level. Skill cards change both alike (see SkillsContent), so the two keep agreeing.
LevelStats MakeLevelStats(GameContent& content, const TypeDesign& design,
                          const BagItemTypeData& type, const BagItemData& item) {
    LevelStats stats;
    for (std::size_t i = 0; i < design.stats.size() && i < type.stats.size(); ++i) {
        const Stat& typeStat = *type.stats[i];
        Stat& copy = AddStat(content, item.name + " " + std::string(design.stats[i].what),
                             typeStat.GetCraftedCurrentValue(item.itemLevel), typeStat.shortLabel);
        stats.push_back(&copy);
        // An upgrade bought in the menu moves the type's stat: the copy follows in battle.
        if (design.stats[i].perUpgrade != 0.0f)
            content.itemLevelStats.push_back({&typeStat, &copy, item.itemLevel});
    }
    return stats;
}

// One type with its items at levels 1..levels; `partFor` gives the board unit of a level's
// object (called once per level while the content is built) from that level's stats.
BagItemTypeData& AddType(
    GameContent& content, const BoardLook& look, const TypeDesign& design,
    const std::function<Part(int level, BagItemData& item, const LevelStats& stats)>& partFor) {
    BagItemTypeData& type = content.assets.Add<BagItemTypeData>(std::string(design.name));
    type.shapeData = design.shape;
    type.elements = design.elements;
    type.itemUse = content.unitUse;
    type.itemRarity = design.rarity;
    type.description = design.description;
    type.isTower = design.isTower;
    type.shardResource = content.gems;
    type.upgradeResource = content.gold;
    type.upgradeCostData = content.assets.Find<CostData>(resources_content::ItemUpgradeCost);
    type.shardCostData = content.assets.Find<CostData>(resources_content::ItemShardCost);
    type.activeByDefault = design.inDeck;
    type.isActive = design.inDeck;
    type.lockedByDefault = design.locked;
    type.isLocked = design.locked;
    type.unlockAtLevel = design.unlockAt;
    // Upgrades drive the stats that have a step per upgrade, from today's values at level 1; a
    // type without one has nothing to buy.
    type.upgradeableStatsIndices.clear();
    type.maxLevel = 1;
    for (const StatDesign& stat : design.stats) {
        Stat& typeStat = AddStat(content, type.name + " " + std::string(stat.what), stat.value,
                                 std::string(stat.label));
        typeStat.changePctByEachMerge = stat.changePerMerge;
        if (stat.perUpgrade != 0.0f) {
            type.maxLevel = kItemMaxLevel;
            type.upgradeableStatsIndices.push_back(static_cast<int>(type.stats.size()));
            StatLevelUpData& table = type.statLevelUpDatas.emplace_back();
            for (int level = 1; level <= kItemMaxLevel; ++level)
                table.levelValues.emplace_back(
                    level, stat.value + stat.perUpgrade * static_cast<float>(level - 1));
        }
        type.stats.push_back(&typeStat);
    }
    for (int level = 1; level <= design.levels; ++level) {
        BagItemData& item =
            content.assets.Add<BagItemData>(std::string(design.name) + " " + std::to_string(level));
        item.itemType = &type;
        item.itemLevel = level;
        item.itemPlacementCost = design.baseCost << (level - 1);
        item.itemResellValue = item.itemPlacementCost / 2;
        // Higher levels come up more rarely in offers.
        item.probabilityWeight = design.weight / static_cast<float>(level * level);
        item.defaultSprite = content.Sprite(item.name + " Icon");
        engine::ObjectTemplate& prefab = content.assets.Add<engine::ObjectTemplate>(item.name);
        const BagItemData* data = &item;
        const BoardLook board = look;
        Part part = partFor(level, item, MakeLevelStats(content, design, type, item));
        prefab.build = [board, data, part](SceneObject& root) {
            auto& draggable = root.AddComponent<DraggableItem>();
            draggable.gridLayer = engine::LayerMask::Of({ic::kDragLayer});
            draggable.gridUseData = board.gridUse;
            draggable.placedAudioClip = board.placed;
            draggable.mergedAudioClip = board.merged;
            draggable.levelUpSprite = board.levelUp;
            // Catches up with the finger in about a tenth of a second.
            draggable.dragSmoothing = 25.0f;
            auto& shape = root.AddComponent<::Shape>();
            shape.squarePrefab = board.square;
            // The squares' sprites are one unit wide: the rest of the pitch is the gap.
            shape.spacing = ic::kCellPitch - 1.0f;
            auto& bag = root.AddComponent<BagDraggableItem>();
            bag.itemData = data;
            bag.gridUse = board.gridUse;
            auto& icon = root.CreateChild("Icon").AddComponent<engine::SpriteRenderer>();
            bag.spriteRenderer = engine::Ref<engine::SpriteRenderer>(icon);
            shape.bagItem = &bag;
            bag.shape = &shape;
            if (part) part(root);
        };
        item.draggableItemPrefab = &prefab;
        content.allItemLevels.push_back(&item);
        if (level != 1) continue;
        // The collection keeps a type, not a merge level: one catalogue entry each.
        content.itemDatabase->allItems.push_back(&item);
        if (design.inDeck) content.itemDatabase->activeItems.push_back(&item);
    }
    return type;
}

const Vector3 kRight = Vector3::right();
const Vector3 kLeft = -Vector3::right();
const Vector3 kUp = Vector3::up();
const Vector3 kDown = -Vector3::up();

void AddSource(LightSourceUnit& unit, SceneObject& root, const BoardLook& look,
               const std::vector<Vector3>& outputs, float power, bool pipe) {
    unit.unitType = UnitType::source;
    unit.LightRayPrefab = look.ray;
    unit.unitLayerMask = engine::LayerMask::Of({ic::kItemLayer});
    unit.SourcePower = power;
    unit.IsPipeUnit = pipe;
    unit.GridUnitDistanceForPipe = 1.5f * ic::kCellPitch;
    for (std::size_t i = 0; i < outputs.size(); ++i)
        unit.SourceOutputs.push_back(Port(root, "Out" + std::to_string(i), outputs[i]));
    unit.mainSourceConnectionPoint = Port(root, "Connection", kLeft);
    AddUnitLook(root, unit, look);
}

// A spawner's canvas, fill clip and caps.
void SetUpSpawner(UnitSpawnerUnitBase& unit, SceneObject& root, const BoardLook& look, Stat* charge,
                  Stat* alive, Stat* perWave) {
    unit.unitType = UnitType::unit;
    unit.unitSpawnCooldownStat = charge;
    unit.unitSpawnMaxCountStat = alive;
    unit.unitSpawnMaxCountPerWaveStat = perWave;
    unit.fillClip = look.fill;
    const FillLook fill = AddFillLook(root);
    unit.canvas = engine::Ref<engine::Canvas>(*fill.canvas);
    unit.UnitIconImageBG = engine::Ref<engine::Image>(*fill.iconBG);
    unit.UnitIconImageFill = engine::Ref<engine::Image>(*fill.iconFill);
    unit.rateText = engine::Ref<engine::TextLabel>(*fill.rate);
    SceneObject& locked = root.CreateChild("Locked");
    locked.SetActive(false);
    unit.unitLockedView = engine::Ref<SceneObject>(locked);
    AddUnitLook(root, unit, look);
}

template <class U>
void SetUpBuff(U& unit, SceneObject& root, const BoardLook& look, Stat* charge) {
    unit.unitType = UnitType::unit;
    unit.unitSpawnCooldownStat = charge;
    unit.fillClip = look.fill;
    const FillLook fill = AddFillLook(root);
    unit.canvas = engine::Ref<engine::Canvas>(*fill.canvas);
    unit.UnitIconImageBG = engine::Ref<engine::Image>(*fill.iconBG);
    unit.UnitIconImageFill = engine::Ref<engine::Image>(*fill.iconFill);
    unit.rateText = engine::Ref<engine::TextLabel>(*fill.rate);
    AddUnitLook(root, unit, look);
}

// Charges (ray power × seconds per action) shorten by a fifth with each merge level.
constexpr float kChargePerMerge = -0.2f;

// A unit spawner's stats: its charge per unit, then the caps of its units alive at once and per
// wave. A cap lets units in while fewer than it are out, so 3.75 lets a fourth one in; each
// upgrade raises the caps by a quarter and a half, so each one lets another unit out at some
// merge level.
std::vector<StatDesign> SpawnerStats(float charge, float alive, float aliveChange, float perWave,
                                     float perWaveChange) {
    return {{"Charge", "CHG", charge, kChargePerMerge},
            {"Alive Cap", "MAX", alive, aliveChange, 0.25f},
            {"Wave Cap", "WAVE", perWave, perWaveChange, 0.5f}};
}

// In battle the item shows what it sends out (a unit or a tower); on the board, its own icon.
void ShowSpawnInBattle(GameContent& content, BagItemTypeData& type, std::string_view spawnName) {
    EvolutionData stage;
    stage.unlockAtLevel = 1;
    stage.unitSpriteGameplay = content.Sprite(spawnName);
    stage.unitSpritesUI = content.Sprite(type.name + " Icon");
    type.evolutionData = {stage};
}

// The design's stats are SpawnerStats.
void AddUnitSpawner(GameContent& content, const BoardLook& look, const TypeDesign& design,
                    std::string_view unitName) {
    const UnitData* unitData = content.assets.Find<UnitData>(unitName);
    if (!unitData)
        engine::Log::Warning("The item '" + std::string(design.name) + "' finds no unit '" +
                             std::string(unitName) + "'.");
    BagItemTypeData& type = AddType(content, look, design,
                                    [&](int, BagItemData& item, const LevelStats& stats) -> Part {
                                        item.spawnableUnitData = unitData;
                                        if (stats.size() < 3) return {};
                                        return [look, stats](SceneObject& root) {
                                            SetUpSpawner(root.AddComponent<UnitSpawnerUnitBase>(),
                                                         root, look, stats[0], stats[1], stats[2]);
                                        };
                                    });
    ShowSpawnInBattle(content, type, unitName);
}

// The design's one stat is the charge per shot.
void AddTowerSpawner(GameContent& content, const BoardLook& look, const TypeDesign& design,
                     std::string_view towerName) {
    const engine::ObjectTemplate* tower = content.assets.Find<engine::ObjectTemplate>(towerName);
    if (!tower)
        engine::Log::Warning("The item '" + std::string(design.name) + "' finds no tower '" +
                             std::string(towerName) + "'.");
    BagItemTypeData& type = AddType(
        content, look, design, [&](int, BagItemData& item, const LevelStats& stats) -> Part {
            item.spawnableTowerPrefab = tower;
            if (stats.empty()) return {};
            Stat* charge = stats[0];
            return [look, charge](SceneObject& root) {
                auto& unit = root.AddComponent<AttackSpawnerUnitBase>();
                SetUpSpawner(unit, root, look, charge, nullptr, nullptr);
                unit.iconBG = unit.UnitIconImageBG;
                unit.iconFill = unit.UnitIconImageFill;
            };
        });
    ShowSpawnInBattle(content, type, towerName);
}

BoardLook MakeBoardLook(GameContent& content) {
    BoardLook look;
    auto& inactive = content.assets.Add<engine::Material>("Unit Inactive");
    auto& active = content.assets.Add<engine::Material>("Unit Active");
    auto& frozen = content.assets.Add<engine::Material>("Unit Frozen");
    look.inactive = &inactive;
    look.active = &active;
    look.frozen = &frozen;
    look.placed = content.Clip("Item Placed");
    look.merged = content.Clip("Item Merged");
    look.fill = content.Clip("Unit Filled");
    look.breakClip = content.Clip("Wall Broken");
    look.levelUp = content.Sprite("Level Up");
    look.gridUse = content.gridUse;

    const engine::Sprite* cellSprite = content.Sprite("Grid Cell");
    auto& cell = content.assets.Add<engine::ObjectTemplate>("Grid Cell");
    cell.build = [cellSprite](SceneObject& root) {
        auto& gridCell = root.AddComponent<GridCell>();
        SceneObject& lookObject = root.CreateChild("Look");
        // Authored lying flat like the collider: turned up with the cell, it faces the camera.
        lookObject.transform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        auto& sprite = lookObject.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = cellSprite;
        gridCell.spriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
        gridCell.normalColor = {1.0f, 1.0f, 1.0f, 0.8f};
        gridCell.highlightActiveColor = {0.2f, 1.0f, 0.3f, 1.0f};
        gridCell.highlightInactiveColor = {1.0f, 0.25f, 0.2f, 1.0f};
        gridCell.highlightPreviewColor = {0.3f, 0.6f, 1.0f, 1.0f};
        SceneObject& body = root.CreateChild("Collider");
        body.SetLayer(ic::kCellLayer);
        // Thin across the board (an XY board turns the cell up to face the camera), so that an
        // item's squares, floating just in front of it, find it.
        body.AddComponent<engine::BoxCollider>().size = {ic::kCellPitch, 0.02f, ic::kCellPitch};
    };
    content.gridCell = &cell;

    const engine::Sprite* squareSprite = content.Sprite("Item Square");
    auto& square = content.assets.Add<engine::ObjectTemplate>("Item Square");
    square.build = [squareSprite](SceneObject& root) {
        auto& shapeSquare = root.AddComponent<ShapeSquare>();
        shapeSquare.layerMask = engine::LayerMask::Of({ic::kCellLayer});
        shapeSquare.layerMaskNoGrid = engine::LayerMask::Of({ic::kItemLayer});
        root.CreateChild("Look").AddComponent<engine::SpriteRenderer>().sprite = squareSprite;
        root.SetLayer(ic::kItemLayer);
        const float side = 0.9f * ic::kCellPitch;
        root.AddComponent<engine::BoxCollider>().size = {side, side, 0.5f};
    };
    content.itemSquare = &square;
    look.square = &square;

    auto& ray = content.assets.Add<engine::ObjectTemplate>("Light Ray");
    ray.build = [](SceneObject& root) {
        root.AddComponent<engine::LineRenderer>();
        root.AddComponent<RayController>();
    };
    content.lightRay = &ray;
    look.ray = &ray;
    return look;
}

}  // namespace

void items_content::FollowUpgrades(const GameContent& content) {
    for (const GameContent::ItemLevelStat& link : content.itemLevelStats)
        link.copy->SetValue(link.typeStat->GetCraftedCurrentValue(link.itemLevel), false);
}

void BuildItems(GameContent& content) {
    content.gridUse = &content.assets.Add<BagItemUseData>("Grid Use");
    content.unitUse = &content.assets.Add<BagItemUseData>("Unit Use");
    content.itemDatabase = &content.assets.Add<ItemDatabase>("Item Database");
    content.inventoryRecord = &content.assets.Add<InventoryData>("Run Inventory");
    if (content.cpCalculator) content.cpCalculator->itemDatabase = content.itemDatabase;
    const BoardLook look = MakeBoardLook(content);

    const ShapeData* single = &AddShape(content, "Single", {"X"});
    const ShapeData* pair = &AddShape(content, "Pair", {"XX"});
    const ShapeData* column = &AddShape(content, "Column", {"X", "X"});

    const ElementData* radiance =
        AddElement(content, ic::Radiance, {1.0f, 0.85f, 0.3f, 1.0f}, "Pieces that cast light.");
    const ElementData* valor =
        AddElement(content, ic::Valor, {0.9f, 0.3f, 0.25f, 1.0f}, "Pieces that fight.");
    const ElementData* bulwark =
        AddElement(content, ic::Bulwark, {0.5f, 0.6f, 0.75f, 1.0f}, "Pieces that hold the line.");
    const ElementData* fortune =
        AddElement(content, ic::Fortune, {1.0f, 0.8f, 0.1f, 1.0f}, "Pieces that pay.");
    const ElementData* hoard = AddElement(content, ic::Hoard, {0.8f, 0.8f, 0.85f, 1.0f},
                                          "Pieces that pay at every wave's end.");
    content.currencyElement = hoard;

    auto rarity = [&](std::string_view name) { return content.assets.Find<ItemRarity>(name); };
    const ItemRarity* common = rarity("Common");
    const ItemRarity* rare = rarity("Rare");
    const ItemRarity* epic = rarity("Epic");
    const ItemRarity* legendary = rarity("Legendary");

    // Light pieces. The lantern is each level's fixed source: unturned, it casts along the
    // board's rows towards higher columns.
    const TypeDesign lantern{.name = names::LightSource,
                             .shape = single,
                             .elements = {radiance},
                             .rarity = legendary,
                             .description = "Casts a ray along its row.",
                             .baseCost = 18,
                             .weight = 0.5f,
                             .inDeck = false};
    AddType(content, look, lantern, [&](int level, BagItemData&, const LevelStats&) -> Part {
        const float power = 1.0f + 0.5f * static_cast<float>(level - 1);
        return [look, power](SceneObject& root) {
            AddSource(root.AddComponent<LightSourceUnit>(), root, look, {kRight}, power, false);
        };
    });
    // A short-range source: it lights the pieces right next to it.
    content.lightSourceItem =
        content.assets.Find<BagItemData>(std::string(names::LightSource) + " 1");
    const TypeDesign wellspring{.name = names::PipeSource,
                                .shape = single,
                                .elements = {radiance},
                                .rarity = rare,
                                .description = "Feeds the pieces right next to it.",
                                .baseCost = 20,
                                .weight = 0.5f,
                                .inDeck = false,
                                .locked = true,
                                .unlockAt = 2};
    AddType(content, look, wellspring, [&](int level, BagItemData&, const LevelStats&) -> Part {
        const float power = 0.5f + 0.25f * static_cast<float>(level - 1);
        return [look, power](SceneObject& root) {
            AddSource(root.AddComponent<LightSourceUnit>(), root, look, {kRight, kLeft, kUp, kDown},
                      power, true);
        };
    });
    // Mirror 1 turns light coming along a row down the board; 2 splits it up and down; 3 also
    // lets it through.
    const TypeDesign mirror{.name = names::Reflector,
                            .shape = single,
                            .elements = {radiance},
                            .rarity = common,
                            .description = "Turns the rays that reach it.",
                            .baseCost = 6,
                            .weight = 1.4f};
    AddType(content, look, mirror, [&](int level, BagItemData&, const LevelStats&) -> Part {
        std::vector<Vector3> ports{kLeft, kDown};
        if (level >= 2) ports.push_back(kUp);
        if (level >= 3) ports.push_back(kRight);
        return [look, ports](SceneObject& root) {
            auto& unit = root.AddComponent<ReflectorUnit>();
            unit.unitType = UnitType::reflector;
            unit.LightRayPrefab = look.ray;
            unit.unitLayerMask = engine::LayerMask::Of({ic::kItemLayer});
            unit.SourcePower = 1.0f;
            for (std::size_t i = 0; i < ports.size(); ++i)
                unit.SourceOutputs.push_back(Port(root, "Port" + std::to_string(i), ports[i]));
            AddUnitLook(root, unit, look);
            unit.levelText = engine::Ref<engine::TextLabel>(
                root.CreateChild("Level").AddComponent<engine::TextLabel>());
        };
    });
    // Pipes pass no power: they are kept out of the deck.
    const TypeDesign conduit{.name = names::Pipe,
                             .shape = pair,
                             .elements = {radiance},
                             .rarity = common,
                             .description = "A length of pipe.",
                             .baseCost = 4,
                             .weight = 0.5f,
                             .inDeck = false};
    AddType(content, look, conduit, [&](int, BagItemData&, const LevelStats&) -> Part {
        return [look](SceneObject& root) {
            auto& unit = root.AddComponent<PipeUnit>();
            unit.unitType = UnitType::reflector;
            unit.SourceOutputs.push_back(Port(root, "Out", kRight));
            AddUnitLook(root, unit, look);
            unit.levelText = engine::Ref<engine::TextLabel>(
                root.CreateChild("Level").AddComponent<engine::TextLabel>());
        };
    });

    // Unit spawners: charge is the ray power needed per unit (power × seconds); then the caps
    // of units alive at once and per wave.
    AddUnitSpawner(content, look,
                   {.name = names::Barracks,
                    .shape = single,
                    .elements = {valor},
                    .rarity = common,
                    .description = "Trains swordsmen.",
                    .levels = 4,
                    .baseCost = 10,
                    .stats = SpawnerStats(4.0f, 3.0f, 0.25f, 6.0f, 0.25f)},
                   names::Swordsman);
    AddUnitSpawner(content, look,
                   {.name = names::Pit,
                    .shape = pair,
                    .elements = {valor},
                    .rarity = rare,
                    .description = "Sends out brutes that hit everything near them.",
                    .levels = 4,
                    .baseCost = 14,
                    .weight = 0.9f,
                    .stats = SpawnerStats(7.0f, 2.0f, 0.2f, 3.0f, 0.25f)},
                   names::Brute);
    AddUnitSpawner(content, look,
                   {.name = names::Range,
                    .shape = single,
                    .elements = {valor},
                    .rarity = common,
                    .description = "Trains archers.",
                    .levels = 4,
                    .baseCost = 12,
                    .stats = SpawnerStats(5.0f, 2.0f, 0.3f, 5.0f, 0.3f)},
                   names::Archer);
    AddUnitSpawner(content, look,
                   {.name = names::Coil,
                    .shape = column,
                    .elements = {valor},
                    .rarity = epic,
                    .description = "Charges zappers with lightning.",
                    .levels = 4,
                    .baseCost = 16,
                    .weight = 0.7f,
                    .inDeck = false,
                    .locked = true,
                    .unlockAt = 3,
                    .stats = SpawnerStats(8.0f, 1.0f, 0.3f, 2.0f, 0.3f)},
                   names::Zapper);
    // Tower spawners: charge is the ray power needed per shot.
    AddTowerSpawner(content, look,
                    {.name = names::ArrowTowerItem,
                     .shape = single,
                     .elements = {valor},
                     .rarity = rare,
                     .description = "Raises an arrow tower for the fight.",
                     .levels = 4,
                     .baseCost = 12,
                     .weight = 0.8f,
                     .inDeck = false,
                     .isTower = true,
                     .stats = {{"Charge", "CHG", 1.5f, kChargePerMerge}}},
                    names::ArrowTower);
    AddTowerSpawner(content, look,
                    {.name = names::BeamTowerItem,
                     .shape = single,
                     .elements = {valor},
                     .rarity = epic,
                     .description = "Raises a beam tower for the fight.",
                     .levels = 4,
                     .baseCost = 16,
                     .weight = 0.6f,
                     .inDeck = false,
                     .isTower = true,
                     .stats = {{"Charge", "CHG", 3.0f, kChargePerMerge}}},
                    names::BeamTower);

    // Walls are the levels' fixed obstacles, worn down by rays.
    const TypeDesign wall{.name = names::Blocker,
                          .shape = single,
                          .elements = {bulwark},
                          .rarity = common,
                          .description = "Blocks its cell until light wears it down.",
                          .baseCost = 6,
                          .weight = 0.5f,
                          .inDeck = false,
                          .stats = {{"Wear", "HP", 6.0f, 0.6f}}};
    AddType(content, look, wall, [&](int, BagItemData&, const LevelStats& stats) -> Part {
        if (stats.empty()) return {};
        Stat* wear = stats[0];
        return [look, wear](SceneObject& root) {
            auto& unit = root.AddComponent<BlockerUnit>();
            unit.unitType = UnitType::unit;
            unit.blockerFillValueStat = wear;
            unit.destroyClip = look.breakClip;
            const FillLook fill = AddFillLook(root);
            unit.canvas = engine::Ref<engine::Canvas>(*fill.canvas);
            unit.UnitIconImageBG = engine::Ref<engine::Image>(*fill.iconBG);
            unit.UnitIconImageFill = engine::Ref<engine::Image>(*fill.iconFill);
            unit.rateText = engine::Ref<engine::TextLabel>(*fill.rate);
            AddUnitLook(root, unit, look);
        };
    });
    // Each merge doubles what a mint pays and a ward shields, in whole coins and points.
    const TypeDesign mint{
        .name = names::CoinGenerator,
        .shape = single,
        .elements = {fortune},
        .rarity = common,
        .description = "Mints silver while lit.",
        .levels = 4,
        .baseCost = 10,
        .weight = 0.7f,
        .stats = {{"Charge", "CHG", 5.0f, -0.1f}, {"Coins", "COIN", 2.0f, 1.0f, 1.0f}}};
    AddType(content, look, mint, [&](int, BagItemData&, const LevelStats& stats) -> Part {
        if (stats.size() < 2) return {};
        Stat* charge = stats[0];
        Stat* coins = stats[1];
        return [look, charge, coins](SceneObject& root) {
            auto& unit = root.AddComponent<CoinGeneratorUnit>();
            SetUpBuff(unit, root, look, charge);
            unit.generatedCoinStat = coins;
        };
    });
    // A key opens the locked cell it is dropped on; it is free, and used up.
    const TypeDesign key{.name = names::CellKey,
                         .shape = single,
                         .elements = {bulwark},
                         .rarity = rare,
                         .description = "Opens a locked cell.",
                         .levels = 1,
                         .baseCost = 0,
                         .inDeck = false};
    BagItemTypeData& keyType = AddType(
        content, look, key, [](int, BagItemData&, const LevelStats&) -> Part { return {}; });
    keyType.itemUse = content.gridUse;
    // From the fifth level on this one stays under a panel that only a rewarded video lifts.
    const TypeDesign sealedKey{.name = names::SealedKey,
                               .shape = single,
                               .elements = {bulwark},
                               .rarity = epic,
                               .description = "Opens a locked cell, once a video has played.",
                               .levels = 1,
                               .baseCost = 0,
                               .weight = 0.5f,
                               .inDeck = false};
    BagItemTypeData& sealedType =
        AddType(content, look, sealedKey, [](int, BagItemData&, const LevelStats&) -> Part {
            return [](SceneObject& root) {
                auto& holder = root.AddComponent<GridRVHolder>();
                holder.rvAfterLevel = 4;
                SceneObject& panel = root.CreateChild("Blocker");
                panel.AddComponent<engine::SpriteRenderer>();
                holder.blockerPanel = engine::Ref<SceneObject>(panel);
            };
        });
    sealedType.itemUse = content.gridUse;
    for (const BagItemData* item : content.allItemLevels)
        if (item && (item->itemType == &keyType || item->itemType == &sealedType))
            content.gridItems.push_back(item);
    // A purse needs no light: it pays its coins when each wave ends, and takes a ray that
    // reaches it like any piece.
    const TypeDesign purse{.name = names::Purse,
                           .shape = single,
                           .elements = {hoard},
                           .rarity = common,
                           .description = "Pays silver at the end of every wave.",
                           .baseCost = 12,
                           .weight = 0.6f,
                           .inDeck = false,
                           .stats = {{"Coins", "COIN", 5.0f, 1.0f}}};
    AddType(content, look, purse, [](int, BagItemData&, const LevelStats&) -> Part { return {}; });
    for (const BagItemData* item : content.allItemLevels)
        if (item && item->itemType && item->itemType->name == names::Purse)
            content.currencyItems.push_back(item);
    const TypeDesign ward{
        .name = names::ShieldGenerator,
        .shape = pair,
        .elements = {bulwark},
        .rarity = rare,
        .description = "Gives the base armour while lit.",
        .levels = 4,
        .baseCost = 12,
        .weight = 0.7f,
        .stats = {{"Charge", "CHG", 6.0f, -0.16f}, {"Shield", "ARM", 6.0f, 1.0f, 2.0f}}};
    AddType(content, look, ward, [&](int, BagItemData&, const LevelStats& stats) -> Part {
        if (stats.size() < 2) return {};
        Stat* charge = stats[0];
        Stat* shield = stats[1];
        return [look, charge, shield](SceneObject& root) {
            auto& unit = root.AddComponent<ShieldGeneratorUnit>();
            SetUpBuff(unit, root, look, charge);
            unit.generatedShieldStat = shield;
        };
    });
}
