#include <gtest/gtest.h>

#include <vector>

#include "app/BoardPlanner.hpp"

namespace {

using board_plan::Bit;
using board_plan::Board;
using board_plan::Cell;
using board_plan::Dir;
using board_plan::Kind;
using board_plan::Move;
using board_plan::Offer;
using board_plan::Piece;

Piece Make(Kind kind, Cell at, std::uint8_t ports = 0, bool movable = false) {
    Piece piece;
    piece.kind = kind;
    piece.at = at;
    piece.ports = ports;
    piece.movable = movable;
    return piece;
}

// The level's lantern, off the grid's left edge, casting along its row.
Piece Lantern(int row) {
    return Make(Kind::Source, {-1, row}, Bit(Dir::PosX));
}

// The first mirror: takes a ray coming along a row (through its -x port) and turns it to -y.
Piece Mirror(Cell at, bool movable = false) {
    return Make(Kind::Mirror, at, Bit(Dir::NegX) | Bit(Dir::NegY), movable);
}

// Six by six, three lanes of two columns each; `warned` is the lane the next wave comes down.
Board SixBySix(int warned = -1) {
    Board board;
    board.Reset(6, 6);
    std::vector<float> weights{1.0f, 1.0f, 1.0f};
    if (warned >= 0) weights[static_cast<std::size_t>(warned)] = 2.5f;
    board.SetLanes({0, 0, 1, 1, 2, 2}, weights);
    return board;
}

TEST(BoardPlannerTest, RaysEndOnTheFirstPieceAndMirrorsTurnThemThroughTheFacingPortOnly) {
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        // Lit or not, by piece index.
        std::vector<bool> lit;
    };
    const std::vector<Case> cases = {
        {"only the first piece in the row",
         {Lantern(2), Make(Kind::Spawner, {1, 2}), Make(Kind::Spawner, {4, 2})},
         {false, true, false}},
        {"a mirror turns the row's ray down its column",
         {Lantern(2), Mirror({3, 2}), Make(Kind::Spawner, {3, 0}), Make(Kind::Spawner, {3, 5})},
         {false, true, true, false}},
        {"a mirror met from the wrong side stops the ray and turns none",
         {Lantern(2), Make(Kind::Mirror, {3, 2}, Bit(Dir::PosX) | Bit(Dir::NegY)),
          Make(Kind::Spawner, {3, 0}), Make(Kind::Spawner, {5, 2})},
         {false, false, false, false}},
        {"a mirror takes one ray: the second lantern's ray ends on it",
         {Lantern(2), Make(Kind::Source, {3, -1}, Bit(Dir::PosY)),
          Make(Kind::Mirror, {3, 2}, Bit(Dir::NegX) | Bit(Dir::NegY) | Bit(Dir::PosY)),
          Make(Kind::Spawner, {3, 4})},
         {false, false, true, true}},
        {"locked cells let light through", {Lantern(0), Make(Kind::Tower, {5, 0})}, {false, true}},
    };
    for (const Case& c : cases) {
        Board board = SixBySix();
        board.Block({2, 0});
        for (const Piece& piece : c.pieces) ASSERT_GE(board.Add(piece), 0) << c.what;
        const std::vector<float>& lit = board.Cast();
        ASSERT_EQ(lit.size(), c.lit.size()) << c.what;
        for (std::size_t i = 0; i < lit.size(); ++i)
            EXPECT_EQ(lit[i] > 0.0f, c.lit[i]) << c.what << ", piece " << i;
    }
}

TEST(BoardPlannerTest, AWellspringReachesOnlyItsNeighbours) {
    Board board = SixBySix();
    Piece well = Make(Kind::Source, {2, 2},
                      Bit(Dir::PosX) | Bit(Dir::NegX) | Bit(Dir::PosY) | Bit(Dir::NegY));
    well.shortRange = true;
    well.power = 0.5f;
    board.Add(well);
    board.Add(Make(Kind::Mint, {3, 2}));
    board.Add(Make(Kind::Mint, {2, 4}));
    const std::vector<float>& lit = board.Cast();
    EXPECT_FLOAT_EQ(lit[1], 0.5f);
    EXPECT_FLOAT_EQ(lit[2], 0.0f);
}

TEST(BoardPlannerTest, ASpawnerIsBoughtIntoALitCellUnderTheWarnedLane) {
    Board board = SixBySix(/*warned=*/2);
    board.Add(Lantern(3));
    const std::vector<Offer> offers = {{Make(Kind::Mint, {}), 10}, {Make(Kind::Spawner, {}), 10}};
    const Move move = board.Best(offers, 20);
    ASSERT_EQ(move.type, Move::Type::Buy);
    EXPECT_EQ(move.index, 1);
    EXPECT_EQ(move.to.y, 3);
    EXPECT_GE(move.to.x, 4);
    // Too dear: the mint it can pay for instead.
    const std::vector<Offer> dear = {{Make(Kind::Mint, {}), 10}, {Make(Kind::Spawner, {}), 30}};
    const Move cheaper = board.Best(dear, 20);
    ASSERT_EQ(cheaper.type, Move::Type::Buy);
    EXPECT_EQ(cheaper.index, 0);
    EXPECT_EQ(cheaper.to.y, 3);
}

TEST(BoardPlannerTest, AMirrorIsPlacedToBringTheRayToAnUnlitSpawner) {
    Board board = SixBySix();
    board.Add(Lantern(2));
    board.Add(Make(Kind::Spawner, {4, 0}));
    const Move move = board.Best({{Mirror({}), 6}}, 10);
    ASSERT_EQ(move.type, Move::Type::Buy);
    EXPECT_EQ(move.to, (Cell{4, 2}));
    // With the ray already used by a spawner in front, the mirror has nothing to turn.
    Board blocked = SixBySix();
    blocked.Add(Lantern(2));
    blocked.Add(Make(Kind::Spawner, {0, 2}));
    blocked.Add(Make(Kind::Spawner, {4, 0}));
    EXPECT_EQ(blocked.Best({{Mirror({}), 6}}, 10).type, Move::Type::None);
}

TEST(BoardPlannerTest, AnUnlitPieceIsMovedIntoALitCellAndFixedPiecesStay) {
    for (const bool movable : {true, false}) {
        Board board = SixBySix();
        board.Add(Lantern(1));
        Piece pit = Make(Kind::Spawner, {2, 4}, 0, movable);
        pit.squares = 2;
        pit.shape[1] = {1, 0};
        const int index = board.Add(pit);
        const Move move = board.Best({}, 0);
        if (!movable) {
            EXPECT_EQ(move.type, Move::Type::None);
            continue;
        }
        ASSERT_EQ(move.type, Move::Type::Relocate);
        EXPECT_EQ(move.index, index);
        EXPECT_EQ(move.to.y, 1);
    }
}

TEST(BoardPlannerTest, TwoSquarePiecesNeedBothCellsFree) {
    Board board = SixBySix();
    // Row 2 has room for a pair only at its right end.
    for (int x = 0; x < 4; ++x) board.Block({x, 2});
    board.Block({5, 2});
    board.Add(Lantern(2));
    Piece ward = Make(Kind::Ward, {});
    ward.squares = 2;
    ward.shape[1] = {1, 0};
    EXPECT_EQ(board.Best({{ward, 12}}, 12).type, Move::Type::None);
    Piece mint = Make(Kind::Mint, {});
    const Move move = board.Best({{mint, 10}}, 12);
    ASSERT_EQ(move.type, Move::Type::Buy);
    EXPECT_EQ(move.to, (Cell{4, 2}));
}

// A purse pays unlit, so it goes where it takes no ray from a lit piece.
TEST(BoardPlannerTest, APurseIsBoughtOutOfTheWayOfTheLight) {
    Board board = SixBySix();
    board.Add(Lantern(2));
    board.Add(Make(Kind::Spawner, {4, 2}));
    const Move move = board.Best({{Make(Kind::Purse, {}), 12}}, 12);
    ASSERT_EQ(move.type, Move::Type::Buy);
    EXPECT_FALSE(move.to.y == 2 && move.to.x < 4) << move.to.x << "," << move.to.y;
    EXPECT_EQ(board.Best({{Make(Kind::Purse, {}), 12}}, 11).type, Move::Type::None);
}

// A mirror of the second level splits the row's ray up and down its column.
TEST(BoardPlannerTest, ASplittingMirrorGoesWhereItLightsTwoPieces) {
    Board board = SixBySix();
    board.Add(Lantern(2));
    board.Add(Make(Kind::Spawner, {3, 0}));
    board.Add(Make(Kind::Spawner, {3, 5}));
    const Piece splitter = Make(Kind::Mirror, {}, Bit(Dir::NegX) | Bit(Dir::NegY) | Bit(Dir::PosY));
    const Move move = board.Best({{splitter, 12}}, 12);
    ASSERT_EQ(move.type, Move::Type::Buy);
    EXPECT_EQ(move.to, (Cell{3, 2}));
    // Worth more than one lit spawner: both are.
    EXPECT_GT(move.gain, board.worth[static_cast<std::size_t>(Kind::Spawner)] + 1.0f);
}

// A lane that has its defender counts less than a warned one that has none.
TEST(BoardPlannerTest, TheNextSpawnerGoesToAWarnedLaneThatHasNoneYet) {
    Board board;
    board.Reset(6, 6);
    board.SetLanes({0, 0, 1, 1, 2, 2}, {1.0f, 2.5f, 2.5f});
    board.Add(Lantern(1));
    board.Add(Lantern(4));
    board.Add(Make(Kind::Spawner, {4, 1}));
    const Move move = board.Best({{Make(Kind::Spawner, {}), 10}}, 10);
    ASSERT_EQ(move.type, Move::Type::Buy);
    EXPECT_EQ(move.to.y, 4);
    EXPECT_TRUE(move.to.x == 2 || move.to.x == 3) << move.to.x;
}

}  // namespace
