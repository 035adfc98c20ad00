/*
 * Checks the steps that teach dragging, placing and merging on a small board. LoadWith builds
 * camera, grid, dock and one step of the wanted type; the test sets that step's fields, starts it
 * and plays the player by firing inventory signals on the scene's bus, without a real drag. Board
 * turns the cells into strings, so one comparison shows which cells a step closed, opened or gave
 * back. Notices follow a request by a second, hence the Advance before a completion is expected in
 * the count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridManager.hpp"
#include "board/InventorySignals.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/render/Camera.hpp"
#include "tests/board/GridTestSupport.hpp"
#include "tests/tutorial/TutorialTestSupport.hpp"
#include "tutorial/FtueStepGesture.hpp"
#include "tutorial/FtueStepGestureGrid.hpp"
#include "tutorial/FtueStepGestureGridToGrid.hpp"
#include "tutorial/FtueStepGestureMerge.hpp"

namespace {

using tutorial_test::kStep;

// A 3 x 4 board whose first cell the board itself has closed (a fixed piece), and a dock of two
// items.
class GridStepsTest : public tutorial_test::TutorialFixture {
protected:
    GridStepsTest() : layout(grid_test::Layout({"EEE", "EEE", "EEE", "EEE"})) {}

    // Returns the step before it is started, so the test can still set its fields. Step must
    // derive from FtueStep, whose OnCompleted feeds the counter.
    template <class Step>
    Step& LoadWith(const std::string& name) {
        Step* made = nullptr;
        Load([&](engine::Scene& scene) {
            engine::SceneObject& view = scene.CreateObject("Camera");
            view.SetTag(engine::Camera::kMainCameraTag);
            view.transform().SetPosition({0.0f, 0.0f, -20.0f});
            view.AddComponent<engine::Camera>().orthographic = true;
            engine::SceneObject& gridObject = scene.CreateObject("Grid");
            grid = &gridObject.AddComponent<GridManager>();
            grid->levelLayout = &layout;
            grid->gridCellPrefab = &grid_test::kCell;
            dock = &scene.CreateObject("Dock");
            for (const char* item : {"Barracks", "Mirror"}) {
                engine::SceneObject& object = dock->CreateChild(item);
                object.transform().SetLocalPosition({0.0f, -5.0f, 0.0f});
                items.push_back(&object.AddComponent<DraggableItem>());
            }
            made = &scene.CreateObject(name).AddComponent<Step>();
        });
        Advance(kStep);
        // Closed before any step starts, so a step that restores the board must leave this cell
        // closed while it opens the rest: "-oo" in the top row, not "ooo".
        Cell(0, 0).SetReceiving(false);
        made->OnCompleted.Add([this](FtueStep*) { ++completions; });
        return *made;
    }
    GridCell& Cell(int x, int y) {
        for (const auto& cell : grid->ActiveGridCells())
            if (cell && cell->CellPosition() == Vector2Int{x, y}) return *cell;
        // Marks the test as failed without ending it. A reference has to be returned all the same,
        // so the board's first cell stands in.
        ADD_FAILURE() << "no cell " << x << "," << y;
        return *grid->ActiveGridCells().front();
    }
    // Each active cell as the board sees it: '+' accepts and pulses, 'o' accepts, '-' refuses;
    // rows from the top.
    std::vector<std::string> Board() {
        // Every place starts as '?', so one without a cell shows up in the comparison. The row
        // comes first: cell (1, 2) is rows[2][1], the middle of the third string.
        std::vector<std::string> rows(4, std::string(3, '?'));
        for (const auto& cell : grid->ActiveGridCells()) {
            const Vector2Int at = cell->CellPosition();
            rows[static_cast<std::size_t>(at.y)][static_cast<std::size_t>(at.x)] =
                !cell->CanReceive() ? '-'
                : cell->IsPulsing() ? '+'
                                    : 'o';
        }
        return rows;
    }
    engine::SignalBus& Bus() {
        return app->scenes()
            .activeScene()
            ->FindComponent<engine::SceneContext>()
            ->context()
            .signalBus();
    }

    LevelLayout layout;
    GridManager* grid = nullptr;
    engine::SceneObject* dock = nullptr;
    // In dock order: items[0] is the child at index 0 and items[1] the one at index 1.
    std::vector<DraggableItem*> items;
    int completions = 0;
};

TEST_F(GridStepsTest, TheGridStepOpensOnlyItsTargetsAndGivesEveryCellBackItsState) {
    auto& step = LoadWith<FtueStepGestureGrid>("Drop Barracks");
    step.dropFromParent = dock->transform();
    step.childIndexToDrop = 0;
    step.targetCells = {{1, 2}, {1, 3}};
    step.StartStep();
    // The targets (1, 2) and (1, 3) are the middle places of the last two rows; the other ten
    // cells refuse.
    EXPECT_EQ(Board(), (std::vector<std::string>{"---", "---", "-+-", "-+-"}));
    EXPECT_TRUE(gesture->IsShowing());
    EXPECT_EQ(step.ActiveItem(), items[0]);

    Bus().Fire(InventorySignals::DragStarted{});
    EXPECT_FALSE(gesture->IsShowing());
    // Another item placed does not teach the move; a merge of the taught one does.
    Bus().Fire(InventorySignals::ItemPlaced{items[1]});
    EXPECT_EQ(Board()[2], "-+-");
    // The taught item is the second one named in this merge, and that is enough. The cells come
    // back at once, without waiting for the notice, and no longer pulse.
    Bus().Fire(InventorySignals::ItemMerged{items[1], items[0], nullptr});
    EXPECT_EQ(Board(), (std::vector<std::string>{"-oo", "ooo", "ooo", "ooo"}));
    // Completion has already been requested, so this placing must not bring a second notice.
    Bus().Fire(InventorySignals::ItemPlaced{items[0]});
    Advance(1.0f + kStep);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(step.IsRunning());
}

TEST_F(GridStepsTest, TheGridStepCompletesOnPlacingTheTaughtItem) {
    auto& step = LoadWith<FtueStepGestureGrid>("Drop Barracks");
    step.dropFromParent = dock->transform();
    step.targetCells = {{2, 3}};
    step.StartStep();
    Bus().Fire(InventorySignals::ItemPlaced{items[0]});
    // Falls within the delay that the first placing began; the count must still be one.
    Bus().Fire(InventorySignals::ItemPlaced{items[0]});
    Advance(1.0f + kStep);
    EXPECT_EQ(completions, 1);
}

TEST_F(GridStepsTest, TheGridStepsBrokenSettingsAreLogged) {
    struct Case {
        std::vector<Vector2Int> targets;
        int child;
        const char* error;
        std::vector<std::string> board;
    };
    const std::vector<std::string> open{"-oo", "ooo", "ooo", "ooo"};
    // The case off the board has to stay last: it leaves all cells closed, while the other two
    // expect an open board.
    const Case cases[] = {
        {{}, 0, "FtueStepGestureGrid 'Drop' has no target cells.", open},
        {{{1, 1}}, 5, "FtueStepGestureGrid 'Drop' has no item at index 5 to drop.", open},
        // Off the board: the cells stay closed, as the step's own failure leaves them.
        {{{7, 7}}, 0, "DropTo is null", {"---", "---", "---", "---"}},
    };
    auto& step = LoadWith<FtueStepGestureGrid>("Drop");
    step.dropFromParent = dock->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        step.targetCells = c.targets;
        step.childIndexToDrop = c.child;
        // Leaves only what this start logs, so a message from an earlier case cannot satisfy the
        // check.
        log.Clear();
        step.StartStep();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        EXPECT_EQ(Board(), c.board);
        // This item would complete a step that had started properly. After a failed start it must
        // do nothing, and the count after the loop covers all three cases.
        Bus().Fire(InventorySignals::ItemPlaced{items[0]});
    }
    Advance(1.0f + kStep);
    EXPECT_EQ(completions, 0);
}

TEST_F(GridStepsTest, TheGridToGridStepOpensOnlyTheDestination) {
    auto& step = LoadWith<FtueStepGestureGridToGrid>("Move");
    step.fromCellPosition = {1, 1};
    step.toCellPosition = {2, 3};
    step.StartStep();
    // Only the destination (2, 3) accepts, the last place of the last row; the source (1, 1) is
    // closed like the others.
    EXPECT_EQ(Board(), (std::vector<std::string>{"---", "---", "---", "--+"}));
    EXPECT_TRUE(gesture->IsShowing());
    // An item placed elsewhere does not complete it.
    Bus().Fire(InventorySignals::ItemPlaced{items[0]});
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(gesture->IsShowing());

    // Lies outside the 3 x 4 board, so this start can only report the error.
    step.toCellPosition = {9, 9};
    step.StartStep();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid from/to grid cell positions."));
}

TEST_F(GridStepsTest, AnyMergeCompletesTheMergeStep) {
    auto& step = LoadWith<FtueStepGestureMerge>("Merge Barracks");
    step.dropFromParent = dock->transform();
    step.targetCells = {{1, 1}};
    step.StartStep();
    // The target (1, 1) is open but does not pulse, unlike those of the grid step, hence 'o' and
    // not '+'.
    EXPECT_EQ(Board(), (std::vector<std::string>{"---", "-o-", "---", "---"}));
    // Merges the dock's second item, not the one at index 0, and still completes the step.
    Bus().Fire(InventorySignals::ItemMerged{items[1], nullptr, nullptr});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Item merged on step Merge Barracks"));
    EXPECT_EQ(Board(), (std::vector<std::string>{"-oo", "ooo", "ooo", "ooo"}));
    Bus().Fire(InventorySignals::ItemMerged{items[0], nullptr, nullptr});
    Advance(1.0f + kStep);
    EXPECT_EQ(completions, 1);
}

TEST_F(GridStepsTest, TheGestureStepCompletesOnTheTaughtItemOrOnAnyTouch) {
    struct Case {
        bool onDragStart;
        std::vector<const char*> signals;
        int completions;
    };
    // A drag start completes the step only where the setting asks for it. In the last case it
    // does, and the update that follows must not count again.
    const Case cases[] = {
        {false, {"drag"}, 0},
        {false, {"other updated"}, 0},
        {false, {"taught updated"}, 1},
        {true, {"drag", "taught updated"}, 1},
    };
    auto& step = LoadWith<FtueStepGesture>("Drag");
    step.dropFromParent = dock->transform();
    step.dropTo = grid->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.onDragStart ? "on drag, " : "") + c.signals.front());
        // Discards the notice that CompleteStep at the end of the previous case may have added.
        completions = 0;
        step.completeOnDragStart = c.onDragStart;
        step.StartStep();
        // Each name is copied into a std::string so that == compares text; on const char* it would
        // compare addresses.
        for (const std::string signal : c.signals) {
            if (signal == "drag") Bus().Fire(InventorySignals::DragStarted{});
            if (signal == "other updated") Bus().Fire(InventorySignals::InventoryUpdated{items[1]});
            if (signal == "taught updated")
                Bus().Fire(InventorySignals::InventoryUpdated{items[0]});
        }
        Advance(1.0f + kStep);
        EXPECT_EQ(completions, c.completions);
        step.CompleteStep();  // ends a step still listening
        // Lets that completion run out before the next case starts the same step again.
        Advance(1.0f + kStep);
    }
}

}  // namespace
