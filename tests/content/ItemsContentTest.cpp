/*
 * Checks the item content that GameContent::Make builds, first as data and then as pieces at work
 * on a board scene. The data tests compare records, names, prices and stats that the content finds
 * by asset name. The board tests spawn the items' prefabs or put them on grid cells, fire combat
 * signals, advance the clock and read the fill rates of spawners the rays reach. Stats exist once
 * on the type and once for each merge level's unit, so several tests check that the two agree,
 * including after skill cards and menu upgrades have changed them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/units/UnitData.hpp"
#include "board/AttackSpawnerUnitBase.hpp"
#include "board/BlockerUnit.hpp"
#include "board/CoinGeneratorUnit.hpp"
#include "board/InventoryItemView.hpp"
#include "board/LightSourceUnit.hpp"
#include "board/PipeUnit.hpp"
#include "board/ReflectorUnit.hpp"
#include "board/ShieldGeneratorUnit.hpp"
#include "board/UnitSpawnerUnitBase.hpp"
#include "content/GameContent.hpp"
#include "content/ItemsContent.hpp"
#include "flow/SkillSelectStatChangeForAllItems.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/stats/StatPanel.hpp"
#include "framework/utilities/NumberFormat.hpp"
#include "tests/board/RayTestSupport.hpp"

namespace {

namespace names = content_names;
using engine::SceneObject;

// The items of a type at every merge level, in the content's order.
std::vector<const BagItemData*> ItemsOf(const GameContent& content, const BagItemTypeData* type) {
    // Types are matched by pointer, so the type has to come from the same content. Null entries
    // are skipped, and a type that has no items gives an empty vector. Callers rely on the order:
    // the entry at index i is expected to be merge level i + 1.
    std::vector<const BagItemData*> items;
    for (const BagItemData* item : content.allItemLevels)
        if (item && item->itemType == type) items.push_back(item);
    return items;
}

// The content's board items on the board scene of the ray tests.
class ItemsContentTest : public ray_test::RayFixture {
protected:
    // The scene goes before the content it refers to.
    ~ItemsContentTest() override { app.reset(); }

    // The lookup goes by asset name, which is the type's name, a space and the level: Barracks and
    // 3 give "Barracks 3". Tests that dereference the result without a check need a level that
    // exists.
    const BagItemData* Item(std::string_view type, int level) {
        return content->assets.Find<BagItemData>(std::string(type) + " " + std::to_string(level));
    }
    // Loads the board, ready for items to be put on it.
    void LoadContentBoard() {
        LoadBoard([this](GridUnitManager&) { grid->gridCellPrefab = content->gridCell; });
        // One frame runs on the new scene before a test puts its first item.
        app->Step(ray_test::kStep);
    }
    // The level 1 Barracks serves as a light meter in the board tests: what reaches its cell shows
    // in CurrentFillRate, so other pieces can be judged by the spawners around them.
    UnitSpawnerUnitBase& PutSpawner(int x, int y) {
        return UnitOf<UnitSpawnerUnitBase>(Put(Item(names::Barracks, 1), x, y));
    }
    // Every source casts again, as the board does when it opens.
    void OpenBoard() {
        // Call this once the pieces are in place. A frame passes before the signal, and the 0.7 s
        // after it go by before a test reads any fill rate.
        app->Step(ray_test::kStep);
        Bus().Fire(CombatSignals::OpenInventory{});
        app->Advance(0.7f);
    }

    // Members of a derived class are destroyed before those of its base, so without the reset in
    // the destructor this content would be gone while the inherited app still held the scene. Each
    // test has its own fixture and makes its own content, so stats changed by one test are not
    // carried on through this member.
    std::unique_ptr<GameContent> content = GameContent::Make();
};

// The table pairs each type with a check of the parts its spawned object must carry. Every merge
// level runs through the same steps: record, prices, prefab, shared components, the role's own
// check and the shape. A new kind of board piece needs a row here to be covered.
TEST_F(ItemsContentTest, EveryRoleHasConsecutiveLevelsWhoseObjectsCarryTheBoardParts) {
    using Check = std::function<bool(SceneObject&)>;
    // It stands first in the role checks, so && stops at a missing component before its fields are
    // read. The auto parameter lets one lambda take a pointer to any component type.
    auto has = [](auto* component) { return component != nullptr; };
    struct Role {
        std::string_view type;
        Check unit;
    };
    const std::vector<Role> roles{
        {names::LightSource,
         [&](SceneObject& o) {
             auto* unit = o.GetComponent<LightSourceUnit>();
             return has(unit) && !unit->IsPipeUnit && unit->LightRayPrefab == content->lightRay &&
                    unit->UnitType() == UnitType::source && !unit->SourceOutputs.empty();
         }},
        {names::PipeSource,
         [&](SceneObject& o) {
             auto* unit = o.GetComponent<LightSourceUnit>();
             return has(unit) && unit->IsPipeUnit && unit->UnitType() == UnitType::source;
         }},
        {names::Reflector,
         [&](SceneObject& o) {
             auto* unit = o.GetComponent<ReflectorUnit>();
             return has(unit) && unit->UnitType() == UnitType::reflector &&
                    unit->SourceOutputs.size() >= 2;
         }},
        {names::Pipe, [&](SceneObject& o) { return has(o.GetComponent<PipeUnit>()); }},
        {names::Barracks,
         [&](SceneObject& o) {
             // A barracks must have the plain spawner part and must not have the attack spawner
             // part, which the two tower roles below require instead.
             auto* unit = o.GetComponent<UnitSpawnerUnitBase>();
             return has(unit) && !o.GetComponent<AttackSpawnerUnitBase>() &&
                    unit->unitSpawnCooldownStat && unit->unitSpawnMaxCountStat &&
                    unit->unitSpawnMaxCountPerWaveStat;
         }},
        {names::Pit, [&](SceneObject& o) { return has(o.GetComponent<UnitSpawnerUnitBase>()); }},
        {names::Range, [&](SceneObject& o) { return has(o.GetComponent<UnitSpawnerUnitBase>()); }},
        {names::Coil, [&](SceneObject& o) { return has(o.GetComponent<UnitSpawnerUnitBase>()); }},
        {names::ArrowTowerItem,
         [&](SceneObject& o) {
             auto* unit = o.GetComponent<AttackSpawnerUnitBase>();
             return has(unit) && unit->unitSpawnCooldownStat;
         }},
        {names::BeamTowerItem,
         [&](SceneObject& o) { return has(o.GetComponent<AttackSpawnerUnitBase>()); }},
        {names::Blocker,
         [&](SceneObject& o) {
             auto* unit = o.GetComponent<BlockerUnit>();
             return has(unit) && unit->blockerFillValueStat && unit->isDestructible;
         }},
        {names::CoinGenerator,
         [&](SceneObject& o) {
             auto* unit = o.GetComponent<CoinGeneratorUnit>();
             return has(unit) && unit->generatedCoinStat && unit->unitSpawnCooldownStat;
         }},
        {names::ShieldGenerator,
         [&](SceneObject& o) {
             auto* unit = o.GetComponent<ShieldGeneratorUnit>();
             return has(unit) && unit->generatedShieldStat && unit->unitSpawnCooldownStat;
         }},
    };
    LoadContentBoard();
    for (const Role& role : roles) {
        SCOPED_TRACE(std::string(role.type));
        const BagItemTypeData* type = content->assets.Find<BagItemTypeData>(role.type);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->itemUse, content->unitUse);
        ASSERT_NE(type->shapeData, nullptr);
        // Index and level are tied together below: items[0] has to be level 1, items[1] level 2,
        // with no gap or repeat. At least three levels are asked for, and an ASSERT ends the test
        // if there are fewer.
        const auto items = ItemsOf(*content, type);
        ASSERT_GE(items.size(), 3u);
        // Starting at 0 makes the first comparison demand a positive cost for level 1; after that
        // each level has to cost strictly more than the one before.
        int lastCost = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const BagItemData* item = items[i];
            const int level = static_cast<int>(i) + 1;
            EXPECT_EQ(item->itemLevel, level);
            EXPECT_EQ(item->name, std::string(role.type) + " " + std::to_string(level));
            // A merge of two equal items is worth more than either, and sells for less than
            // it costs.
            EXPECT_GT(item->itemPlacementCost, lastCost);
            EXPECT_LT(item->itemResellValue, item->itemPlacementCost);
            lastCost = item->itemPlacementCost;
            ASSERT_NE(item->draggableItemPrefab, nullptr);
            SceneObject* object = engine::Spawn(*item->draggableItemPrefab);
            ASSERT_NE(object, nullptr);
            EXPECT_NE(object->GetComponent<DraggableItem>(), nullptr);
            EXPECT_NE(object->GetComponent<::Shape>(), nullptr);
            auto* bag = object->GetComponent<BagDraggableItem>();
            ASSERT_NE(bag, nullptr);
            // This compares pointers: the spawned object must refer to the very record it was
            // spawned from, not to one with equal values or to another level's.
            EXPECT_EQ(bag->ItemData(), item);
            EXPECT_TRUE(role.unit(*object)) << item->name;
            // The shape builds one square per cell of the type's footprint.
            object->GetComponent<::Shape>()->CreateShape(type->shapeData, 0);
            // Both sides come from the same shapeData: the squares that were really built against
            // the count worked out from the footprint.
            EXPECT_EQ(object->GetComponent<::Shape>()->ActiveShapeSquares().size(),
                      static_cast<std::size_t>(::Shape::GetNumberOfCubes(type->shapeData)));
            engine::Destroy(object);
        }
    }
    // A frame runs after the last Destroy and before the log is read, so an error logged during
    // that frame fails the test as well.
    app->Step(ray_test::kStep);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error), std::vector<std::string>{});
}

// The collection keeps types: a type listed once per merge level would be saved, and put into
// the deck, once per level.
TEST_F(ItemsContentTest, TheCatalogueListsEachTypeOnceAndTheDeckSixOfThem) {
    // Vector equality compares order and length too. A type moved within the catalogue, or listed
    // again as its level 2, fails here even if every expected name is present.
    std::vector<std::string> catalogue;
    for (const BagItemData* item : content->itemDatabase->allItems) catalogue.push_back(item->name);
    EXPECT_EQ(catalogue,
              (std::vector<std::string>{
                  "Lantern 1", "Wellspring 1", "Mirror 1", "Conduit 1", "Barracks 1", "Brute Pit 1",
                  "Archery Range 1", "Zap Coil 1", "Arrow Post 1", "Beam Post 1", "Stone Wall 1",
                  "Mint 1", "Cell Key 1", "Sealed Key 1", "Silver Purse 1", "Ward 1"}));
    std::vector<std::string> deck;
    for (const BagItemData* item : content->itemDatabase->activeItems) deck.push_back(item->name);
    EXPECT_EQ(deck, (std::vector<std::string>{"Mirror 1", "Barracks 1", "Brute Pit 1",
                                              "Archery Range 1", "Mint 1", "Ward 1"}));
    // Membership is decided by pointer, so the deck has to hold the same records as the catalogue.
    // Both flags on the type must then agree with it: true for the six in the deck, false for the
    // other ten.
    const auto& active = content->itemDatabase->activeItems;
    for (const BagItemData* item : content->itemDatabase->allItems) {
        const bool inDeck = std::find(active.begin(), active.end(), item) != active.end();
        EXPECT_EQ(item->itemType->isActive, inDeck) << item->name;
        EXPECT_EQ(item->itemType->activeByDefault, inDeck) << item->name;
        EXPECT_GT(item->probabilityWeight, 0.0f) << item->name;
    }
    // Every merge level of each catalogue type, and nothing else, in the offers' list.
    std::size_t levels = 0;
    for (const BagItemData* entry : content->itemDatabase->allItems) {
        const auto items = ItemsOf(*content, entry->itemType);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front(), entry);
        levels += items.size();
    }
    // The sum counts the levels of catalogue types only. If allItemLevels also held four levels of
    // a type outside the catalogue, or a null entry, its size would exceed the sum and the test
    // would fail.
    EXPECT_EQ(content->allItemLevels.size(), levels);
    EXPECT_GT(levels, catalogue.size());
}

TEST_F(ItemsContentTest, SpawnerItemsNameTheirUnitOrTowerByTheirRole) {
    struct Case {
        std::string_view item;
        std::string_view unit;
        // Chooses which pointer the item must carry: a tower item has a spawnableTowerPrefab and
        // no spawnableUnitData, while a unit item has spawnableUnitData with a combatUnit. Either
        // way the name of the thing sent out must equal the name of the battle sprite.
        bool tower;
    };
    const Case cases[] = {
        {names::Barracks, names::Swordsman, false},
        {names::Pit, names::Brute, false},
        {names::Range, names::Archer, false},
        {names::Coil, names::Zapper, false},
        {names::ArrowTowerItem, names::ArrowTower, true},
        {names::BeamTowerItem, names::BeamTower, true},
    };
    for (const Case& c : cases) {
        for (int level = 1; level <= 4; ++level) {
            const BagItemData* item = Item(c.item, level);
            ASSERT_NE(item, nullptr) << c.item << " " << level;
            // In battle the item looks like what it sends out.
            ASSERT_NE(item->gameplaySprite(), nullptr);
            EXPECT_EQ(item->gameplaySprite()->name, c.unit);
            if (c.tower) {
                ASSERT_NE(item->spawnableTowerPrefab, nullptr) << item->name;
                EXPECT_EQ(item->spawnableTowerPrefab->name, c.unit);
                EXPECT_EQ(item->spawnableUnitData, nullptr);
            } else {
                ASSERT_NE(item->spawnableUnitData, nullptr) << item->name;
                EXPECT_EQ(item->spawnableUnitData->name, c.unit);
                EXPECT_NE(item->spawnableUnitData->combatUnit, nullptr) << item->name;
            }
        }
    }
}

TEST_F(ItemsContentTest, HigherLevelsChargeFasterAndPayMore) {
    // A missing stat is reported by name and read as 0, so the loop goes on without a null
    // dereference and the check for a positive value fails too.
    auto value = [&](const std::string& name) {
        const Stat* stat = content->assets.Find<Stat>(name);
        EXPECT_NE(stat, nullptr) << name;
        return stat ? stat->CurrentValue() : 0.0f;
    };
    // The flag says which way the series has to go from level to level. Charge is the power needed
    // per unit, so a better level has a smaller one; coins, shield and caps have to grow.
    const std::pair<std::string, bool> series[] = {
        {"Barracks # Charge", false},   {"Archery Range # Charge", false},
        {"Arrow Post # Charge", false}, {"Mint # Coins", true},
        {"Ward # Shield", true},        {"Barracks # Wave Cap", true},
    };
    for (const auto& [pattern, rising] : series) {
        float last = 0.0f;
        for (int level = 1; level <= 4; ++level) {
            std::string name = pattern;
            // Puts the level in place of the mark: "Mint # Coins" at level 2 becomes "Mint 2
            // Coins". Each pattern needs its '#', since replace throws std::out_of_range when find
            // returns npos.
            name.replace(name.find('#'), 1, std::to_string(level));
            const float v = value(name);
            EXPECT_GT(v, 0.0f) << name;
            // Level 1 has nothing to be compared with. Against the initial 0 a falling series
            // would fail at once.
            if (level > 1) {
                if (rising)
                    EXPECT_GT(v, last) << name;
                else
                    EXPECT_LT(v, last) << name;
            }
            last = v;
        }
    }
}

// What a board unit plays with, in the order its type lists the stats.
std::vector<const Stat*> UnitStats(SceneObject& object) {
    // The first matching component decides which stats are read, and an object with none of these
    // parts gives an empty list. The popup test pairs the result with the type's stats by index,
    // so the order of the add calls has to follow the order of the type's list.
    std::vector<const Stat*> stats;
    // A null stat leaves no gap: those after it move up one index, and the list gets shorter than
    // the type's, which the size check in the popup test catches.
    auto add = [&](const Stat* stat) {
        if (stat) stats.push_back(stat);
    };
    if (auto* spawner = object.GetComponent<UnitSpawnerUnitBase>()) {
        add(spawner->unitSpawnCooldownStat);
        add(spawner->unitSpawnMaxCountStat);
        add(spawner->unitSpawnMaxCountPerWaveStat);
    } else if (auto* wall = object.GetComponent<BlockerUnit>()) {
        add(wall->blockerFillValueStat);
    } else if (auto* mint = object.GetComponent<CoinGeneratorUnit>()) {
        add(mint->unitSpawnCooldownStat);
        add(mint->generatedCoinStat);
    } else if (auto* ward = object.GetComponent<ShieldGeneratorUnit>()) {
        add(ward->unitSpawnCooldownStat);
        add(ward->generatedShieldStat);
    }
    return stats;
}

// A stat row of the item popup: label and value texts.
const engine::ObjectTemplate kStatRow{
    "Stat Row", [](SceneObject& root) {
        auto& row = root.AddComponent<StatPanel>();
        row.labelText = engine::Ref<engine::TextLabel>(
            root.CreateChild("Label").AddComponent<engine::TextLabel>());
        row.valueText = engine::Ref<engine::TextLabel>(
            root.CreateChild("Value").AddComponent<engine::TextLabel>());
    }};

// The popup a tapped item opens reads the type's stats at the item's level; the board unit of
// that level plays with its own: they agree at every level of every type, also once a skill
// card has changed them.
TEST_F(ItemsContentTest, TheTapPopupShowsWhatTheUnitOfEachLevelPlaysWith) {
    LoadContentBoard();
    SceneObject& popupObject = app->scenes().activeScene()->CreateObject("Item Popup");
    auto& popup = popupObject.AddComponent<InventoryItemView>();
    // The popup keeps a pointer to the template. kStatRow lives at namespace scope, so it outlives
    // every popup a test makes.
    popup.statPanelPrefab = &kStatRow;
    popup.statsHolder =
        engine::Ref<engine::Transform>(popupObject.CreateChild("Stats").transform());
    app->Step(ray_test::kStep);
    using Rows = std::vector<std::pair<std::string, std::string>>;
    // One popup is shown item after item. The rows are compared as a whole, so a row left over
    // from the item before would make the next comparison fail.
    auto shown = [&](const BagItemData* item) {
        popup.Show(item);
        Rows rows;
        for (const engine::Ref<StatPanel>& row : popup.StatPanels())
            rows.emplace_back(row->labelText->text, row->valueText->text);
        return rows;
    };
    // A failed ASSERT inside a lambda returns from the lambda only, which is why this one has to
    // return void; the test body then carries on after the call.
    auto checkEveryItem = [&] {
        for (const BagItemTypeData& type : content->assets.List<BagItemTypeData>()) {
            // The arena's weapons are no board pieces: the popup never shows them.
            if (ItemsOf(*content, &type).empty()) continue;
            // A currency item has no unit: the inventory pays the type's own stats.
            const auto& elements = type.elements;
            if (std::find(elements.begin(), elements.end(), content->currencyElement) !=
                elements.end())
                continue;
            EXPECT_EQ(type.targetType, nullptr) << type.name;  // no target row before the stats
            for (const BagItemData* item : ItemsOf(*content, &type)) {
                SCOPED_TRACE(item->name);
                SceneObject* object = engine::Spawn(*item->draggableItemPrefab);
                ASSERT_NE(object, nullptr);
                const std::vector<const Stat*> played = UnitStats(*object);
                // This has to hold before the loop, which reads type.stats with the indices of
                // played. Types whose unit has no stats pass with 0 on both sides, and the popup
                // must then show no rows.
                ASSERT_EQ(type.stats.size(), played.size());
                Rows expected;
                for (std::size_t i = 0; i < played.size(); ++i) {
                    const float value = played[i]->CurrentValue();
                    // The tolerance grows with the value, as the two sides may reach it by
                    // different float arithmetic: a value of 4 may be off by 0.00004.
                    EXPECT_NEAR(type.stats[i]->GetCraftedCurrentValue(item->itemLevel), value,
                                1e-5f * value);
                    // At most three rows are expected. UnitStats adds no more than three today, so
                    // the limit starts to matter once a unit plays with a fourth stat.
                    if (i < 3) expected.emplace_back(played[i]->shortLabel, FormatFixed(value, 1));
                }
                EXPECT_EQ(shown(item), expected);
                engine::Destroy(object);
            }
        }
        app->Step(ray_test::kStep);
    };
    checkEveryItem();
    // Level 3 is two merges above level 1 and each merge compounds. The alive cap goes 3 x 1.25 x
    // 1.25 = 4.6875, shown as 4.7, and the wave cap 6 x 1.25 x 1.25 = 9.375, shown as 9.4.
    EXPECT_EQ(shown(Item(names::Barracks, 3)),
              (Rows{{"CHG", "2.6"}, {"MAX", "4.7"}, {"WAVE", "9.4"}}));

    // The cards change a type's stat and its levels' alike: every card's item effect, once.
    for (const engine::ObjectTemplate* cardTemplate : content->skillCards) {
        SceneObject& card = app->scenes().activeScene()->CreateObject(cardTemplate->name);
        // The card is made inactive before its template builds it, and the effect is then called
        // directly, so the test needs no selection screen. Cards without this kind of effect
        // change nothing here.
        card.SetActive(false);
        cardTemplate->build(card);
        if (auto* effect = card.GetComponent<SkillSelectStatChangeForAllItems>())
            effect->OnSkillSelected(nullptr);
    }
    // Both caps come out 30 percent higher: 4.6875 x 1.3 is about 6.09 and 9.375 x 1.3 about
    // 12.19. The charge drops from 2.6 to 2.3, which for a charge is the improvement.
    EXPECT_EQ(shown(Item(names::Barracks, 3)),
              (Rows{{"CHG", "2.3"}, {"MAX", "6.1"}, {"WAVE", "12.2"}}));
    checkEveryItem();
    EXPECT_EQ(log.Lines(engine::LogLevel::Error), std::vector<std::string>{});
}

// ---- On the board ---------------------------------------------------------------------------

TEST_F(ItemsContentTest, ALanternsRayFillsTheSpawnerOnItsRowDuringTheFight) {
    LoadContentBoard();
    ASSERT_EQ(content->lightSourceItem, Item(names::LightSource, 1));
    Put(content->lightSourceItem, 0, 2);
    // This spawner shares row 2 with the lantern; the other stands in the same column one row
    // further down, so only the row differs between them.
    UnitSpawnerUnitBase& lit = PutSpawner(3, 2);
    UnitSpawnerUnitBase& dark = PutSpawner(3, 3);
    OpenBoard();
    EXPECT_FLOAT_EQ(lit.CurrentFillRate(), 1.0f);
    EXPECT_EQ(Incoming(lit), std::vector<std::string>{"Lantern 1"});
    EXPECT_FLOAT_EQ(dark.CurrentFillRate(), 0.0f);

    // The fight starts with this signal. The 0.7 s spent in OpenBoard must leave no fill behind:
    // the value expected 2 s from now is 2.0, not 2.7.
    Bus().Fire(CombatSignals::InventoryModificationCompleted{});
    EXPECT_TRUE(lit.IsBattleReady());
    // Barracks 1 needs 4 power-seconds per unit: after 2 s the fill is halfway.
    app->Advance(2.0f);
    EXPECT_NEAR(lit.currentFillValue, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(dark.currentFillValue, 0.0f);
}

TEST_F(ItemsContentTest, AWellspringLightsOnlyThePiecesRightNextToIt) {
    LoadContentBoard();
    Put(Item(names::PipeSource, 1), 2, 2);
    UnitSpawnerUnitBase& beside = PutSpawner(3, 2);
    UnitSpawnerUnitBase& below = PutSpawner(2, 3);
    // Same row as the source but with an empty cell between them. A lantern's ray would cross that
    // gap; a wellspring's light must not. Its neighbours get 0.5, half the rate a lantern gives.
    UnitSpawnerUnitBase& twoAway = PutSpawner(0, 2);
    OpenBoard();
    EXPECT_FLOAT_EQ(beside.CurrentFillRate(), 0.5f);
    EXPECT_FLOAT_EQ(below.CurrentFillRate(), 0.5f);
    EXPECT_FLOAT_EQ(twoAway.CurrentFillRate(), 0.0f);
}

TEST_F(ItemsContentTest, AMultiSquareItemsSquaresEachFindTheirOwnCell) {
    struct Case {
        std::string_view type;
        std::vector<std::string> cells;
    };
    // An item stands on the cell of its first square; a column's first square is its top one.
    const Case cases[] = {{names::Pit, {"1,1", "2,1"}},
                          {names::ShieldGenerator, {"1,1", "2,1"}},
                          {names::Coil, {"1,0", "1,1"}}};
    LoadContentBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type));
        // The item is spawned by hand instead of through Put, so the test can ask each square for
        // the cell its own ray finds. With the object at cell 1,1, a Pit has to cover 1,1 and 2,1,
        // and a Coil 1,1 and 1,0.
        SceneObject* object = engine::Spawn(*Item(c.type, 1)->draggableItemPrefab);
        object->transform().SetPosition(Cell(1, 1)->transform().position() +
                                        engine::Vector3{0.0f, 0.0f, -0.25f});
        auto* shape = object->GetComponent<::Shape>();
        shape->CreateShape(Item(c.type, 1)->itemType->shapeData, 0);
        std::vector<std::string> cells;
        for (const auto& square : shape->ActiveShapeSquares()) {
            const GridCell* cell = square->CastRay();
            // A square whose ray finds no cell is recorded as "-", which matches no expected
            // entry, so a miss shows up in the failure message.
            cells.push_back(cell ? CellNear(cell->transform().position()) : "-");
        }
        // Sorting takes the order of the squares out of the comparison. The expected lists in the
        // table must therefore be written in sorted order.
        std::sort(cells.begin(), cells.end());
        EXPECT_EQ(cells, c.cells);
        // All cases use the same cell, so the object is destroyed and a frame runs before the next
        // one is spawned there.
        engine::Destroy(object);
        app->Step(ray_test::kStep);
    }
}

// The rates are matched to the targets by position, so their order here and the order of the
// spawners in the test have to change together.
struct MirrorCase {
    int level;
    std::vector<float> rates;  // above, below, beyond the mirror
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class MirrorLevels : public ItemsContentTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorLevels, EachLevelTurnsTheRayIntoMoreDirections) {
    LoadContentBoard();
    Put(Item(names::LightSource, 1), 0, 2);
    Put(Item(names::Reflector, GetParam().level), 2, 2);
    // The mirror stands at 2,2 on the lantern's row. The spawners are above it at 2,0, below it at
    // 2,4 and behind it at 4,2, each with one free cell in between.
    const std::vector<UnitSpawnerUnitBase*> targets{&PutSpawner(2, 0), &PutSpawner(2, 4),
                                                    &PutSpawner(4, 2)};
    OpenBoard();
    std::vector<float> rates;
    for (UnitSpawnerUnitBase* target : targets) rates.push_back(target->CurrentFillRate());
    EXPECT_EQ(rates, GetParam().rates);
}

// Level 1 sends the ray down only, level 2 up and down, and level 3 also straight on. The light is
// not shared out: every spawner that is reached gets the full rate of 1.0.
INSTANTIATE_TEST_SUITE_P(Mirror, MirrorLevels,
                         ::testing::Values(MirrorCase{1, {0.0f, 1.0f, 0.0f}},
                                           MirrorCase{2, {1.0f, 1.0f, 0.0f}},
                                           MirrorCase{3, {1.0f, 1.0f, 1.0f}}));

}  // namespace

namespace {

// A missing stat gives -1, which equals none of the positive values the callers expect, so their
// comparison fails along with the named check here.
float StatValue(GameContent& content, const std::string& name) {
    const Stat* stat = content.assets.Find<Stat>(name);
    EXPECT_NE(stat, nullptr) << name;
    return stat ? stat->CurrentValue() : -1.0f;
}

// An upgrade bought in the menu changes what the board unit of every merge level plays with; at
// level 1 each plays with the values it always had. Types with nothing to upgrade stop at 1.
TEST_F(ItemsContentTest, UpgradesRaiseWhatEveryMergeLevelOfTheTypePlaysWith) {
    struct Case {
        std::string_view type;
        std::string what;
        // level1 is the value before any upgrade. perUpgrade is an amount added for each upgrade,
        // while perMerge is a fraction of the upgraded value.
        float level1;  // of merge level 1
        float perUpgrade;
        float perMerge;
    };
    const Case cases[] = {
        {names::Barracks, "Alive Cap", 3.0f, 0.25f, 0.25f},
        {names::Barracks, "Wave Cap", 6.0f, 0.5f, 0.25f},
        {names::Pit, "Alive Cap", 2.0f, 0.25f, 0.2f},
        {names::Range, "Wave Cap", 5.0f, 0.5f, 0.3f},
        {names::Coil, "Alive Cap", 1.0f, 0.25f, 0.3f},
        {names::CoinGenerator, "Coins", 2.0f, 1.0f, 1.0f},
        {names::ShieldGenerator, "Shield", 6.0f, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.what);
        BagItemTypeData* type = content->assets.Find<BagItemTypeData>(c.type);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->maxLevel, 20);
        const std::string first = std::string(c.type) + " 1 " + c.what;
        const std::string second = std::string(c.type) + " 2 " + c.what;
        // Level 3 comes first and level 1 last, so the second pass also shows that the values
        // return to their base, and each case leaves its type at level 1 for the next.
        for (int level : {3, 1}) {
            type->currentLevel = level;
            // The order matters: the type's own stats are brought to the new level first, and
            // FollowUpgrades then carries them over to the stats of the merge levels, which are
            // the ones read below.
            type->RefreshStats();
            items_content::FollowUpgrades(*content);
            // Level 1 has no upgrade yet, hence level - 1. The Barracks wave cap at level 3 is 6 +
            // 0.5 x 2 = 7, and its merge level 2 then has 7 x 1.25 = 8.75.
            const float value = c.level1 + c.perUpgrade * static_cast<float>(level - 1);
            EXPECT_FLOAT_EQ(StatValue(*content, first), value) << level;
            EXPECT_FLOAT_EQ(StatValue(*content, second), value * (1.0f + c.perMerge)) << level;
        }
    }
    // The charge is not upgraded: a level-3 barracks charges as before.
    EXPECT_FLOAT_EQ(StatValue(*content, std::string(names::Barracks) + " 1 Charge"), 4.0f);
    for (std::string_view none : {names::Reflector, names::LightSource, names::Pipe})
        EXPECT_EQ(content->assets.Find<BagItemTypeData>(none)->maxLevel, 1) << none;
}

// Two types open with the player's level; the levels' fixed offers keep to the others.
TEST_F(ItemsContentTest, SomeTypesUnlockAtAPlayerLevelAndNoFixedOfferHoldsThem) {
    // Collected in catalogue order, so the comparison fixes which types are locked, their unlock
    // levels and that no third type is.
    std::vector<std::pair<std::string, int>> locked;
    for (const BagItemData* item : content->itemDatabase->allItems)
        if (item->itemType->lockedByDefault) {
            EXPECT_TRUE(item->itemType->isLocked);
            locked.emplace_back(item->itemType->name, item->itemType->unlockAtLevel);
        }
    EXPECT_EQ(locked, (std::vector<std::pair<std::string, int>>{{std::string(names::PipeSource), 2},
                                                                {std::string(names::Coil), 3}}));
    for (const LevelSetting* level : content->levels) {
        // A level can have further economies for its attempts besides its main one. All go into
        // one list, so the offers of every wave in each of them are checked.
        std::vector<const LevelEconomy*> economies{level->levelEconomy};
        economies.insert(economies.end(), level->levelAttemptEconomies.begin(),
                         level->levelAttemptEconomies.end());
        for (const LevelEconomy* economy : economies)
            for (const WaveEconomy& wave : economy->waveEconomies)
                for (const BagItemData* offered : wave.itemsToShow)
                    EXPECT_FALSE(offered->itemType->lockedByDefault)
                        << level->name << ": " << offered->name;
    }
}

}  // namespace
