#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Shape.hpp"

namespace engine {

// A range of grid cells, inclusive on both ends.
struct CellRect {
    std::int32_t x0 = 0;
    std::int32_t z0 = 0;
    std::int32_t x1 = -1;
    std::int32_t z1 = -1;

    bool IsEmpty() const { return x0 > x1 || z0 > z1; }
    bool Contains(std::int32_t x, std::int32_t z) const {
        return x >= x0 && x <= x1 && z >= z0 && z <= z1;
    }
    // 64-bit: a rect over a huge region must not overflow.
    std::int64_t CellCount() const {
        if (IsEmpty()) return 0;
        return (static_cast<std::int64_t>(x1) - x0 + 1) * (static_cast<std::int64_t>(z1) - z0 + 1);
    }
    bool operator==(const CellRect&) const = default;
};

// The broad phase: a hashed uniform grid of square columns over the ground plane (x, z); an
// entry sits in every column its bounds cross, at any height. The game plays on a field, so
// columns beat cubes: a query never walks empty cells above or below the units.
//
// Columns, once made, stay (emptied) for the next one to pass, so a steady state allocates
// nothing; a column's list grows only past its largest size so far.
class SpatialGrid {
public:
    SpatialGrid();

    float cellSize() const { return _cellSize; }
    // Empties the grid; callers insert again.
    void Reset(float cellSize);

    CellRect RectOf(const Aabb& bounds) const;
    void Insert(std::uint32_t id, const CellRect& rect);
    void Remove(std::uint32_t id, const CellRect& rect);

    // Calls visit(id) for every entry of every column in the rect (an id spanning several
    // columns comes once per column).
    template <class F>
    void Visit(const CellRect& rect, F&& visit) const {
        for (std::int32_t x = rect.x0; x <= rect.x1; ++x)
            for (std::int32_t z = rect.z0; z <= rect.z1; ++z) VisitCell(x, z, visit);
    }

    template <class F>
    void VisitCell(std::int32_t x, std::int32_t z, F&& visit) const {
        const std::uint32_t cell = Find(Key(x, z));
        if (cell == kNone) return;
        for (const std::uint32_t id : _cells[cell]) visit(id);
    }

    int columnCount() const { return static_cast<int>(_cells.size()); }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t cell = kNone;
    };

    static std::uint64_t Key(std::int32_t x, std::int32_t z) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
               static_cast<std::uint32_t>(z);
    }
    static std::uint64_t Hash(std::uint64_t key);
    std::int32_t CellCoordinate(float value) const;
    std::uint32_t Find(std::uint64_t key) const;
    std::uint32_t FindOrAdd(std::uint64_t key);
    void Grow();

    float _cellSize = 4.0f;
    float _inverseCellSize = 0.25f;
    std::vector<Slot> _slots;  // open addressing, power-of-two size, at most half full
    std::vector<std::vector<std::uint32_t>> _cells;
};

}  // namespace engine
