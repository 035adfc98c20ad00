#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/lanes/LevelWaveData.hpp"
#include "board/InventoryTracker.hpp"
#include "board/InventoryTrackerSaver.hpp"
#include "board/ProgressTrackerSaver.hpp"
#include "board/TrackLevelProgressData.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillSelection.hpp"
#include "tests/board/InventoryTestSupport.hpp"

namespace {

using namespace inventory_test;
using Record = std::optional<TrackLevelProgressData>;
using Placements = std::vector<BagItemPlacementData>;

// The board scene with the tracker and its two savers, at the third level of the progression,
// resuming what the store holds.
class InventoryTrackerTest : public InventoryFixture {
protected:
    InventoryTrackerTest() {
        waves.waves.resize(3);
        assets.level.levelWaveData = &waves;
        engine::SaveStore::Default().SaveInt("Progression", 3);
    }

    // `extra` adds to the scene before the tracker is made.
    void LoadResuming(std::function<void(engine::Scene&)> extra = {}) {
        Load([this, extra](InventoryManager& inventory) {
            for (const BagItemData& item : assets.items) inventory.bagItemDatabase.push_back(&item);
            engine::Scene& scene = inventory.sceneObject().scene();
            if (extra) extra(scene);
            scene.FindComponent<GameLoader>(true)->SetUnfinishedProgressFound(true);
            engine::SceneObject& object = scene.CreateObject("Tracker");
            tracker = &object.AddComponent<InventoryTracker>();
            object.AddComponent<ProgressTrackerSaver>().key = "BattleProgress";
            object.AddComponent<InventoryTrackerSaver>().key = "BattlePlacements";
        });
    }

    LevelWaveData waves;
    InventoryTracker* tracker = nullptr;
};

// A saved item whose cell was a locked one the run had opened: the restore opens it again and
// places the item there; items of several squares land on their cells in square order, and the
// coins are the saved ones, the start grant not added.
TEST_F(InventoryTrackerTest, ARestoreOpensTheLockedCellsItsItemsStandOn) {
    Layout(3, 3,
           {CellType::EmptyCell, CellType::EmptyCell, CellType::EmptyCell, CellType::EmptyCell,
            CellType::EmptyCell, CellType::EmptyCell, CellType::EmptyCell, CellType::EmptyCell,
            CellType::Locked});
    BagItemTypeData& lamp = assets.Type("Lamp", 2, assets.Shape(1, 1));
    BagItemTypeData& bench = assets.Type("Bench", 1, assets.Shape(1, 2));
    TrackLevelProgressData record;
    record.LastPlayedWaveNumber = 2;
    record.AvailableSilverCoins = 55;
    record.PlayerCurrentHealth = 10;
    record.ExistingDockBagItems = {BagItemReference(assets.Item(lamp, 1))};
    Placements placements(2);
    placements[0].BagItemData = BagItemReference(assets.Item(lamp, 2));
    placements[0].PlacementCellsCoordinates = {{2.0f, 2.0f}};
    placements[1].BagItemData = BagItemReference(assets.Item(bench, 1));
    placements[1].PlacementCellsCoordinates = {{1.0f, 0.0f}, {0.0f, 0.0f}};
    engine::SaveStore::Default().SaveRecord("BattleProgress", Record(record));
    engine::SaveStore::Default().SaveRecord("BattlePlacements", placements);

    LoadResuming();
    Run(0.5f);
    ASSERT_TRUE(tracker->Restored());
    EXPECT_EQ(Cell(2, 2)->CellType(), CellType::EmptyCell);
    ASSERT_NE(Cell(2, 2)->OccupyingShape(), nullptr);
    EXPECT_EQ(Cell(2, 2)->OccupyingShape()->DraggableItem()->ItemData(), assets.Item(lamp, 2));
    const DraggableItem* benchItem = Cell(1, 0)->OccupyingShape()->DraggableItem();
    ASSERT_EQ(benchItem->UsedCells().size(), 2u);
    EXPECT_EQ(benchItem->UsedCells()[0].Get(), Cell(1, 0));
    EXPECT_EQ(benchItem->UsedCells()[1].Get(), Cell(0, 0));
    EXPECT_TRUE(benchItem->WasPlaced());
    EXPECT_EQ(inventory->AvailableSilverCoins(), 55);
    EXPECT_EQ(DockNames(), (std::vector<std::string>{"Lamp 1"}));
    EXPECT_EQ(waveSpawner->ActiveWaveIndex(), 2);

    // The store holds the rebuilt board in the grid's order, with the opened cell listed.
    const auto stored = engine::SaveStore::Default().LoadRecord<Placements>("BattlePlacements");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2u);
    EXPECT_EQ((*stored)[0].BagItemData.name, "Bench 1");
    EXPECT_EQ((*stored)[0].PlacementCellsCoordinates,
              (std::vector<engine::Vector2>{{1.0f, 0.0f}, {0.0f, 0.0f}}));
    EXPECT_EQ((*stored)[1].BagItemData.name, "Lamp 2");
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// No record past a wave: the battle starts fresh with a snapshot of its own.
TEST_F(InventoryTrackerTest, NothingToResumeStartsANewSnapshot) {
    TrackLevelProgressData left;
    left.AvailableSilverCoins = 999;
    engine::SaveStore::Default().SaveRecord("BattleProgress", Record(left));
    LoadResuming();
    // The coins it patches in reach the store once the savers' second is over.
    Run(1.5f);
    EXPECT_TRUE(tracker->HasBegun());
    EXPECT_FALSE(tracker->Restored());
    EXPECT_EQ(inventory->AvailableSilverCoins(), inventory->initialSilverCoins);
    const auto stored = engine::SaveStore::Default().LoadRecord<Record>("BattleProgress");
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->AvailableSilverCoins, inventory->initialSilverCoins);
}

// Each chosen card is saved once, by its place in the pool, however often it was picked; a
// chosen card the pool does not list is passed over with a warning.
TEST_F(InventoryTrackerTest, ChosenCardsAreSavedOnceEachByTheirPlaceInThePool) {
    SkillData sharp;
    sharp.name = "Sharp";
    sharp.isStackable = true;
    SkillData quick;
    quick.name = "Quick";
    SkillData stray;
    stray.name = "Stray";
    SkillSelection* pool = nullptr;
    std::vector<SkillCard*> cards;
    LoadResuming([&](engine::Scene& scene) {
        engine::SceneObject& poolObject = scene.CreateObject("Pool");
        pool = &poolObject.AddComponent<SkillSelection>();
        for (SkillData* skill : {&quick, &sharp, &stray}) {
            auto& card = poolObject.CreateChild(skill->name).AddComponent<SkillCard>();
            card.skillData = skill;
            card.autoInit = false;
            cards.push_back(&card);
        }
        pool->skillCards = {*cards[0], *cards[1]};
    });
    for (SkillCard* pick : {cards[1], cards[0], cards[1], cards[2]}) pool->OnCardSelected(pick);
    log.Clear();

    EXPECT_EQ(tracker->GetIndexNumberFromSkillSelection(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Problems(),
              (std::vector<std::string>{"Selected skill Stray not found in SkillCards list."}));
}

}  // namespace
