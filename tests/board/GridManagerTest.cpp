/*
 * Builds small boards from letter layouts and checks what GridManager makes of them: cell
 * positions and lists, unlocking, lookups, shape fitting, bounds and reset. Each test hands a
 * layout to Load, which creates the manager, lets the callback adjust it and runs one frame, after
 * which the fixture's grid pointer leads to the generated cells. Tests that need another board
 * replace the application and set its frame step before calling Load again. Expected positions are
 * worked out by hand from the manager's place at (10, 20, 5) and a pitch of 3.
 */
#include "board/GridManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GridCell.hpp"
#include "board/ShapeSquare.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/board/GridTestSupport.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using grid_test::GridFixture;
using grid_test::Layout;
using grid_test::Shape;
using Names = std::vector<std::string>;

class GridManagerTest : public GridFixture {};

TEST_F(GridManagerTest, CellsAreGeneratedColumnMajorCentredOnTheManagerAndListedByType) {
    // W = 2, H = 3, list [E, N, N, N, N, E]: usable cells (0, 0) and (1, 2) only.
    LevelLayout layout;
    layout.gridWidth = 2;
    layout.gridHeight = 3;
    using C = CellType;
    // The index is x * 3 + y, so the last entry, 5, is cell (1, 2). The same number begins the
    // cell's name and is its CellNumber.
    layout.cellList = {C::EmptyCell, C::None, C::None, C::None, C::None, C::EmptyCell};
    int generated = 0;
    // The handler is added in the configure callback because generation happens during Load's
    // first frame; one added after Load would miss the event.
    Load(layout, [&](GridManager& g) { g.OnGridGenerated.Add([&] { ++generated; }); });
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(CellNames(grid->ActiveGridCells()), (Names{"0_GridCell_0x0", "5_GridCell_1x2"}));
    EXPECT_EQ(CellNames(grid->InActiveGridCells()),
              (Names{"1_GridCell_0x1", "2_GridCell_0x2", "3_GridCell_1x0", "4_GridCell_1x1"}));
    // Pitch 1 + 2 = 3; halfW = (3 * 2 - 2) / 2 = 2, halfH = (3 * 3 - 2) / 2 = 3.5 around (10, 20,
    // 5).
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            GridCell& cell = Cell(x, y);
            // The first cell stands at x = 10 - 2 = 8 and y = 20 + 3.5 = 23.5, and rows run
            // downwards: cell (1, 2) is at (11, 17.5, 5).
            EXPECT_EQ(cell.transform().position(),
                      Vector3(8.0f + 3.0f * x, 23.5f - 3.0f * y, 5.0f));
            // Position() is the offset from the first cell, not a world position: cell (1, 2)
            // gives (3, -6, 0).
            EXPECT_EQ(cell.Position(), Vector3(3.0f * x, -3.0f * y, 0.0f));
            EXPECT_EQ(cell.CellNumber(), x * 3 + y);
            EXPECT_EQ(cell.CellPosition(), (Vector2Int{x, y}));
            EXPECT_EQ(cell.CellCoordinate(), Vector2(float(x), float(y)));
            const bool usable = (x == 0 && y == 0) || (x == 1 && y == 2);
            EXPECT_EQ(cell.IsBlocked(), !usable);
            EXPECT_EQ(cell.sceneObject().active(), usable);
            EXPECT_TRUE(cell.transform().IsChildOf(grid->transform()));
            // The default transparency is the normal colour's alpha.
            EXPECT_EQ(cell.GetComponent<engine::SpriteRenderer>()->color, grid_test::kNormal);
        }
}

TEST_F(GridManagerTest, ASingleCellStandsHalfACellFromTheCentreInEitherPlane) {
    const LevelLayout layout = Layout({"E"});
    struct Row {
        GridDimension dimension;
        // On XY the height offset goes to y: (10 - 1, 20 + 2, 5). On XZ it goes to z and y stays
        // put: (10 - 1, 20, 5 + 2).
        Vector3 expected;
    };
    // halfW = sx / 2 and halfH = sy / 2 with the template scale (2, 4, 1).
    for (const Row& row : {Row{GridDimension::XY, {9.0f, 22.0f, 5.0f}},
                           Row{GridDimension::XZ, {9.0f, 20.0f, 7.0f}}}) {
        SCOPED_TRACE(static_cast<int>(row.dimension));
        // Resetting first ends the old application before the new one is built; a plain assignment
        // would construct the second while the first still existed. The grid pointer is stale
        // until Load sets it again.
        app.reset();
        app = std::make_unique<engine::Application>();
        // The fixture's constructor set the step on the first application only, so each
        // replacement needs it again.
        app->SetFrameStep(grid_test::kStep);
        // Builds the ordinary cell and then scales its root, leaving the shared kCell unchanged.
        // The manager gets just the address, so the template is declared outside the callback to
        // be alive when the cells are generated.
        const engine::ObjectTemplate scaled{"Scaled", [](engine::SceneObject& root) {
                                                grid_test::kCell.build(root);
                                                root.transform().SetLocalScale({2.0f, 4.0f, 1.0f});
                                            }};
        Load(layout, [&](GridManager& g) {
            g.gridDimension = row.dimension;
            g.gridCellPrefab = &scaled;
        });
        EXPECT_EQ(Cell(0, 0).transform().position(), row.expected);
    }
}

TEST_F(GridManagerTest, PrefilledAndLockedCellsAndTheirUnlocking) {
    const LevelLayout layout = Layout({"EPL", "..E"});
    Load(layout);
    GridCell& prefilled = Cell(1, 0);
    GridCell& locked = Cell(2, 0);
    // Pre-filled: hidden, inactive, not blocked, holding its square at the cell.
    EXPECT_FALSE(prefilled.sceneObject().active());
    EXPECT_FALSE(prefilled.IsBlocked());
    // An assertion, because the next checks dereference the shape.
    ASSERT_NE(prefilled.OccupyingShape(), nullptr);
    EXPECT_EQ(prefilled.OccupyingShape()->transform().position(), prefilled.transform().position());
    EXPECT_TRUE(prefilled.OccupyingShape()->transform().IsChildOf(prefilled.transform()));
    // Locked: shown, in no list, and blocked, so only a grid-cell item may go there.
    EXPECT_TRUE(locked.sceneObject().active());
    EXPECT_TRUE(locked.IsBlocked());
    EXPECT_FALSE(locked.AcceptsItem(false));
    EXPECT_TRUE(locked.AcceptsItem(true));
    EXPECT_EQ(CellNames(grid->ActiveGridCells()), (Names{"0_GridCell_0x0", "5_GridCell_2x1"}));
    // Number 4, the locked cell at (2, 0), is missing from both lists.
    EXPECT_EQ(CellNames(grid->InActiveGridCells()),
              (Names{"1_GridCell_0x1", "2_GridCell_1x0", "3_GridCell_1x1"}));

    // Unlocking two cells: they become usable; the locked cell joins the inactive list.
    Cell(0, 1).sceneObject().SetActive(false);
    // The unlocked cells appear in the active list by cell number, ahead of 5, and not appended at
    // its end.
    grid->ActivateGridCell({&Cell(0, 1), &prefilled});
    EXPECT_EQ(CellNames(grid->ActiveGridCells()),
              (Names{"0_GridCell_0x0", "1_GridCell_0x1", "2_GridCell_1x0", "5_GridCell_2x1"}));
    EXPECT_EQ(CellNames(grid->InActiveGridCells()), (Names{"3_GridCell_1x1", "4_GridCell_2x0"}));
    EXPECT_TRUE(Cell(0, 1).sceneObject().active());
    EXPECT_FALSE(Cell(0, 1).IsBlocked());
    EXPECT_TRUE(Cell(0, 1).AcceptsItem(false));
    // The flag asks about a grid-cell item. Unlocking swaps the answers: a blocked cell takes just
    // such items, a usable one takes just the others.
    EXPECT_FALSE(Cell(0, 1).AcceptsItem(true));
    // A locked cell unlocked accepts items again; the hidden inactive cells come and go.
    grid->ActivateGridCell({&locked});
    EXPECT_TRUE(locked.AcceptsItem(false));
    grid->ShowInactiveCells();
    EXPECT_TRUE(Cell(1, 1).sceneObject().active());
    // Shown inactive cells wear the preview colour; hiding them must also put the normal colour
    // back.
    EXPECT_EQ(Cell(1, 1).GetComponent<engine::SpriteRenderer>()->color, grid_test::kPreview);
    grid->HideInactiveCells();
    EXPECT_FALSE(Cell(1, 1).sceneObject().active());
    EXPECT_EQ(Cell(1, 1).GetComponent<engine::SpriteRenderer>()->color, grid_test::kNormal);
}

TEST_F(GridManagerTest, CoordinateQueriesAnswerNullOffTheGrid) {
    const LevelLayout layout = Layout({"EEE", "EEE"});
    Load(layout);
    struct Row {
        int x, y;
        bool found;
    };
    // Each miss lies one step beyond an edge. Both coordinates need their own range check: (0, 2)
    // would give the index 0 * 2 + 2 = 2, which is a valid entry but belongs to cell (1, 0).
    for (const Row& row : {Row{0, 0, true}, Row{2, 1, true}, Row{3, 0, false}, Row{0, 2, false},
                           Row{-1, 0, false}, Row{0, -1, false}}) {
        GridCell* cell = grid->GetCellAtGridPosition(row.x, row.y);
        EXPECT_EQ(cell != nullptr, row.found) << row.x << "," << row.y;
        if (cell) {
            EXPECT_EQ(cell->CellPosition(), (Vector2Int{row.x, row.y}));
        }
    }
    // Fractions are cut off, not rounded: 2.9 belongs to column 2 and 1.99 to column 1.
    EXPECT_EQ(grid->GetGridCellUsingCoordinate({2.9f, 0.5f}), &Cell(2, 0));
    EXPECT_EQ(grid->GetGridCellUsingCoordinate({1.99f, 1.99f}), &Cell(1, 1));
    EXPECT_EQ(grid->GetGridCellUsingCoordinate({3.0f, 0.0f}), nullptr);
    // 1e20 doesn't fit in an int, and C++ leaves such a conversion undefined, so the range has to
    // be tested before converting.
    EXPECT_EQ(grid->GetGridCellUsingCoordinate({1e20f, 0.0f}), nullptr);
}

TEST_F(GridManagerTest, EdgePositionsStepOutOfTheGridWithinTheBoardPlane) {
    const LevelLayout layout = Layout({"EEE", "EEE"});
    struct Row {
        // The result is the nearest edge cell's position moved one pitch outwards and lifted. For
        // (-1, 1) on XY that cell is (0, 1) at (6.5, 19, 5); 3 to the left and 0.25 towards the
        // viewer gives (3.5, 19, 4.75).
        Vector2 coordinate;
        // Rows with empty vectors expect no position: the corners, a coordinate inside the grid
        // and one two steps outside it.
        Vector3 xy;
        Vector3 xz;
    };
    // Around (10, 20, 5): cells at x = 6.5 + 3i; rows at y = 22 - 3j on XY and at z = 7 - 3j
    // on XZ, where the edge rows step along z too; lift 0.25 towards the viewer.
    const Row rows[] = {
        {{-1.0f, 1.0f}, {3.5f, 19.0f, 4.75f}, {3.5f, 20.25f, 4.0f}},
        {{1.0f, -1.0f}, {9.5f, 25.0f, 4.75f}, {9.5f, 20.25f, 10.0f}},
        {{3.0f, 0.0f}, {15.5f, 22.0f, 4.75f}, {15.5f, 20.25f, 7.0f}},
        {{2.0f, 2.0f}, {12.5f, 16.0f, 4.75f}, {12.5f, 20.25f, 1.0f}},
        // Rule 1 with neighbour (0, -1), which does not exist.
        {{-1.0f, -1.0f}, {}, {}},
        {{3.0f, 2.0f}, {}, {}},
        {{1.0f, 1.0f}, {}, {}},
        {{-2.0f, 0.0f}, {}, {}},
    };
    for (const GridDimension dimension : {GridDimension::XY, GridDimension::XZ}) {
        app.reset();
        app = std::make_unique<engine::Application>();
        app->SetFrameStep(grid_test::kStep);
        Load(layout, [&](GridManager& g) { g.gridDimension = dimension; });
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(row.coordinate.x) + "," + std::to_string(row.coordinate.y));
            const Vector3 expected = dimension == GridDimension::XY ? row.xy : row.xz;
            const Vector3 got = grid->GetPlacementPositionByCoordinate(row.coordinate);
            EXPECT_NEAR(got.x, expected.x, 1e-4f);
            EXPECT_NEAR(got.y, expected.y, 1e-4f);
            EXPECT_NEAR(got.z, expected.z, 1e-4f);
        }
    }
}

TEST_F(GridManagerTest, ShapesFitOnBlockedCellsOrOnFreeUsableCells) {
    // Row 0: E . . E ; row 1: E . L E ; row 2: E E E E
    const LevelLayout layout = Layout({"E..E", "E.LE", "EEEE"});
    Load(layout);
    // A value that no search here returns, so a miss that writes (0, 0) can be told from one that
    // leaves the argument alone.
    Vector2Int start{7, 7};
    struct Row {
        std::vector<std::string> shape;
        bool blockedFits;
        // The blocked cells form a square from (1, 0) to (2, 1). Shapes up to two by two therefore
        // start at its top left corner, while three in a row find no room.
        Vector2Int blockedStart;
    };
    const Row rows[] = {
        {{"X"}, true, {1, 0}},
        {{"XX"}, true, {1, 0}},
        {{"X", "X"}, true, {1, 0}},
        {{"XX", ".X"}, true, {1, 0}},  // (1,0) (2,0) (2,1): the locked cell counts as blocked
        {{"XX", "XX"}, true, {1, 0}},
        {{"XXX"}, false, {0, 0}},
        {{"XXXXX"}, false, {0, 0}},  // wider than the grid: no position at all
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.shape));
        const ShapeData shape = Shape(row.shape);
        start = {7, 7};
        EXPECT_EQ(grid->TryGetShapeStartPositionOnBlocked(&shape, start), row.blockedFits);
        EXPECT_EQ(start, row.blockedStart);
    }
    EXPECT_FALSE(grid->TryGetShapeStartPositionOnBlocked(nullptr, start));
    EXPECT_EQ(start, (Vector2Int{0, 0}));

    // The plain test: outside, blocked or occupied cells refuse.
    const ShapeData bar = Shape({"XX"});
    // The bar covers the given cell and the one to its right, here (0, 2) and (1, 2).
    EXPECT_TRUE(grid->CanPlaceShapeAtPosition(&bar, 0, 2));
    EXPECT_TRUE(grid->CanPlaceShapeAtPosition(&bar, 2, 2));
    EXPECT_FALSE(grid->CanPlaceShapeAtPosition(&bar, 3, 2));  // off the right edge
    EXPECT_FALSE(grid->CanPlaceShapeAtPosition(&bar, 0, 0));  // (1, 0) is blocked
    EXPECT_FALSE(grid->CanPlaceShapeAtPosition(&bar, 2, 1));  // locked
    EXPECT_FALSE(grid->CanPlaceShapeAtPosition(nullptr, 0, 2));
    // The square merely serves as an occupant. It sits on the object of cell (0, 0), but the cell
    // that refuses is (1, 2), where it is registered.
    ShapeSquare& square = Cell(0, 0).sceneObject().AddComponent<ShapeSquare>();
    Cell(1, 2).SetOccupyingShape(&square);
    EXPECT_FALSE(grid->CanPlaceShapeAtPosition(&bar, 0, 2));

    // The general scan logs each cell it checks and the miss.
    const ShapeData column = Shape({"X", "X", "X"});
    // Drops the lines logged so far, so the comparison sees this scan alone.
    log.Clear();
    EXPECT_TRUE(grid->TryGetShapeStartPosition(&column, start));
    EXPECT_EQ(start, (Vector2Int{0, 0}));
    // One line is logged per start cell tried, not per square covered: the column covers three
    // cells but fits at the first start.
    EXPECT_EQ(log.Lines(engine::LogLevel::Info), (Names{"checking gridcell: 0_GridCell_0x0"}));
    const ShapeData big = Shape({"XXX", "XXX"});
    log.Clear();
    start = {7, 7};
    EXPECT_FALSE(grid->TryGetShapeStartPosition(&big, start));
    EXPECT_EQ(start, (Vector2Int{0, 0}));
    // A three by two shape on a four by three grid has 2 * 2 = 4 starts that keep it inside, and
    // just those are tried, column by column: numbers 0, 1, 3 and 4.
    EXPECT_EQ(log.Lines(engine::LogLevel::Info),
              (Names{"checking gridcell: 0_GridCell_0x0", "checking gridcell: 1_GridCell_0x1",
                     "checking gridcell: 3_GridCell_1x0", "checking gridcell: 4_GridCell_1x1",
                     "no valid position is found"}));
}

TEST_F(GridManagerTest, BoundsEncloseTheCountedCellCentres) {
    const LevelLayout layout = Layout({"E.", ".E"});
    Load(layout);
    // Cells at x = 8 + 3i, y = 22 - 3j.
    const engine::Bounds usable = grid->GetGridBounds(false);
    // The box runs through the centres of (0, 0) at (8, 22, 5) and (1, 1) at (11, 19, 5); the
    // cells' own width adds nothing.
    EXPECT_EQ(usable.Min(), Vector3(8.0f, 19.0f, 5.0f));
    EXPECT_EQ(usable.Max(), Vector3(11.0f, 22.0f, 5.0f));
    EXPECT_EQ(grid->GetGridBounds(true).Size(), Vector3(3.0f, 3.0f, 0.0f));

    app.reset();
    app = std::make_unique<engine::Application>();
    app->SetFrameStep(grid_test::kStep);
    const LevelLayout blocked = Layout({"..", ".L"});
    Load(blocked);
    const engine::Bounds none = grid->GetGridBounds(false);
    // With no usable cell the result is an empty box at the world origin, not at the grid's
    // position.
    EXPECT_EQ(none.center, Vector3::zero());
    EXPECT_EQ(none.extents, Vector3::zero());
    EXPECT_EQ(grid->GetGridBounds(true).Size(), Vector3(3.0f, 3.0f, 0.0f));
}

// The bounds are kept between asks; each thing they are made of must make them measured again.
TEST_F(GridManagerTest, BoundsFollowEveryChangeOfTheCellsAndWhatHoldsThem) {
    const LevelLayout layout = Layout({"E.", ".E"});
    Load(layout);
    const auto usable = [this] { return grid->GetGridBounds(false); };
    // The first ask also fills the kept value, so the changes below meet bounds that are already
    // measured.
    ASSERT_EQ(usable().Max(), Vector3(11.0f, 22.0f, 5.0f));
    engine::Transform& gridTransform = grid->transform();
    // This cell, at (11, 19, 5), sets the greatest x and the least y, so what happens to it shows
    // in the box.
    GridCell& corner = *grid->GetCellAtGridPosition(1, 1);

    // A cell scaled and turned stays where it is; then moved.
    corner.transform().SetLocalScale({3.0f, 3.0f, 3.0f});
    corner.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    EXPECT_EQ(usable().Max(), Vector3(11.0f, 22.0f, 5.0f));
    corner.transform().SetLocalPosition(corner.transform().localPosition() + Vector3(1, 0, 0));
    EXPECT_EQ(usable().Max(), Vector3(12.0f, 22.0f, 5.0f));
    // A cell blocked, and unblocked again.
    corner.SetIsBlocked(true);
    // Cell (0, 0) is the one usable cell left, and a single centre has no size.
    EXPECT_EQ(usable().Size(), Vector3::zero());
    EXPECT_EQ(grid->GetGridBounds(true).Max(), Vector3(12.0f, 22.0f, 5.0f));
    corner.SetIsBlocked(false);
    EXPECT_EQ(usable().Max(), Vector3(12.0f, 22.0f, 5.0f));
    // The grid moved, turned, scaled.
    gridTransform.SetLocalPosition(gridTransform.localPosition() + Vector3(0, 0, 2));
    EXPECT_EQ(usable().Max(), Vector3(12.0f, 22.0f, 7.0f));
    gridTransform.SetLocalScale({2.0f, 1.0f, 1.0f});
    // The centres lie 2 to either side of the grid's x after the corner's move, a span of 4 that
    // the scale doubles.
    EXPECT_EQ(usable().Size().x, 8.0f);
    gridTransform.SetLocalScale(Vector3::one());
    gridTransform.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    // The half turn swaps the x offsets -2 and 2, so the least x is 10 - 2 = 8. Rotation brings
    // rounding, hence the tolerance.
    EXPECT_NEAR(usable().Min().x, 8.0f, 1e-4f);

    // A parent above the grid moved; then the grid left it.
    gridTransform.SetLocalRotation(engine::Quaternion::Identity());
    engine::SceneObject& holder = app->scenes().activeScene()->CreateObject("Holder");
    gridTransform.SetParent(&holder.transform(), false);
    // The holder stands at the origin, so joining it moves nothing and this box can be compared
    // with after the grid leaves.
    const Vector3 held = usable().Max();
    holder.transform().SetLocalPosition({0.0f, 100.0f, 0.0f});
    EXPECT_EQ(usable().Max(), held + Vector3(0.0f, 100.0f, 0.0f));
    // Passing false keeps the local position, so the grid drops back by the holder's 100 instead
    // of staying where it was.
    gridTransform.SetParent(nullptr, false);
    EXPECT_EQ(usable().Max(), held);

    // A cell under another parent is followed too, though it no longer shares the grid's.
    corner.transform().SetParent(&holder.transform(), true);
    EXPECT_EQ(usable().Max(), held);
    // The corner kept its world place at y = 19 under a holder at 100, so its local y is -81; with
    // the holder at 200 it stands at 119, above the other cell's 22.
    holder.transform().SetLocalPosition({0.0f, 200.0f, 0.0f});
    EXPECT_EQ(usable().Max(), Vector3(12.0f, 119.0f, 7.0f));
    // A second move, made after the bounds were measured again, checks that the cell is still
    // followed.
    holder.transform().SetLocalPosition({0.0f, 300.0f, 0.0f});
    EXPECT_EQ(usable().Max(), Vector3(12.0f, 219.0f, 7.0f));

    // A destroyed cell no longer counts.
    engine::Destroy(&corner.sceneObject());
    // Destruction is deferred, so a frame has to run before the cell is gone.
    app->Step(grid_test::kStep);
    EXPECT_EQ(usable().Size(), Vector3::zero());
}

TEST_F(GridManagerTest, ResettingWithoutAGridOrWithAZeroDimensionOnlyWarns) {
    const LevelLayout empty = Layout({});
    // Without a layout nothing is generated.
    Load(empty, [](GridManager& g) { g.levelLayout = nullptr; });
    log.Clear();
    grid->ResetAllData();
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning), (Names{"Grid Cell list is null"}));

    app.reset();
    app = std::make_unique<engine::Application>();
    app->SetFrameStep(grid_test::kStep);
    // Here a layout exists but is zero by zero, which leads to a different warning from having no
    // layout.
    Load(empty);
    log.Clear();
    grid->ResetAllData();
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning), (Names{"Dimension zero"}));

    app.reset();
    app = std::make_unique<engine::Application>();
    app->SetFrameStep(grid_test::kStep);
    const LevelLayout small = Layout({"EE"});
    Load(small);
    // Taken before the reset, since afterwards the grid can no longer look the cell up.
    engine::SceneObject* first = &Cell(0, 0).sceneObject();
    grid->ResetAllData();
    EXPECT_EQ(grid->GetCellAtGridPosition(0, 0), nullptr);
    EXPECT_TRUE(grid->ActiveGridCells().empty());
    // No frame has run since the reset, so the object still exists and can be asked; the grid has
    // already forgotten it.
    EXPECT_TRUE(first->IsPendingDestroy());
}

}  // namespace
