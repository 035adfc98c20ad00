#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The autoplayer's picture of the board, in grid steps: which cell holds which piece, where the
// light comes from, and what each piece does with a ray that reaches it. It casts the rays the
// way the board does (a ray ends on the first piece in its way; a mirror takes one ray, through
// the port facing where it comes from, and sends it out of all its other ports) and weighs the
// moves a player can make: buying an offer onto free cells, or moving a placed piece. Plain data
// only, so a decision costs a few microseconds and allocates nothing once warm.
namespace board_plan {

// Grid directions: +x, -x, +y, -y.
enum class Dir : std::uint8_t { PosX = 0, NegX = 1, PosY = 2, NegY = 3 };
constexpr std::uint8_t Bit(Dir d) {
    return static_cast<std::uint8_t>(1u << static_cast<int>(d));
}
Dir Opposite(Dir d);

enum class Kind : std::uint8_t {
    // Casts along its ports whatever reaches it (a lantern, a wellspring).
    Source,
    Mirror,
    // Lane spawners: their units join the lane nearest the piece.
    Spawner,
    Tower,
    Mint,
    Ward,
    // Worn down by light; its cell is free once it breaks.
    Wall,
    // Takes a ray and does nothing with it (a conduit).
    Inert,
    // Pays at every wave's end, lit or not; a ray ends on it.
    Purse,
};

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

struct Piece {
    Kind kind = Kind::Inert;
    // Ports of a source or a mirror.
    std::uint8_t ports = 0;
    // What a source casts; a mirror casts this too (times what it takes when `multiplies`).
    float power = 1.0f;
    bool multiplies = false;
    // A wellspring's rays reach the next cell only.
    bool shortRange = false;
    // The squares relative to the first one.
    std::array<Cell, 2> shape{};
    int squares = 1;
    // Where its first square stands; off the grid for the level's fixed sources.
    Cell at;
    bool movable = false;
};

// A piece the player could buy.
struct Offer {
    Piece piece;
    int price = 0;
};

struct Move {
    enum class Type : std::uint8_t { None, Buy, Relocate };
    Type type = Type::None;
    // The offer's index for a buy, the piece's for a move.
    int index = -1;
    // Where the first square goes.
    Cell to;
    float gain = 0.0f;
};

class Board {
public:
    void Reset(int width, int height);
    // A cell that takes no piece now (locked, hidden, prefilled).
    void Block(Cell cell);
    // Returns the piece's index, or -1 when a square of it is off the grid's free cells (the
    // level's fixed sources may stand off the grid: a piece of one square outside it is kept).
    int Add(const Piece& piece);

    // How much each lane is worth defending (index = lane); lane of each column.
    void SetLanes(const std::vector<int>& laneOfColumn, const std::vector<float>& laneWeight);
    // Worth of each kind when lit (spawners, towers: times their lane's weight); a purse's
    // whatever the light.
    std::array<float, 9> worth{0.0f, 0.0f, 3.0f, 2.0f, 1.2f, 1.0f, 0.3f, 0.0f, 0.9f};

    float idleRayWorth = 0.2f;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<Piece>& pieces() const { return _pieces; }
    // The piece on a cell, -1 for a free cell, -2 for one that takes nothing.
    int At(Cell cell) const;
    bool FreeFor(const Piece& piece, Cell at, int ignore = -1) const;

    // Ray power reaching each piece.
    const std::vector<float>& Cast();
    float Score();

    // The best of: buying one of the offers (coins permitting) onto free cells, or moving one
    // of the movable pieces; None when nothing gains `minGain`.
    Move Best(const std::vector<Offer>& offers, int coins, float minGain = 0.05f);

private:
    bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < _width && c.y < _height; }
    void Trace(Cell from, Dir dir, float power, bool shortRange);
    void Occupy(int index, int value);

    int _width = 0;
    int _height = 0;
    std::vector<int> _cells;
    std::vector<Piece> _pieces;
    std::vector<int> _laneOfColumn;
    std::vector<float> _laneWeight;
    // Scratch of a cast.
    std::vector<float> _lit;
    std::vector<std::uint8_t> _taken;
    struct Pending {
        Cell from;
        Dir dir;
        float power;
        bool shortRange;
    };
    std::vector<Pending> _queue;
    std::vector<float> _laneScratch;
    int _idleRays = 0;
};

}  // namespace board_plan
