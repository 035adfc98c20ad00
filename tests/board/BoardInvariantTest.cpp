/*
 * Plays an inventory board at random from a fixed seed and checks after each move that the game's
 * state still adds up. LoadBoard sets up items, prices and cells; Act then rolls one player
 * action, whose helper performs it, books the expected coins in ledger and notes the events in
 * trace. Settle must run next, because drops and returns finish over several frames, and
 * BrokenRules then compares scene, grid, run record, dock lists and coins with each other. The
 * last two tests play single situations with the same helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/Physics.hpp"
#include "tests/board/InventoryTestSupport.hpp"

namespace {

using namespace inventory_test;

constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr int kSteps = 160;
// The ledger is booked with these three numbers. The purse's pay is written into its stat below,
// while the refresh price and the reward have to equal what the loaded game charges and grants, or
// the account check reports a difference.
constexpr int kPursePay = 4;
constexpr int kRefreshPrice = 15;
constexpr int kReward = 30;

// Whatever the player does, the board keeps its books: one item per cell, items only on usable
// cells, the coin account as the operations say, and the run record and the dock lists naming
// exactly the items on the grid and in the dock.
class BoardFixture : public InventoryFixture {
protected:
    // Fills the assets first, since the scene is loaded with them, and subscribes to the signals
    // before the first OpenInventory goes out. It ends settled, with the first offer in the dock.
    void LoadBoard(bool selling) {
        const ShapeData* one = assets.Shape(1, 1);
        const ShapeData* two = assets.Shape(1, 2);
        const ElementData* fire = assets.Element("Fire");
        const ElementData* ice = assets.Element("Ice");
        const ElementData* stone = assets.Element("Stone");
        coin = assets.Element("Coin");
        archer = &assets.Type("Archer", 3, one, {fire});
        mage = &assets.Type("Mage", 3, one, {ice});
        wall = &assets.Type("Wall", 2, two, {stone});
        purse = &assets.Type("Purse", 2, one, {coin});
        Stat& pay = assets.stats.emplace_back();
        pay.currentValue = static_cast<float>(kPursePay);
        // No growth per merge: a purse of whatever level pays 4, which lets Fight multiply the
        // number of purses by kPursePay.
        pay.changePctByEachMerge = 0.0f;
        purse->stats = {&pay};
        key = &assets.Type("Key", 1, one);
        key->itemUse = &assets.gridUse;
        // Marks the key as an item that acts on grid cells, which Drop therefore never books as a
        // purchase. It has to be set before Load.
        const_cast<BagItemData*>(assets.Item(*key, 1))->gridCellItem = true;
        std::vector<const BagItemData*> all;
        for (const BagItemData& item : assets.items)
            if (item.itemType != key) all.push_back(&item);
        assets.deck.activeItems = {assets.Item(*archer, 1), assets.Item(*mage, 1),
                                   assets.Item(*wall, 1), assets.Item(*purse, 1)};
        // Two equal archers in the first offer make a merge possible from the first move on.
        assets.level.customItemsList = {assets.Item(*archer, 1), assets.Item(*archer, 1),
                                        assets.Item(*wall, 1)};
        // Indexed by wave. Fight raises the wave number before it reads an entry, so the first
        // fight pays 40, the second 50 and later ones nothing.
        for (int earning : {30, 40, 50}) {
            WaveEconomy& wave = assets.economy.waveEconomies.emplace_back();
            wave.silverCoinsEarning = earning;
            wave.unitPlacementBy = UnitPlacementBy::Element;
            wave.elementsToPickFrom = {fire, ice, stone, coin};
        }
        // The last column is locked until a key opens it.
        std::vector<CellType> cells(kColumns * kRows, CellType::EmptyCell);
        // Cells are stored column by column, x * kRows + y, so the last column is entries 9, 10
        // and 11.
        for (int y = 0; y < kRows; ++y) cells[(kColumns - 1) * kRows + y] = CellType::Locked;
        Layout(kColumns, kRows, cells);
        Load([&, selling, all](InventoryManager& m) {
            m.bagItemDatabase = all;
            m.currencyType = coin;
            m.unitSellingEnabled = selling;
            m.unitSellCell = sellCell;
            m.gridItemsDatabase = {assets.Item(*key, 1)};
            m.gridItemsEnabled = true;
            m.gridAppearRefreshCount = {1, 1};
            m.initialSilverCoins = 60;
        });
        ledger = inventory->initialSilverCoins;
        sellCell->transform().SetPosition({7.0f, 1.0f, 0.0f});
        sellCell->sceneObject().CreateChild("Collider").AddComponent<engine::BoxCollider>();
        // Far behind the dock: the rays from a dragged item towards the view run straight down
        // the board's normal, onto what lies beneath.
        engine::Camera::main()->transform().SetPosition(dock->position() +
                                                        engine::Vector3{4.0f, 0.0f, -1000.0f});
        gameManager = scene()->FindComponent<Quarnel::GameManager>();
        coinConnection = Bus().Subscribe<InventorySignals::SilverCoinCountUpdated>(
            [this](const InventorySignals::SilverCoinCountUpdated& s) {
                heard.push_back(s.CoinAmount);
            });
        // The merge counters let Drop recognise a merge even when the dragged item no longer
        // exists after it.
        gridMergeConnection = Bus().Subscribe<InventorySignals::MergeCompletedInGrid>(
            [this](const InventorySignals::MergeCompletedInGrid&) { ++gridMerges; });
        dockMergeConnection = Bus().Subscribe<InventorySignals::MergeCompletedOnDock>(
            [this](const InventorySignals::MergeCompletedOnDock&) { ++dockMerges; });
        Bus().Fire(CombatSignals::OpenInventory{});
        Settle();
    }

    // Lets returns, destructions and the dock's arrival finish; then lines up the dock row, as
    // its layout does, so every dock item has a slot of its own.
    void Settle() {
        Run(0.3f);
        // Item n goes 3 units to the right of item n - 1. If items lay on top of each other, a
        // drop aimed at one could meet another.
        int slot = 0;
        for (DraggableItem* item : DockChildren())
            item->transform().SetPosition(
                dock->position() + engine::Vector3{3.0f * static_cast<float>(slot++), 0.0f, 0.0f});
        // The row's tweens would carry them there over frames; the rays must see them now.
        engine::Physics::SyncTransforms();
    }

    std::vector<DraggableItem*> LiveItems() {
        std::vector<DraggableItem*> found;
        scene()->FindComponents(found);
        // An object marked for destruction can still be found in the scene, and counting it would
        // report items that are already used up.
        std::erase_if(found, [](DraggableItem* item) { return item->IsPendingDestroy(); });
        return found;
    }
    // Reads the transform tree and not the inventory's own dock lists, so that BrokenRules can
    // hold one against the other.
    std::vector<DraggableItem*> DockChildren() {
        std::vector<DraggableItem*> found;
        for (int i = 0; i < dock->childCount(); ++i)
            if (auto* item = dock->GetChild(i)->sceneObject().GetComponent<DraggableItem>())
                if (!item->IsPendingDestroy()) found.push_back(item);
        return found;
    }
    std::vector<DraggableItem*> PlacedItems() {
        std::vector<DraggableItem*> found = LiveItems();
        std::erase_if(found, [](DraggableItem* item) { return !item->IsPlaced(); });
        return found;
    }
    template <class T>
    T* Pick(const std::vector<T*>& items) {
        // Null for an empty list, which callers treat as nothing to pick. The upper bound of Range
        // is exclusive, so the index stays below the size.
        if (items.empty()) return nullptr;
        return items[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(items.size())))];
    }

    // Where cell (x, y) is, or would be just off the grid.
    engine::Vector3 CellPosition(int x, int y) {
        // The step between cells is measured from two neighbours, so spacing and direction come
        // from the grid itself, and coordinates such as -1 or kColumns extend it by one cell. The
        // board needs at least two columns and two rows for this.
        const engine::Vector3 origin = Cell(0, 0)->transform().position();
        const engine::Vector3 dx = Cell(1, 0)->transform().position() - origin;
        const engine::Vector3 dy = Cell(0, 1)->transform().position() - origin;
        return origin + dx * static_cast<float>(x) + dy * static_cast<float>(y);
    }
    // Mostly a cell of the grid, sometimes just off it.
    engine::Vector3 RandomTarget() {
        // In the other three of ten cases the range is one cell wider on each side: 6 x 5 = 30
        // spots, of which 12 are still on the grid. About 82 % of the targets therefore hit the
        // board.
        if (engine::Random::Range(0, 10) < 7)
            return CellPosition(engine::Random::Range(0, kColumns),
                                engine::Random::Range(0, kRows));
        return CellPosition(engine::Random::Range(-1, kColumns + 1),
                            engine::Random::Range(-1, kRows + 1));
    }
    static std::string Describe(const DraggableItem* item) {
        const BagItemData* data = item ? item->ItemData() : nullptr;
        return data ? data->name : "(none)";
    }
    // Starts a drag and moves the item so that its first square, not its pivot, lies over the
    // target: with the square 1 left of the pivot, the pivot ends 1 right of the target. The
    // square is measured after DragStart, in case that moves the item, and z = -1 holds it on the
    // camera's side of the board.
    void Lift(DraggableItem& item, engine::Vector3 target) {
        item.DragStart();
        const engine::Vector3 first = item.Shape()->ActiveShapeSquares()[0]->transform().position();
        item.transform().SetPosition(item.transform().position() - first + target +
                                     engine::Vector3{0.0f, 0.0f, -1.0f});
    }

    // Drops `item` with its first square over `target` and books what the drop did.
    void Drop(DraggableItem& item, engine::Vector3 target) {
        // Everything the booking needs is read before the drag, because a merge can destroy the
        // item and leave only ref to ask. An item that was placed before has been paid for
        // already, so moving it costs nothing.
        const bool bought = item.WasPlaced();
        const BagItemData* data = item.ItemData();
        const bool gridCellItem = item.IsGridCellItem();
        engine::Ref<DraggableItem> ref(&item);
        std::vector<std::pair<engine::Ref<DraggableItem>, GridCellList>> others;
        for (DraggableItem* other : PlacedItems())
            if (other != &item) others.emplace_back(other, other->UsedCells());
        gridMerges = 0;
        dockMerges = 0;
        Lift(item, target);
        item.DragEnd();
        for (const auto& [other, cells] : others)
            if (other && !other->IsPlaced())
                trace << " pushed " << Describe(other.Get());
            else if (other && other->UsedCells() != cells)
                trace << " swapped " << Describe(other.Get());
        // A purchase is an item from the dock that either rests on the grid now or has merged into
        // something there; in the second case it may be gone, and only the merge count shows it. A
        // merge on the dock costs nothing.
        if (!bought && !gridCellItem && ((ref && ref->IsPlaced()) || gridMerges > 0)) {
            ledger -= data->itemPlacementCost;
            trace << " bought";
        } else if (bought && ref && !ref->sceneObject().active()) {
            // Only an item paid for earlier brings its resale value. Its object is switched off
            // but still exists at this point, which sets a sale apart from an ordinary move.
            ledger += data->itemResellValue;
            trace << " sold";
        }
        if (gridMerges > 0) trace << " merged";
        if (dockMerges > 0) trace << " merged on the dock";
    }

    void Refresh() {
        // Read before the click, which may change both. The old dialog text is wiped as well, so
        // that a refusal from an earlier step cannot satisfy the check below.
        const int free = inventory->freeRefreshCount;
        const int coins = inventory->AvailableSilverCoins();
        rvConfirmation->titleText->text.clear();
        view->refreshButton->Click();
        if (free >= 1) {
            trace << " free";
        } else if (coins >= kRefreshPrice) {
            ledger -= kRefreshPrice;
            trace << " paid";
        } else {
            EXPECT_EQ(rvConfirmation->titleText->text, "Insufficient Silver Coins") << trace.str();
            // The dialog is answered one way or the other before play goes on. A reward adds 30
            // coins but pays for no refresh in this step.
            if (engine::Random::Range(0, 2) == 0) {
                rvButton->OnRewarded.Raise("SilverCoins");
                ledger += kReward;
                trace << " rewarded";
            } else {
                rvConfirmation->negativeButton->Click();
                trace << " declined";
            }
        }
    }

    // The item was picked up and its drag cut short: it is back on the cells it left, or in
    // the dock when it came from there.
    void ExpectBackWherePickedUp(const DraggableItem& item, const GridCellList& cells) {
        if (cells.empty()) {
            EXPECT_FALSE(item.IsPlaced()) << trace.str();
            EXPECT_EQ(item.transform().parent(), dock) << trace.str();
        } else {
            EXPECT_TRUE(item.IsPlaced()) << trace.str();
            EXPECT_EQ(item.UsedCells(), cells) << trace.str();
        }
    }

    // Drags an item and cuts the drag short by blocking the scene's input.
    void BlockedDrag() {
        DraggableItem* item = Pick(LiveItems());
        if (!item) return;
        trace << " " << Describe(item);
        const GridCellList cells = item->IsPlaced() ? item->UsedCells() : GridCellList{};
        Lift(*item, RandomTarget());
        // No DragEnd is called: blocking the input has to end the drag by itself within one step.
        // Input is allowed again for the following moves, and no coins are booked because a drag
        // cut short buys nothing.
        gameManager->AllowSceneInput(false);
        app->Step(kStep);
        gameManager->AllowSceneInput(true);
        ExpectBackWherePickedUp(*item, cells);
    }

    // The fight: maybe with an item in the player's hand, then the wave's end and its pay, then
    // the next board phase with its new offer.
    void Fight() {
        DraggableItem* held = engine::Random::Range(0, 2) == 0 ? Pick(LiveItems()) : nullptr;
        GridCellList cells;
        if (held) {
            trace << " holding " << Describe(held);
            if (held->IsPlaced()) cells = held->UsedCells();
            Lift(*held, RandomTarget());
        }
        Bus().Fire(CombatSignals::InventoryModificationCompleted{});
        app->Step(kStep);
        if (held) ExpectBackWherePickedUp(*held, cells);
        // Counted after a held item is back on its cells, so a purse in the hand earns too, and
        // before WaveCompleted pays out.
        int purses = 0;
        for (DraggableItem* item : PlacedItems())
            if (item->ItemData() && item->ItemData()->itemType == purse) ++purses;
        ++wave;
        const auto& economies = assets.economy.waveEconomies;
        // Past the end of the list a wave earns nothing by itself. The first fight with two placed
        // purses books 2 * 4 + 40 = 48.
        const int earning = wave < static_cast<int>(economies.size())
                                ? economies[static_cast<std::size_t>(wave)].silverCoinsEarning
                                : 0;
        Bus().Fire(CombatSignals::InGameProgressFound{wave});
        Bus().Fire(CombatSignals::WaveCompleted{wave, nullptr, false, &assets.level, 50.0f});
        Run(1.0f);
        ledger += purses * kPursePay + earning;
        trace << " wave " << wave << " earned " << purses * kPursePay + earning;
        Bus().Fire(CombatSignals::OpenInventory{});
    }

    void Act() {
        // One roll decides the move: 35 % dock to board, 20 % within the board, 13 % onto a placed
        // item, 6 % sell cell, 10 % onto a dock item, 7 % refresh, 5 % blocked drag, 4 % fight. An
        // empty dock turns the first into a refresh; otherwise a roll without a suitable item does
        // nothing, and the board is checked all the same.
        const int roll = engine::Random::Range(0, 100);
        if (roll < 35) {
            DraggableItem* item = Pick(DockChildren());
            if (!item) return Refresh();
            trace << "dock " << Describe(item);
            Drop(*item, RandomTarget());
        } else if (roll < 55) {
            DraggableItem* item = Pick(PlacedItems());
            if (!item) return;
            trace << "grid " << Describe(item);
            Drop(*item, RandomTarget());
        } else if (roll < 68) {
            DraggableItem* item = Pick(LiveItems());
            DraggableItem* under = Pick(PlacedItems());
            if (!item || !under || item == under) return;
            trace << "onto " << Describe(item) << " > " << Describe(under);
            Drop(*item, under->UsedCells()[0]->transform().position());
        } else if (roll < 74) {
            DraggableItem* item = Pick(LiveItems());
            if (!item) return;
            trace << "sell " << Describe(item);
            // Tried in runs without selling too, where the drop must leave the coins alone.
            Drop(*item, sellCell->transform().position());
        } else if (roll < 84) {
            const std::vector<DraggableItem*> row = DockChildren();
            if (row.size() < 2) return;
            DraggableItem* a = Pick(row);
            // Mostly onto an equal item, which it could merge with.
            std::vector<DraggableItem*> equal;
            for (DraggableItem* other : row)
                if (other != a && other->ItemData() == a->ItemData()) equal.push_back(other);
            // With an equal item in the row, three of four picks go to one. The fourth may choose
            // any, even the dragged item itself, and then the step is skipped.
            DraggableItem* b =
                !equal.empty() && engine::Random::Range(0, 4) > 0 ? Pick(equal) : Pick(row);
            if (a == b) return;
            trace << "onto dock " << Describe(a) << " > " << Describe(b);
            Drop(*a, b->Shape()->ActiveShapeSquares()[0]->transform().position());
        } else if (roll < 91) {
            trace << "refresh";
            Refresh();
        } else if (roll < 96) {
            trace << "blocked";
            BlockedDrag();
        } else {
            trace << "fight";
            Fight();
        }
    }

    // Where every item is: its cells, the dock, or elsewhere.
    std::string Where() {
        std::string where;
        for (DraggableItem* item : LiveItems()) {
            where += " " + Describe(item) + (item->IsPlaced() ? "@" : "");
            for (const auto& cell : item->UsedCells())
                where += cell ? cell->sceneObject().name().substr(
                                    0, cell->sceneObject().name().find('_')) +
                                    ","
                              : "?";
            if (item->transform().parent() == dock) where += "@dock";
        }
        return where;
    }

    // Every broken rule, one per line; empty when the board is sound.
    std::string BrokenRules() {
        std::ostringstream out;
        const std::vector<DraggableItem*> live = LiveItems();
        const std::vector<DraggableItem*> inDock = DockChildren();
        // Filled from the items' side and read again from the cells' side below, so a disagreement
        // is found whichever of the two is wrong.
        std::map<const GridCell*, const DraggableItem*> claimed;
        const engine::Vector3 lift = grid->PlacementOffsetVector();
        for (DraggableItem* item : live) {
            const std::string name = Describe(item);
            bool docked = false;
            for (DraggableItem* d : inDock) docked = docked || d == item;
            if (item->IsPlaced() == docked)
                out << name << " is " << (docked ? "both placed and docked" : "nowhere") << "\n";
            if (!item->IsPlaced()) continue;
            if (item->transform().parent())
                out << name << " is placed under "
                    << item->transform().parent()->sceneObject().name() << "\n";
            const auto& squares = item->Shape()->ActiveShapeSquares();
            const GridCellList& used = item->UsedCells();
            if (used.size() != squares.size())
                out << name << " holds " << used.size() << " cells for " << squares.size()
                    << " squares\n";
            // Bounded by both lengths, so a count mismatch reported above doesn't lead past the
            // shorter list. Square i belongs to cell i.
            for (std::size_t i = 0; i < used.size() && i < squares.size(); ++i) {
                const GridCell* cell = used[i].Get();
                if (!cell) {
                    out << name << " holds a destroyed cell\n";
                    continue;
                }
                const std::string at = cell->sceneObject().name();
                if (auto [it, fresh] = claimed.emplace(cell, item); !fresh)
                    out << name << " and " << Describe(it->second) << " share " << at << "\n";
                if (cell->OccupyingShape() != squares[i].Get())
                    out << name << " holds " << at << " without its square there\n";
                if (cell->CellType() != CellType::EmptyCell || cell->IsBlocked())
                    out << name << " rests on the locked " << at << "\n";
                // A placed square rests at the cell's position plus the grid's placement offset; a
                // thousandth of a unit is left for float error.
                if ((squares[i]->transform().position() - (cell->transform().position() + lift))
                        .Magnitude() > 1e-3f)
                    out << name << "'s square " << i << " is not over " << at << "\n";
            }
        }
        // The opposite direction: a cell may still point at a square whose item has left, and
        // going through the items alone would not show that.
        for (const auto& ref : grid->AllCells()) {
            const GridCell* cell = ref.Get();
            const ShapeSquare* square = cell ? cell->OccupyingShape() : nullptr;
            if (!square) continue;
            const auto found = claimed.find(cell);
            if (found == claimed.end() || square->DraggableItem() != found->second)
                out << cell->sceneObject().name() << " is occupied by "
                    << Describe(square->DraggableItem()) << ", which does not hold it\n";
        }

        std::map<const BagDraggableItem*, int> recorded;
        for (const ItemDetails& details : assets.record.bagItemDatas) {
            const BagDraggableItem* bag = details.bagDraggableItem.Get();
            if (!bag || bag->IsPendingDestroy()) {
                out << "the run record keeps a destroyed "
                    << (details.bagItemData ? details.bagItemData->name : "item") << "\n";
                continue;
            }
            ++recorded[bag];
            if (details.bagItemData != bag->ItemData())
                out << "the run record names " << Describe(bag->BagDraggable()) << " wrongly\n";
            const DraggableItem* owner = bag->BagDraggable();
            if (!owner || !owner->IsPlaced())
                out << "the run record keeps " << Describe(owner) << ", which is off the grid\n";
        }
        // Looking up an item the record lacks creates a count of 0, so an unrecorded item is
        // reported just like one recorded twice.
        for (const DraggableItem* item : live)
            if (item->IsPlaced() && recorded[item->BagDraggableItem()] != 1)
                out << Describe(item) << " is in the run record "
                    << recorded[item->BagDraggableItem()] << " times\n";

        auto countIn = [](const std::vector<engine::Ref<DraggableItem>>& list,
                          const DraggableItem* item) {
            int n = 0;
            for (const auto& entry : list) n += entry.Get() == item;
            return n;
        };
        // The lists are checked both ways: here that each entry is in the dock, below that each
        // dock item stands in each list exactly once.
        for (const auto* list : {&inventory->DockItems(), &inventory->SpawnedItems()})
            for (const auto& entry : *list) {
                if (!entry || entry->IsPendingDestroy())
                    out << "a dock list keeps a destroyed item\n";
                else if (entry->transform().parent() != dock)
                    out << "a dock list keeps " << Describe(entry.Get())
                        << ", which is not in the dock\n";
            }
        for (const DraggableItem* item : inDock)
            if (countIn(inventory->DockItems(), item) != 1 ||
                countIn(inventory->SpawnedItems(), item) != 1)
                out << Describe(item) << " is in the dock lists "
                    << countIn(inventory->DockItems(), item) << " and "
                    << countIn(inventory->SpawnedItems(), item) << " times\n";

        const int coins = inventory->AvailableSilverCoins();
        if (coins < 0) out << "the account is at " << coins << "\n";
        if (coins != ledger)
            out << "the account holds " << coins << ", the books say " << ledger << "\n";
        // The list of heard amounts is never emptied, so a negative one announced for just a
        // moment, in an earlier step too, still shows.
        for (int amount : heard)
            if (amount < 0) out << "the coin display was told " << amount << "\n";
        if (!heard.empty() && heard.back() != coins)
            out << "the coin display was last told " << heard.back() << "\n";
        return out.str();
    }

    BagItemTypeData* archer = nullptr;
    BagItemTypeData* mage = nullptr;
    BagItemTypeData* wall = nullptr;
    BagItemTypeData* purse = nullptr;
    BagItemTypeData* key = nullptr;
    const ElementData* coin = nullptr;
    Quarnel::GameManager* gameManager = nullptr;
    // The expected balance. After loading it changes only through the helpers' own bookings and is
    // never read back from the game.
    int ledger = 0;
    int wave = 0;
    int gridMerges = 0;
    int dockMerges = 0;
    std::vector<int> heard;
    std::ostringstream trace;
    engine::Connection coinConnection;
    engine::Connection gridMergeConnection;
    engine::Connection dockMergeConnection;
};

class BoardInvariantTest : public BoardFixture,
                           public ::testing::WithParamInterface<std::tuple<std::uint32_t, bool>> {};

TEST_P(BoardInvariantTest, RandomPlayKeepsTheBoardsBooks) {
    const auto [seed, selling] = GetParam();
    LoadBoard(selling);
    // Seeded after loading, so the moves don't depend on random numbers drawn while the scene is
    // built. The check that follows shows that the start itself is sound, and a later failure
    // belongs to a move.
    engine::Random::Seed(seed);
    ASSERT_EQ(BrokenRules(), "");
    std::string history;
    for (int step = 0; step < kSteps; ++step) {
        trace.str("");
        Act();
        Settle();
        // Added before the check, so that the failing step stands last in the printed history. The
        // assertion ends the run at once, because later steps would only build on the broken
        // state.
        history += std::to_string(step) + ": " + trace.str() + " |" + Where() + "\n";
        const std::string problems = BrokenRules();
        ASSERT_EQ(problems, "") << "seed " << seed << ", step " << step << "\n" << history;
    }
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

// Each seed runs with and without selling: 4 x 2 = 8 games of up to 160 moves, under names such as
// NoSelling_7.
INSTANTIATE_TEST_SUITE_P(Seeds, BoardInvariantTest,
                         ::testing::Combine(::testing::Values(1u, 7u, 2024u, 90210u),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param) ? "Selling" : "NoSelling") +
                                    "_" + std::to_string(std::get<0>(info.param));
                         });

using BoardFaultTest = BoardFixture;

TEST_F(BoardFaultTest, AKeyOnTheSellCellIsNotUsedAndTheSellCellTakesNoItem) {
    LoadBoard(false);
    inventory->GenerateItems(
        std::vector<const BagItemData*>{assets.Item(*key, 1), assets.Item(*purse, 1)});
    Settle();
    DraggableItem* opener = DockChildren()[0];
    DraggableItem* bag = DockChildren()[1];
    // If the key were used up and destroyed, the Ref would turn empty, where a plain pointer would
    // dangle.
    engine::Ref<DraggableItem> kept(opener);
    Drop(*opener, sellCell->transform().position());
    Settle();
    ASSERT_TRUE(kept);
    EXPECT_EQ(opener->transform().parent(), dock);
    // The sell cell must not become a normal cell, as a locked one does when a key opens it.
    EXPECT_EQ(sellCell->CellType(), CellType::None);
    Drop(*bag, sellCell->transform().position());
    Settle();
    EXPECT_FALSE(bag->IsPlaced());
    // Still the 60 from the start: a purse that found no place was not charged.
    EXPECT_EQ(inventory->AvailableSilverCoins(), 60);
    EXPECT_EQ(BrokenRules(), "");
}

TEST_F(BoardFaultTest, AFinishedDropIsNotCancelledWhenTheFightStarts) {
    LoadBoard(false);
    DraggableItem* archer1 = DockChildren()[0];
    Drop(*archer1, Cell(1, 1)->transform().position());
    ASSERT_TRUE(archer1->IsPlaced());
    // The drag has to be over as soon as DragEnd returns; otherwise the signal below could treat
    // the item as held and send it back to the dock.
    EXPECT_FALSE(archer1->InDrag());
    Settle();
    Bus().Fire(CombatSignals::InventoryModificationCompleted{});
    app->Step(kStep);
    EXPECT_TRUE(archer1->IsPlaced());
    EXPECT_EQ(archer1->UsedCells(), GridCellList{Cell(1, 1)});
    EXPECT_EQ(archer1->transform().parent(), nullptr);
    EXPECT_EQ(BrokenRules(), "");
}

}  // namespace
