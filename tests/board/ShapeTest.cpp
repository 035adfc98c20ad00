/*
 * Checks how a shape turns a grid of true and false entries into squares, and how a square finds
 * the board cell under it. The static helpers run on bare data, while the building tests load a
 * board, add an item and read back its squares. Two data-only tests cover the shape board and the
 * level drawing that is copied to and from a flat list. The last fixture casts boxes at two cells
 * with a foreign collider in the way.
 */
#include "board/Shape.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ShapeData.hpp"
#include "board/ShapeSquare.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/board/GridTestSupport.hpp"

namespace {

using engine::Vector3;
using grid_test::GridFixture;
using Names = std::vector<std::string>;

// A square with two looks; the first look's box is 0.4 wide, so with the spacing of 0.1 the
// squares stand 0.5 apart.
const engine::ObjectTemplate kSquare{
    "Square", [](engine::SceneObject& root) {
        // The square component sits on the root and the looks are its children, so a look's index
        // is its child index: 0 for LookA, 1 for LookB.
        root.AddComponent<ShapeSquare>();
        for (const char* look : {"LookA", "LookB"}) {
            auto& child = root.CreateChild(look);
            // The second vector holds half sizes: 0.2 each way gives the 0.4 box, and 0.4 + 0.1
            // gives the 0.5 pitch the expected positions are built on.
            child.AddComponent<engine::MeshRenderer>().meshBounds = {Vector3::zero(),
                                                                     {0.2f, 0.2f, 0.2f}};
            child.CreateChild("Square sprite").AddComponent<engine::SpriteRenderer>();
        }
    }};

class ShapeTest : public GridFixture {
protected:
    ::Shape& Item(const std::string& name = "Item") {
        engine::SceneObject& object = app->scenes().activeScene()->CreateObject(name);
        // Were this scale to leak into the measured box, the pitch would be 3 * 0.4 + 0.1 = 1.3
        // and not 0.5.
        object.transform().SetLocalScale({3.0f, 3.0f, 3.0f});  // the item's scale is left out
        auto& shape = object.AddComponent<::Shape>();
        shape.squarePrefab = &kSquare;
        return shape;
    }
    static std::vector<Vector3> Positions(const ::Shape& shape) {
        std::vector<Vector3> positions;
        for (const auto& square : shape.ActiveShapeSquares())
            positions.push_back(square->transform().localPosition());
        return positions;
    }
    const LevelLayout layout = grid_test::Layout({"E"});
};

// Columns count from the left and rows from the bottom: x = (c - (columns - 1) / 2) * 0.5 and y =
// (rows - 1 - r - (rows - 1) / 2) * 0.5, with whole-number division. For two rows, row 0 gives (1
// - 0) * 0.5 = 0.5 and row 1 gives 0, so even sizes sit half a pitch off centre.
TEST_F(ShapeTest, SquarePositionsCentreTheShapeByIntegerHalves) {
    const Vector3 size{0.5f, 0.5f, 0.2f};
    struct Row {
        std::vector<std::string> shape;
        std::vector<Vector3> expected;
    };
    const Row rows[] = {
        // 1 x 3: -pitch, 0, +pitch.
        {{"XXX"}, {{-0.5f, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}}},
        // Two columns: m = (2 - 1) / 2 = 0, so 0 and +pitch; two rows likewise 0 and +pitch.
        {{"XX", "XX"}, {{0, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, 0}, {0.5f, 0, 0}}},
        // Three rows: row 0 on top.
        {{"X", "X", "X"}, {{0, 0.5f, 0}, {0, 0, 0}, {0, -0.5f, 0}}},
        {{".X.", "XXX"}, {{0, 0.5f, 0}, {-0.5f, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.shape));
        const ShapeData data = grid_test::Shape(row.shape);
        std::vector<Vector3> xy, xz;
        for (int r = 0; r < data.rows; ++r)
            for (int c = 0; c < data.columns; ++c)
                if (data.At(r, c)) {
                    xy.push_back(::Shape::GetCubeLocalPosition(data, r, c, size, false));
                    xz.push_back(::Shape::GetCubeLocalPosition(data, r, c, size, true));
                }
        EXPECT_EQ(xy, row.expected);
        std::vector<Vector3> expectedXz;
        // The flat variant keeps x and moves the height into z, so {-0.5, 0.5, 0} would become
        // {-0.5, 0, 0.5}.
        for (const Vector3& p : row.expected) expectedXz.push_back({p.x, 0.0f, p.y});
        EXPECT_EQ(xz, expectedXz);
        EXPECT_EQ(::Shape::GetNumberOfCubes(&data), static_cast<int>(row.expected.size()));
    }
    EXPECT_EQ(::Shape::GetNumberOfCubes(nullptr), 0);
}

// Entries are visited row by row, and the empty cell at (1, 0) takes no number, so the square of
// (1, 1) becomes ShapeSquare_2.
TEST_F(ShapeTest, CreateShapeBuildsOneSquarePerTrueEntryOnceShowingTheChosenLook) {
    Load(layout);
    const ShapeData data = grid_test::Shape({"XX", ".X"});
    ::Shape& shape = Item();
    shape.CreateShape(&data, 1);
    ASSERT_EQ(shape.ActiveShapeSquares().size(), 3u);
    EXPECT_EQ(Positions(shape),
              (std::vector<Vector3>{{0, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 0, 0}}));
    Names names;
    for (const auto& square : shape.ActiveShapeSquares()) {
        names.push_back(square->sceneObject().name());
        EXPECT_TRUE(square->sceneObject().active());
        EXPECT_TRUE(square->transform().IsChildOf(shape.transform()));
        EXPECT_FALSE(square->transform().GetChild(0)->sceneObject().active());
        EXPECT_TRUE(square->transform().GetChild(1)->sceneObject().active());
        EXPECT_EQ(square->DraggableItem(), nullptr);
    }
    EXPECT_EQ(names, (Names{"ShapeSquare_0", "ShapeSquare_1", "ShapeSquare_2"}));

    // A built shape stays as it is.
    const ShapeData other = grid_test::Shape({"X"});
    shape.CreateShape(&other, 0);
    EXPECT_EQ(shape.ActiveShapeSquares().size(), 3u);
    EXPECT_EQ(shape.transform().childCount(), 3);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Child index"));
}

// Index 2 is one past the two looks. The bad index costs an error line and nothing else: the
// square is still built, stays listed and leaves both looks switched on.
TEST_F(ShapeTest, AMissingLookIsLoggedAndTheSquareKeepsItsLooks) {
    Load(layout);
    const ShapeData data = grid_test::Shape({"X"});
    ::Shape& shape = Item();
    shape.doColor = true;
    shape.color = engine::Color::red();
    log.Clear();
    shape.CreateShape(&data, 2);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              (Names{"Child index is out of range for newShapeSquare."}));
    ASSERT_EQ(shape.ActiveShapeSquares().size(), 1u);
    const engine::Transform& square = shape.ActiveShapeSquares()[0]->transform();
    EXPECT_TRUE(square.GetChild(0)->sceneObject().active());
    EXPECT_TRUE(square.GetChild(1)->sceneObject().active());
    // Tinted: the sprites whose object is named with "Square".
    std::vector<engine::SpriteRenderer*> sprites;
    shape.GetComponentsInChildren(sprites, true);
    ASSERT_EQ(sprites.size(), 2u);
    for (const auto* sprite : sprites) EXPECT_EQ(sprite->color, engine::Color::red());
}

TEST_F(ShapeTest, PrintingAShapeLogsItsRows) {
    const ShapeData data = grid_test::Shape({"X.", "XX"});
    ::Shape::PrintShapeToConsole(&data);
    EXPECT_EQ(log.Lines(engine::LogLevel::Info),
              (Names{"Design Shape started", "[X][ ]", "[X][X]", "Design Shape ends"}));
}

TEST(ShapeDataTest, BoardsAreMadeAndClearedInPlace) {
    ShapeData data;
    data.rows = 2;
    data.columns = 3;
    data.CreateNewBoard();
    ASSERT_EQ(data.board.size(), 2u);
    EXPECT_EQ(data.board[1].column, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(data.board[1]._size, 3);
    data.board[1].column[2] = true;
    EXPECT_TRUE(data.At(1, 2));
    // Row 2 and column -1 lie outside the 2 x 3 board and read as false instead of failing.
    EXPECT_FALSE(data.At(2, 0));
    EXPECT_FALSE(data.At(0, -1));
    data.Clear();
    EXPECT_FALSE(data.At(1, 2));
    EXPECT_EQ(ShapeData::Row(-2)._size, 0);
}

// Entry i of the list belongs to drawing[i / gridHeight][i % gridHeight]: with height 2, entry 2
// (Prefilled) lands in [1][0]. The missing fourth entry is read as None.
TEST(LevelLayoutTest, TheDrawingAndTheListMirrorEachOtherColumnMajor) {
    LevelLayout layout;
    layout.gridWidth = 2;
    layout.gridHeight = 2;
    using C = CellType;
    layout.cellList = {C::EmptyCell, C::Locked, C::Prefilled};  // one short
    layout.CreateData();
    EXPECT_EQ(layout.CustomCellDrawing,
              (std::vector<std::vector<C>>{{C::EmptyCell, C::Locked}, {C::Prefilled, C::None}}));
    // [1][1] is entry 1 * 2 + 1 = 3, so saving also brings the list back to its full four entries.
    layout.CustomCellDrawing[1][1] = C::EmptyCell;
    layout.SaveData();
    EXPECT_EQ(layout.cellList,
              (std::vector<C>{C::EmptyCell, C::Locked, C::Prefilled, C::EmptyCell}));
}

}  // namespace

namespace {

// Two flat cells side by side and, made before them, a plain collider over the first one.
class BoxOverlapTest : public GridFixture {
protected:
    // The plain collider is created while the scene is being built, ahead of the cells, and moved
    // onto the first cell after Load, when that cell's position can be read. The square comes last
    // and gets one step before a test casts from it.
    void SetUp() override {
        Load(
            layout, [](GridManager& g) { g.gridDimension = GridDimension::XZ; },
            [this](engine::Scene& scene) {
                engine::SceneObject& plain = scene.CreateObject("Plain");
                plain.AddComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
                blocker = &plain;
            });
        blocker->transform().SetPosition(Cell(0, 0).transform().position());
        square = &app->scenes().activeScene()->CreateObject("Square").AddComponent<ShapeSquare>();
        app->Step(grid_test::kStep);
    }
    GridCell* CastAt(Vector3 position, Vector3 boxSize) {
        square->transform().SetPosition(position);
        return square->CastBoxOverlap(boxSize);
    }

    const LevelLayout layout = grid_test::Layout({"EE"});
    engine::SceneObject* blocker = nullptr;
    ShapeSquare* square = nullptr;
};

// The boxes spread over x and z, as the board lies in XZ; a hit is returned as the very cell
// object, a miss as null.
TEST_F(BoxOverlapTest, FindsTheFirstCellTheBoxTouchesAndNoneOutsideTheCells) {
    const Vector3 first = Cell(0, 0).transform().position();
    const Vector3 second = Cell(1, 0).transform().position();
    const Vector3 between = (first + second) * 0.5f;
    const float apart = (second - first).Magnitude();
    // A box of apart + 0.2 around the midpoint reaches 0.1 past both cell centres, so it touches
    // both; narrowing it to apart - 1.2 pulls each end back to 0.6 from a centre.
    ASSERT_GT(apart, 1.0f);
    // Far above or below still counts: the box reaches 100 up and down.
    EXPECT_EQ(CastAt(second + Vector3{0.0f, 60.0f, 0.0f}, {0.2f, 0.0f, 0.2f}), &Cell(1, 0));
    // The plain collider over the first cell is older than the cell and is passed over.
    EXPECT_EQ(CastAt(first, {0.2f, 0.0f, 0.2f}), &Cell(0, 0));
    // Wide enough for both cells: the first made.
    EXPECT_EQ(CastAt(between, {apart + 0.2f, 0.0f, 0.2f}), &Cell(0, 0));
    // Between the cells, narrower than the gap; and beyond the board.
    EXPECT_EQ(CastAt(between, {apart - 1.2f, 0.0f, 0.2f}), nullptr);
    EXPECT_EQ(CastAt(second + Vector3{0.0f, 0.0f, 3.0f}, {0.2f, 0.0f, 0.2f}), nullptr);
}

}  // namespace
