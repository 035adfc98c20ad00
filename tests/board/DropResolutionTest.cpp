/*
 * Checks what becomes of an item when it is dropped: bought, moved, merged, swapped, pushed back,
 * sold, used up as a key or returned. Each test is instantiated with and without selling, and
 * those whose outcome depends on that rule branch on it or skip. LoadBoard opens the inventory,
 * Offer or Placed supplies an item, and DropAt calls DragStart and DragEnd directly instead of
 * using a pointer. The drop is settled when DragEnd returns, so board, coins, dock and signals can
 * be checked at once; steps are needed for what follows later, such as destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/board/InventoryTestSupport.hpp"

namespace {

using namespace inventory_test;

// Every board signal of a drop, in order, as "Signal(item)".
class SignalLog {
public:
    // The handlers keep a pointer to this log, so it must stay in place for as long as the bus may
    // fire.
    void Listen(engine::SignalBus& bus) {
        // An absent item and an item without data both read "-", so a signal sent without an item
        // still leaves a line.
        auto name = [](const DraggableItem* item) -> std::string {
            const BagItemData* data = item ? item->ItemData() : nullptr;
            return data ? data->name : "-";
        };
        bus.Subscribe<InventorySignals::InventoryUpdated>([this, name](const auto& s) {
            lines.push_back("Updated(" + name(s.DraggableItem) + ")");
        });
        bus.Subscribe<InventorySignals::ItemUnplaced>([this, name](const auto& s) {
            lines.push_back("Unplaced(" + name(s.DraggableItem) + ")");
        });
        bus.Subscribe<InventorySignals::ItemPlaced>([this, name](const auto& s) {
            lines.push_back("Placed(" + name(s.DraggableItem) + ")");
        });
        bus.Subscribe<InventorySignals::ItemMerged>(
            [this, name](const auto& s) { lines.push_back("Merged(" + name(s.MergedItem) + ")"); });
        bus.Subscribe<InventorySignals::MergeStartedOnDock>(
            [this](const auto&) { lines.push_back("DockMergeStarted"); });
        bus.Subscribe<InventorySignals::MergeCompletedOnDock>([this, name](const auto& s) {
            lines.push_back("DockMergeCompleted(" + name(s.MergedItem) + ")");
        });
        bus.Subscribe<InventorySignals::MergeCompletedInGrid>([this, name](const auto& s) {
            lines.push_back("GridMergeCompleted(" + name(s.MergedItem) + ")");
        });
    }
    std::vector<std::string> lines;
};

// The parameter is the selling switch: true allows selling and swapping, false allows pushing
// items back and merging on the dock.
class DropResolutionTest : public InventoryFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Prepares the assets, loads a 3 x 3 board and opens the inventory. Call it first in a test:
    // the shapes, the types and the inventory are not usable before it.
    void LoadBoard(bool selling, std::vector<CellType> cells = {}) {
        one = assets.Shape(1, 1);
        two = assets.Shape(1, 2);
        archer = &assets.Type("Archer", 3, one);
        mage = &assets.Type("Mage", 3, one);
        wall = &assets.Type("Wall", 1, two);
        key = &assets.Type("Key", 1, one);
        key->itemUse = &assets.gridUse;
        // Item() returns a pointer to const, while the key's data needs its flag set before the
        // manager receives it.
        const_cast<BagItemData*>(assets.Item(*key, 1))->gridCellItem = true;
        std::vector<const BagItemData*> all;
        // Keys stay out of the ordinary item database and are handed over below as grid items.
        for (const BagItemData& item : assets.items)
            if (item.itemType != key) all.push_back(&item);
        Layout(3, 3, cells);
        // The list is captured by value, so the callback owns its copy; members such as sellCell
        // are read when it runs.
        Load([&, selling, all](InventoryManager& m) {
            m.bagItemDatabase = all;
            m.unitSellingEnabled = selling;
            m.unitSellCell = sellCell;
            m.gridItemsDatabase = {assets.Item(*key, 1)};
            m.gridItemsEnabled = false;
        });
        // Moved away from the board, so a drop there covers no cell, and given a collider that a
        // drop can find.
        sellCell->transform().SetPosition({5.0f, 0.0f, 0.0f});
        sellCell->sceneObject().CreateChild("Collider").AddComponent<engine::BoxCollider>();
        Bus().Fire(CombatSignals::OpenInventory{});
        app->Step(kStep);
        // Subscribed last, so the signals of opening the inventory never enter the log.
        signals.Listen(Bus());
    }
    // A fresh dock offer of that item.
    DraggableItem& Offer(const BagItemData* data) {
        inventory->GenerateItems(std::vector<const BagItemData*>{data});
        app->StepFrames(2);
        // Looked up by data, so the new offer should be told apart by its type and level.
        DraggableItem* item = DockItem(data);
        EXPECT_NE(item, nullptr);
        return *item;
    }
    // Lifts the item and lets go of it with its first square over `target` (just in front of
    // the board).
    void DropAt(DraggableItem& item, engine::Vector3 target) {
        // The first square's position is read after DragStart, so any shift caused by lifting is
        // included. Example: item at (4, 0, 0), first square at (3.5, 0, 0), target (1, 1, 0). The
        // item moves to (1.5, 1, -1) and the square to (1, 1, -1), straight in front of the
        // target.
        item.DragStart();
        const engine::Vector3 first = item.Shape()->ActiveShapeSquares()[0]->transform().position();
        item.transform().SetPosition(item.transform().position() - first + target +
                                     engine::Vector3{0.0f, 0.0f, -1.0f});
        item.DragEnd();
    }
    void DropOnCell(DraggableItem& item, int x, int y) {
        DropAt(item, Cell(x, y)->transform().position());
    }
    // Bought and placed at (x, y) by a drop with the coins to pay for it.
    DraggableItem& Placed(const BagItemData* data, int x, int y) {
        DraggableItem& item = Offer(data);
        // Adds exactly the price, so the balance after the purchase equals the one before it: 30 +
        // 10 - 10 = 30.
        inventory->AddSilverCoins(data->itemPlacementCost);
        DropOnCell(item, x, y);
        EXPECT_TRUE(item.IsPlaced());
        app->Step(kStep);
        return item;
    }
    // What occupies each cell, x outer and y inner ("." for nothing).
    std::string Board() {
        // Each group between bars is a column of the board, not a row. A wall at (0, 0) also
        // covers (1, 0) and reads "W1 . .|W1 . .|. . .|".
        std::string board;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) {
                const ShapeSquare* square = Cell(x, y)->OccupyingShape();
                const DraggableItem* item = square ? square->DraggableItem() : nullptr;
                // First letter plus last character: "Archer 1" becomes "A1". This needs names that
                // differ in their first letter and levels of one digit.
                board += item && item->ItemData()
                             ? item->ItemData()->name.substr(0, 1) + item->ItemData()->name.back()
                             : std::string(".");
                board += y == 2 ? "|" : " ";
            }
        return board;
    }
    // Names in the saved record, in its order. An entry without data shows as "(none)" and is not
    // skipped, so it would fail a comparison.
    std::vector<std::string> Record() {
        std::vector<std::string> names;
        for (const ItemDetails& d : assets.record.bagItemDatas)
            names.push_back(d.bagItemData ? d.bagItemData->name : "(none)");
        return names;
    }
    // Compares identity, not data: two offers of the same kind and level are different items.
    bool InDock(const DraggableItem& item) {
        for (const auto& entry : inventory->DockItems())
            if (entry.Get() == &item) return true;
        return false;
    }

    const ShapeData* one = nullptr;
    // One cell in y and two in x, so the wall also needs the cell to the right of its first
    // square.
    const ShapeData* two = nullptr;
    BagItemTypeData* archer = nullptr;
    BagItemTypeData* mage = nullptr;
    BagItemTypeData* wall = nullptr;
    BagItemTypeData* key = nullptr;
    SignalLog signals;
};

TEST_P(DropResolutionTest, AFreshOfferOnFreeCellsIsBoughtAndPlaced) {
    LoadBoard(GetParam());
    DraggableItem& item = Offer(assets.Item(*archer, 1));
    signals.lines.clear();
    // 30 coins less the price of 10 leaves 20. The purchase also takes the item out of the dock
    // list and detaches it from the dock's transform.
    DropOnCell(item, 1, 1);
    EXPECT_TRUE(item.IsPlaced());
    EXPECT_TRUE(item.WasPlaced());
    EXPECT_EQ(inventory->AvailableSilverCoins(), 20);
    EXPECT_EQ(Board(), ". . .|. A1 .|. . .|");
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"Placed(Archer 1)", "Updated(Archer 1)"}));
    EXPECT_EQ(Record(), (std::vector<std::string>{"Archer 1"}));
    EXPECT_FALSE(InDock(item));
    EXPECT_EQ(item.transform().parent(), nullptr);
}

TEST_P(DropResolutionTest, TooFewCoinsOrCellsOffTheGridSendAFreshOfferBack) {
    LoadBoard(GetParam());
    DraggableItem& item = Offer(assets.Item(*archer, 3));  // costs 30
    // 25 is below the price of 30, so money alone stops the drop on a free cell.
    inventory->SetAvailableSilverCoins(25);
    DropOnCell(item, 0, 0);
    EXPECT_FALSE(item.IsPlaced());
    EXPECT_EQ(inventory->AvailableSilverCoins(), 25);
    EXPECT_EQ(item.transform().parent(), dock);
    // Lets the return movement run before the next drop.
    app->Advance(0.3f);

    DraggableItem& wide = Offer(assets.Item(*wall, 1));
    // The wall costs 10 and 25 coins are there, so only the missing cell (3, 0) can refuse it.
    DropOnCell(wide, 2, 0);  // its second square is off the grid
    EXPECT_FALSE(wide.IsPlaced());
    EXPECT_EQ(inventory->AvailableSilverCoins(), 25);
    EXPECT_EQ(Board(), ". . .|. . .|. . .|");
    EXPECT_TRUE(InDock(wide));
}

TEST_P(DropResolutionTest, ABoughtItemMovesFreeAndGoesBackToItsCellsWhenDroppedOffTheGrid) {
    LoadBoard(GetParam());
    DraggableItem& item = Placed(assets.Item(*wall, 1), 0, 0);
    EXPECT_EQ(Board(), "W1 . .|W1 . .|. . .|");
    const int coins = inventory->AvailableSilverCoins();
    DropOnCell(item, 1, 2);
    EXPECT_EQ(Board(), ". . .|. . W1|. . W1|");
    app->Advance(0.3f);
    // The squares would need (2, 1) and (3, 1). The wall returns to its latest cells, (1, 2) and
    // (2, 2), not to where it was first placed.
    DropOnCell(item, 2, 1);  // half off the grid
    EXPECT_EQ(Board(), ". . .|. . W1|. . W1|");
    EXPECT_EQ(inventory->AvailableSilverCoins(), coins);
    EXPECT_EQ(Record(), (std::vector<std::string>{"Wall 1"}));
}

TEST_P(DropResolutionTest, AGridMergeChargesOnceAndLeavesOneItemOnTheGridItemsCells) {
    LoadBoard(GetParam());
    Placed(assets.Item(*archer, 1), 2, 2);
    DraggableItem& fresh = Offer(assets.Item(*archer, 1));
    // Just the price of the fresh archer. The balance ends at 0, so the merged level 2 item is not
    // charged for on top.
    inventory->SetAvailableSilverCoins(10);
    signals.lines.clear();
    DropOnCell(fresh, 2, 2);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 0);
    EXPECT_EQ(Board(), ". . .|. . .|. . A2|");
    // Only the archer from the grid is unplaced, since the fresh one never held a cell. The merged
    // item is placed before the merge is reported as complete.
    EXPECT_EQ(signals.lines,
              (std::vector<std::string>{"Updated(-)", "Unplaced(Archer 1)", "Merged(Archer 2)",
                                        "Placed(Archer 2)", "Updated(Archer 2)",
                                        "GridMergeCompleted(Archer 2)"}));
    app->Step(kStep);
    EXPECT_EQ(Record(), (std::vector<std::string>{"Archer 2"}));
    EXPECT_TRUE(inventory->DockItems().empty());
    const GridCell* cell = Cell(2, 2);
    // The merged item counts as bought, so moving it later is free.
    EXPECT_TRUE(cell->OccupyingShape()->DraggableItem()->WasPlaced());
}

TEST_P(DropResolutionTest, AGridMergeWithoutTheCoinsLeavesBothItemsAsTheyWere) {
    LoadBoard(GetParam());
    Placed(assets.Item(*archer, 1), 0, 1);
    DraggableItem& fresh = Offer(assets.Item(*archer, 1));
    // 5 coins do not cover the price of 10. The refusal must come before either archer is touched,
    // or the one on the grid would be lost.
    inventory->SetAvailableSilverCoins(5);
    DropOnCell(fresh, 0, 1);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 5);
    EXPECT_EQ(Board(), ". A1 .|. . .|. . .|");
    EXPECT_TRUE(InDock(fresh));
    EXPECT_FALSE(fresh.IsPlaced());
}

TEST_P(DropResolutionTest, ADropOverTwoMergeableItemsIsNoMerge) {
    const bool selling = GetParam();
    LoadBoard(selling);
    DraggableItem& a = Placed(assets.Item(*archer, 1), 0, 0);
    DraggableItem& b = Placed(assets.Item(*archer, 1), 1, 0);
    DraggableItem& w = Placed(assets.Item(*wall, 1), 1, 2);
    // The wall is already bought, so an empty purse does not stop it from moving.
    inventory->SetAvailableSilverCoins(0);
    DropOnCell(w, 0, 0);  // covers both archers
    // The archers could merge with each other, but the dropped wall matches neither.
    if (selling) {
        // A swap needs exactly one item under it: the wall goes back.
        EXPECT_EQ(Board(), "A1 . .|A1 . W1|. . W1|");
    } else {
        EXPECT_EQ(Board(), "W1 . .|W1 . .|. . .|");
        EXPECT_TRUE(InDock(a));
        EXPECT_TRUE(InDock(b));
        // Pushed back does not mean unpaid: the archers stay bought, though they leave the record
        // along with the board.
        EXPECT_TRUE(a.WasPlaced());
        EXPECT_EQ(Record(), (std::vector<std::string>{"Wall 1"}));
    }
}

TEST_P(DropResolutionTest, ABoughtItemOntoAnotherKindSwapsOrPushesItBack) {
    const bool selling = GetParam();
    LoadBoard(selling);
    DraggableItem& a = Placed(assets.Item(*archer, 1), 0, 0);
    DraggableItem& m = Placed(assets.Item(*mage, 1), 2, 2);
    signals.lines.clear();
    DropOnCell(a, 2, 2);
    if (selling) {
        EXPECT_EQ(Board(), "M1 . .|. . .|. . A1|");
        // The first pair comes from lifting the archer. The mage is then unplaced and settled on
        // (0, 0) before the archer takes (2, 2), so no cell ever has two owners.
        EXPECT_EQ(signals.lines,
                  (std::vector<std::string>{"Updated(-)", "Unplaced(Archer 1)", "Updated(-)",
                                            "Unplaced(Mage 1)", "Placed(Mage 1)", "Updated(Mage 1)",
                                            "Placed(Archer 1)", "Updated(Archer 1)"}));
    } else {
        EXPECT_EQ(Board(), ". . .|. . .|. . A1|");
        EXPECT_TRUE(InDock(m));
        EXPECT_TRUE(m.WasPlaced());
        // Its old cell is taken: dropped off the grid it goes to the dock, not back there.
        app->Advance(0.3f);
        // Far from both the board and the sell cell. The mage last stood on (2, 2), which the
        // archer now holds, so returning there would overwrite it.
        DropAt(m, {9.0f, 9.0f, 0.0f});
        EXPECT_EQ(Board(), ". . .|. . .|. . A1|");
        EXPECT_TRUE(InDock(m));
    }
    EXPECT_FALSE(InDock(a));
}

TEST_P(DropResolutionTest, ASwapNeedsRoomForTheOtherItemInTheCellsLeft) {
    LoadBoard(GetParam());
    // Skipped after loading, so the run without selling shows up as skipped, not as passed.
    if (!GetParam()) GTEST_SKIP() << "no swaps without selling";
    DraggableItem& a = Placed(assets.Item(*archer, 1), 0, 0);
    Placed(assets.Item(*wall, 1), 1, 1);
    // The archer leaves one cell, (0, 0), and the wall needs two. That (1, 0) next to it is free
    // does not help.
    DropOnCell(a, 1, 1);
    EXPECT_EQ(Board(), "A1 . .|. W1 .|. W1 .|");
    // A wall moved one cell left onto a mage would hand it its own new cell: refused.
    app->Advance(0.3f);
    DraggableItem& w = *Cell(1, 1)->OccupyingShape()->DraggableItem();
    Placed(assets.Item(*mage, 1), 0, 1);
    // The wall would take (0, 1) and (1, 1) and leave (2, 1) free. The mage is not tried there, so
    // the whole swap is refused.
    DropOnCell(w, 0, 1);
    EXPECT_EQ(Board(), "A1 M1 .|. W1 .|. W1 .|");
}

TEST_P(DropResolutionTest, PushBackBuysAFreshOfferFirst) {
    LoadBoard(GetParam());
    if (GetParam()) GTEST_SKIP() << "push-back is the non-selling rule";
    DraggableItem& m = Placed(assets.Item(*mage, 1), 1, 1);
    DraggableItem& fresh = Offer(assets.Item(*archer, 2));
    // One coin short of the price of 20. The payment decides first, so the mage must not be pushed
    // off the board for a purchase that fails.
    inventory->SetAvailableSilverCoins(19);
    DropOnCell(fresh, 1, 1);
    EXPECT_EQ(Board(), ". . .|. M1 .|. . .|");
    EXPECT_TRUE(InDock(fresh));
    EXPECT_EQ(inventory->AvailableSilverCoins(), 19);
    app->Advance(0.3f);
    // Brings the balance to exactly 20, which is enough and leaves 0.
    inventory->AddSilverCoins(1);
    DropOnCell(fresh, 1, 1);
    EXPECT_EQ(Board(), ". . .|. A2 .|. . .|");
    EXPECT_EQ(inventory->AvailableSilverCoins(), 0);
    EXPECT_TRUE(InDock(m));
}

TEST_P(DropResolutionTest, TheSellCellSellsBoughtItemsOnlyInSellingMode) {
    const bool selling = GetParam();
    LoadBoard(selling);
    DraggableItem& fresh = Offer(assets.Item(*archer, 2));
    inventory->SetAvailableSilverCoins(100);
    // Not bought yet, so there is nothing to sell: the offer goes back and no coins are paid out,
    // whichever rule set applies.
    DropAt(fresh, sellCell->transform().position());
    EXPECT_TRUE(InDock(fresh));
    EXPECT_EQ(inventory->AvailableSilverCoins(), 100);
    app->Advance(0.3f);

    DropOnCell(fresh, 0, 0);
    app->Step(kStep);
    ASSERT_TRUE(fresh.IsPlaced());
    // A Ref turns false once its item is destroyed, so it can be tested after the plain reference
    // has become unusable.
    engine::Ref<DraggableItem> sold(&fresh);
    signals.lines.clear();
    DropAt(fresh, sellCell->transform().position());
    if (selling) {
        EXPECT_EQ(inventory->AvailableSilverCoins(), 90);  // 100 - 20 + 10
        EXPECT_FALSE(fresh.sceneObject().active());
        // The first two lines come from lifting the item; the sale itself adds only the last one.
        EXPECT_EQ(signals.lines, (std::vector<std::string>{"Updated(-)", "Unplaced(Archer 2)",
                                                           "Updated(Archer 2)"}));
        app->Step(kStep);
        // The sold item is hidden at once but destroyed a little later: still alive after one
        // step, gone after a further 0.15 seconds.
        EXPECT_TRUE(sold);
        app->Advance(0.15f);
        EXPECT_FALSE(sold);
        EXPECT_TRUE(inventory->DockItems().empty());
    } else {
        // Off the grid: back to its cell.
        EXPECT_EQ(inventory->AvailableSilverCoins(), 80);
        EXPECT_EQ(Board(), "A2 . .|. . .|. . .|");
    }
    // The record must be empty exactly when the item was sold; without selling it still lists the
    // archer.
    EXPECT_TRUE(Record().empty() == selling);
}

TEST_P(DropResolutionTest, DockItemsMergeOnTheDockOnlyWithoutSelling) {
    const bool selling = GetParam();
    LoadBoard(selling);
    inventory->GenerateItems(std::vector<const BagItemData*>{
        assets.Item(*mage, 1), assets.Item(*archer, 1), assets.Item(*archer, 1)});
    app->StepFrames(2);
    std::vector<DraggableItem*> items;
    for (const auto& item : inventory->DockItems()) items.push_back(item.Get());
    ASSERT_EQ(items.size(), 3u);
    // Spreads the offers to x = -2, 0 and 2 around the dock, so the drop can meet only the middle
    // one.
    for (int i = 0; i < 3; ++i)
        items[static_cast<std::size_t>(i)]->transform().SetPosition(
            dock->position() + engine::Vector3{static_cast<float>(i * 2 - 2), 0.0f, 0.0f});
    // Looking straight at the dock, so the rays towards the view hit what lies beneath.
    engine::Camera::main()->transform().SetPosition(dock->position() +
                                                    engine::Vector3{0.0f, 0.0f, -10.0f});
    // No coins at all: merging offers on the dock must cost nothing.
    inventory->SetAvailableSilverCoins(0);
    signals.lines.clear();
    DropAt(*items[2], items[1]->transform().position());
    // Under the selling rules the three offers stay as they were, in the same order.
    if (selling) {
        EXPECT_EQ(DockNames(), (std::vector<std::string>{"Mage 1", "Archer 1", "Archer 1"}));
        return;
    }
    EXPECT_EQ(signals.lines,
              (std::vector<std::string>{"DockMergeStarted", "Merged(Archer 2)", "Placed(Archer 2)",
                                        "Updated(Archer 2)", "DockMergeCompleted(Archer 2)",
                                        "Updated(-)"}));
    EXPECT_EQ(DockNames(), (std::vector<std::string>{"Mage 1", "Archer 2"}));
    DraggableItem* merged = inventory->DockItems()[1].Get();
    // The log shows a Placed line, yet the merged item is still an unpaid offer. It takes over the
    // slot of the archer it was dropped on.
    EXPECT_FALSE(merged->WasPlaced());
    EXPECT_EQ(merged->transform().parent(), dock);
    EXPECT_EQ(merged->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 0);
}

TEST_P(DropResolutionTest, ACellKeyUnlocksOnlyBlockedCellsAndIsUsedUp) {
    // The list runs through y first, then x: the third entry is cell (0, 2), the locked one.
    LoadBoard(GetParam(), {CellType::EmptyCell, CellType::None, CellType::Locked,
                           CellType::EmptyCell, CellType::EmptyCell, CellType::EmptyCell,
                           CellType::EmptyCell, CellType::EmptyCell, CellType::EmptyCell});
    DraggableItem& onUsable = Offer(assets.Item(*key, 1));
    // Cell (0, 0) is already usable, so the key is not spent and stays available.
    DropOnCell(onUsable, 0, 0);
    EXPECT_TRUE(InDock(onUsable));
    EXPECT_EQ(Cell(0, 0)->CellType(), CellType::EmptyCell);

    // An archer may not rest on the locked cell.
    DraggableItem& archer1 = Offer(assets.Item(*archer, 1));
    // Plenty of coins, so only the lock can refuse the archer.
    inventory->AddSilverCoins(100);
    DropOnCell(archer1, 0, 2);
    EXPECT_FALSE(archer1.IsPlaced());

    DraggableItem& unlocking = Offer(assets.Item(*key, 1));
    // The key leaves the dock at once and is destroyed by the next step; the Ref makes that
    // visible.
    engine::Ref<DraggableItem> used(&unlocking);
    DropOnCell(unlocking, 0, 2);
    EXPECT_EQ(Cell(0, 2)->CellType(), CellType::EmptyCell);
    EXPECT_FALSE(InDock(unlocking));
    app->Step(kStep);
    EXPECT_FALSE(used);
    DraggableItem& again = Offer(assets.Item(*archer, 1));
    // The same drop that failed before now succeeds, which shows the cell is really open.
    DropOnCell(again, 0, 2);
    EXPECT_TRUE(again.IsPlaced());
}

TEST_P(DropResolutionTest, ARestoredItemMovesWithoutPaying) {
    LoadBoard(GetParam());
    // Spawned from the prefab and put on its cell without an offer or a purchase, the way an item
    // looks when it comes from a saved board.
    engine::SceneObject* object = engine::Spawn(*assets.Item(*mage, 2)->draggableItemPrefab);
    auto* item = object->GetComponent<DraggableItem>();
    item->Shape()->CreateShape(one, 0);
    GridCellList cells{Cell(1, 0)};
    item->PlaceShapeInCells(item->Shape(), &cells, Cell(1, 0)->transform().position());
    // Sent by hand to announce the new item on the board.
    Bus().Fire(InventorySignals::InventoryUpdated{item});
    app->Step(kStep);
    inventory->SetAvailableSilverCoins(0);
    // With no coins left, the move works only if an item that is already placed counts as paid
    // for.
    DropOnCell(*item, 2, 0);
    EXPECT_EQ(Board(), ". . .|. . .|M2 . .|");
    EXPECT_EQ(inventory->AvailableSilverCoins(), 0);
}

// Bool() yields false and true. The suffix names the rule set in the test's name, so a failure
// tells which of the two broke.
INSTANTIATE_TEST_SUITE_P(BothRuleSets, DropResolutionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Selling" : "NoSelling"; });

}  // namespace
