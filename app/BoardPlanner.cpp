/*
 * Keeps a grid of occupied cells and a list of pieces, casts rays across it and scores the result,
 * so that buys and moves can be compared by how much they raise the score. A cell holds a marker
 * or the index of the piece covering it, so the grid and the list must change together. Cast
 * collects the power each piece receives, Score turns that into one number, and Best tries
 * candidates on the live board, undoing each one. Reset wipes cells and pieces, so it comes before
 * Block and Add.
 */
#include "app/BoardPlanner.hpp"

#include <algorithm>

namespace board_plan {

namespace {

// Both markers are negative because values from 0 up are piece indices in the same cell array.
constexpr int kFree = -1;
constexpr int kClosed = -2;

Cell Step(Cell c, Dir d) {
    switch (d) {
        case Dir::PosX:
            return {c.x + 1, c.y};
        case Dir::NegX:
            return {c.x - 1, c.y};
        case Dir::PosY:
            return {c.x, c.y + 1};
        case Dir::NegY:
            return {c.x, c.y - 1};
    }
    return c;
}

// A second ray on a piece charges it faster, but less than a first ray elsewhere would.
float Benefit(float power) {
    // Power 1 gives 1, 2 gives 1.35, and 3 or more stays at 1.7.
    if (power <= 0.0f) return 0.0f;
    return std::min(power, 1.0f) + 0.35f * std::max(0.0f, std::min(power, 3.0f) - 1.0f);
}

// Shape entries are offsets from the anchor: with the anchor at (2,1), an offset of (1,0) covers
// (3,1).
Cell SquareAt(const Piece& piece, int k, Cell at) {
    return {at.x + piece.shape[static_cast<std::size_t>(k)].x,
            at.y + piece.shape[static_cast<std::size_t>(k)].y};
}

}  // namespace

Dir Opposite(Dir d) {
    switch (d) {
        case Dir::PosX:
            return Dir::NegX;
        case Dir::NegX:
            return Dir::PosX;
        case Dir::PosY:
            return Dir::NegY;
        case Dir::NegY:
            return Dir::PosY;
    }
    return d;
}

void Board::Reset(int width, int height) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    _cells.assign(static_cast<std::size_t>(_width * _height), kFree);
    _pieces.clear();
}

void Board::Block(Cell cell) {
    // Only a free cell is closed; overwriting a piece's index would hide that square from rays.
    if (Inside(cell) && At(cell) == kFree)
        _cells[static_cast<std::size_t>(cell.y * _width + cell.x)] = kClosed;
}

int Board::At(Cell cell) const {
    // Outside reads as closed, which is how FreeFor rejects a piece hanging over the edge.
    if (!Inside(cell)) return kClosed;
    return _cells[static_cast<std::size_t>(cell.y * _width + cell.x)];
}

// Passing a piece's own index as ignore lets it shift onto squares it already covers.
bool Board::FreeFor(const Piece& piece, Cell at, int ignore) const {
    for (int k = 0; k < piece.squares; ++k) {
        const int here = At(SquareAt(piece, k, at));
        if (here != kFree && !(ignore >= 0 && here == ignore)) return false;
    }
    return true;
}

void Board::Occupy(int index, int value) {
    const Piece& piece = _pieces[static_cast<std::size_t>(index)];
    for (int k = 0; k < piece.squares; ++k) {
        const Cell c = SquareAt(piece, k, piece.at);
        if (Inside(c)) _cells[static_cast<std::size_t>(c.y * _width + c.x)] = value;
    }
}

int Board::Add(const Piece& piece) {
    // A single-square piece may stand off the grid, such as a source shining in from the side. It
    // joins the list but covers no cell.
    const bool outside = piece.squares == 1 && !Inside(piece.at);
    if (!outside && !FreeFor(piece, piece.at)) return -1;
    _pieces.push_back(piece);
    const int index = static_cast<int>(_pieces.size()) - 1;
    Occupy(index, index);
    return index;
}

void Board::SetLanes(const std::vector<int>& laneOfColumn, const std::vector<float>& laneWeight) {
    _laneOfColumn = laneOfColumn;
    _laneWeight = laneWeight;
}

// Follows one ray from the cell after its start until it hits a piece, leaves the grid or runs out
// of steps. Hitting a mirror queues new rays instead of recursing.
void Board::Trace(Cell from, Dir dir, float power, bool shortRange) {
    Cell c = from;
    int crossed = 0;
    // Long enough to cross the grid from a source standing off it.
    const int limit = shortRange ? 1 : _width + _height + 2;
    for (int i = 0; i < limit; ++i) {
        c = Step(c, dir);
        if (!Inside(c)) {
            // Off the grid on the far side: the ray leaves the board.
            const bool leaving =
                (dir == Dir::PosX && c.x >= _width) || (dir == Dir::NegX && c.x < 0) ||
                (dir == Dir::PosY && c.y >= _height) || (dir == Dir::NegY && c.y < 0);
            if (leaving) {
                if (crossed > 0) ++_idleRays;
                return;
            }
            // Still approaching from outside: a ray starting at x = -2 towards PosX passes x = -1
            // before it enters.
            continue;
        }
        const int index = At(c);
        // Closed cells neither stop the ray nor count as room for a new piece.
        if (index == kFree) ++crossed;
        if (index < 0) continue;
        const Piece& piece = _pieces[static_cast<std::size_t>(index)];
        const std::size_t i2 = static_cast<std::size_t>(index);
        if (piece.kind == Kind::Mirror) {
            // A ray travelling PosX enters through the NegX port. One that meets a closed side or
            // an already used mirror ends there and adds no power.
            const Dir in = Opposite(dir);
            // Only the port facing the ray takes it, and only one ray a cast.
            if (!(piece.ports & Bit(in)) || _taken[i2]) return;
            _taken[i2] = 1;
            _lit[i2] += power;
            const float out = piece.multiplies ? power * piece.power : piece.power;
            for (int d = 0; d < 4; ++d) {
                const Dir port = static_cast<Dir>(d);
                if (port != in && (piece.ports & Bit(port)))
                    _queue.push_back({piece.at, port, out, false});
            }
            return;
        }
        _lit[i2] += power;
        return;
    }
}

// The result is indexed like the pieces and is overwritten by the next Cast, including those made
// by Score and Best.
const std::vector<float>& Board::Cast() {
    _lit.assign(_pieces.size(), 0.0f);
    _taken.assign(_pieces.size(), 0);
    _queue.clear();
    _idleRays = 0;
    for (const Piece& piece : _pieces) {
        if (piece.kind != Kind::Source) continue;
        for (int d = 0; d < 4; ++d)
            if (piece.ports & Bit(static_cast<Dir>(d)))
                _queue.push_back({piece.at, static_cast<Dir>(d), piece.power, piece.shortRange});
    }
    // Breadth first: the sources' own rays land before the mirrors' ones.
    for (std::size_t next = 0; next < _queue.size() && next < 256; ++next) {
        // Copied, not referenced, because Trace can append to the queue and reallocate it.
        const Pending p = _queue[next];
        Trace(p.from, p.dir, p.power, p.shortRange);
    }
    return _lit;
}

float Board::Score() {
    Cast();
    // Each further lit spawner or tower in a lane counts a little less than the one before.
    _laneScratch.assign(std::max<std::size_t>(_laneWeight.size(), 1), 0.0f);
    // A ray still crossing free cells is a place for the next piece.
    float score = idleRayWorth * static_cast<float>(_idleRays);
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        const Piece& piece = _pieces[i];
        // A purse counts in full without any ray.
        if (piece.kind == Kind::Purse) {
            score += worth[static_cast<std::size_t>(Kind::Purse)];
            continue;
        }
        const float benefit = Benefit(_lit[i]);
        if (benefit <= 0.0f) continue;
        float worth = this->worth[static_cast<std::size_t>(piece.kind)];
        if (piece.kind == Kind::Spawner || piece.kind == Kind::Tower) {
            // Columns without a lane entry fall back to lane 0.
            int lane = 0;
            if (piece.at.x >= 0 && piece.at.x < static_cast<int>(_laneOfColumn.size()))
                lane = _laneOfColumn[static_cast<std::size_t>(piece.at.x)];
            const std::size_t l = static_cast<std::size_t>(
                std::clamp(lane, 0, static_cast<int>(_laneScratch.size()) - 1));
            const float weight = l < _laneWeight.size() ? _laneWeight[l] : 1.0f;
            float factor = 1.0f;
            // The third lit piece in a lane finds a count of 2 and gets 0.7 * 0.7 = 0.49.
            for (float n = _laneScratch[l]; n > 0.5f; n -= 1.0f) factor *= 0.7f;
            _laneScratch[l] += 1.0f;
            worth *= weight * factor;
        }
        score += worth * benefit;
    }
    return score;
}

Move Board::Best(const std::vector<Offer>& offers, int coins, float minGain) {
    const float base = Score();
    Move best;
    best.gain = minGain;
    for (std::size_t o = 0; o < offers.size(); ++o) {
        if (offers[o].price > coins) continue;
        const Piece& offer = offers[o].piece;
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                const Cell at{x, y};
                if (!FreeFor(offer, at)) continue;
                Piece placed = offer;
                placed.at = at;
                // FreeFor has just passed, so Add succeeds and the trial piece is last in the
                // list, as the undo below relies on.
                Add(placed);
                const float gain = Score() - base;
                // The cells are freed before the pop because Occupy reads the piece's shape from
                // the list.
                Occupy(static_cast<int>(_pieces.size()) - 1, kFree);
                _pieces.pop_back();
                // The small margin keeps the earlier candidate when gains are practically equal.
                if (gain > best.gain + 1e-4f)
                    best = {Move::Type::Buy, static_cast<int>(o), at, gain};
            }
    }
    // A move must gain clearly more than a buy: it costs a gesture and may strand another piece.
    const float moveBar = std::max(best.gain, minGain) + 0.1f;
    Move bestMove;
    bestMove.gain = moveBar;
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        if (!_pieces[i].movable) continue;
        const Cell was = _pieces[i].at;
        const int index = static_cast<int>(i);
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                const Cell at{x, y};
                if (at == was || !FreeFor(_pieces[i], at, index)) continue;
                // Old squares are cleared while the piece still has its old anchor, and new ones
                // written afterwards, so overlapping squares end up occupied.
                Occupy(index, kFree);
                _pieces[i].at = at;
                Occupy(index, index);
                const float gain = Score() - base;
                Occupy(index, kFree);
                _pieces[i].at = was;
                Occupy(index, index);
                if (gain > bestMove.gain + 1e-4f)
                    bestMove = {Move::Type::Relocate, index, at, gain};
            }
    }
    // Any move found here has already beaten the best buy: against a buy gaining 1.0 it needed
    // more than 1.1.
    if (bestMove.type != Move::Type::None) return bestMove;
    // With nothing found, gain still holds the minGain threshold, so it is zeroed to not pass for
    // a real gain.
    if (best.type == Move::Type::None) best.gain = 0.0f;
    return best;
}

}  // namespace board_plan
