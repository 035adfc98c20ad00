#pragma once

#include <algorithm>
#include <array>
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

// An entry of the grid: what sits in a column, with its bounds so most candidates are turned
// away without looking any further.
struct GridEntry {
    Aabb bounds;
    std::uint32_t id = 0;
    std::uint8_t layer = 0;  // its object's layer at the build
};

// The broad phase: a uniform grid of square columns over the ground plane; an entry sits in
// every column its bounds cross, at any height. The game plays on a field, so columns beat
// cubes: a query never walks empty cells above or below the units. The field's plane is the
// pair of axes the world spreads over (x, z for a floor; x, y for a battle seen from the
// front): the world picks it at each build, and the cell rects' "x" and "z" name its two axes.
//
// The grid is rebuilt whole (BeginBuild, Add..., EndBuild): each column's entries of one layer
// go to a bucket of their own, and a counting sort lays every bucket's entries side by side in
// one array, so a query reads memory in a few straight runs and a query for some layers never
// reads the others' entries, however crowded the column. While the columns that hold entries
// span a table not much larger than the entries themselves (a battle field), the buckets are
// that table, layer by layer and row by row: a column reads its own entries and nothing else,
// and a row of neighbouring columns is one run. Entries spread too thin for a table (a few
// colliders far apart) hash into the buckets instead; columns sharing a bucket share its run,
// and the bounds sort them out. Buffers keep their size between builds, with room for half as
// many entries again: a steady state allocates nothing, even as its builds vary in size.
class SpatialGrid {
public:
    SpatialGrid();

    float cellSize() const { return _cellSize; }
    // Takes effect at the next build.
    void SetCellSize(float cellSize);

    CellRect RectOf(const Aabb& bounds) const;

    // The field's axes (0 = x, 1 = y, 2 = z); x and z unless changed. Takes effect at once:
    // call it only between builds, before the rects of the next build are made.
    void SetPlane(int first, int second) {
        _first = first;
        _second = second;
    }
    int firstAxis() const { return _first; }
    int secondAxis() const { return _second; }
    float First(const Vector3& v) const { return Component(v, _first); }
    float Second(const Vector3& v) const { return Component(v, _second); }
    static float Component(const Vector3& v, int axis) {
        // Picked from an array: no branch to mispredict when the plane is not x, z.
        const float values[3] = {v.x, v.y, v.z};
        return values[axis];
    }

    void BeginBuild();
    void Add(std::uint32_t id, const CellRect& rect, const Aabb& bounds, std::uint8_t layer);
    void EndBuild();

    // Whether the last build laid its buckets out as a table of its columns (else hashed).
    bool isTable() const { return _table; }

    // Calls visit(entry) for the entries of the given layers (bits) in the columns of the rect
    // (and, when hashed, for some entries of other columns or layers sharing their buckets); an
    // id spanning several columns comes once per column.
    template <class F>
    void Visit(const CellRect& rect, std::uint32_t layers, F&& visit) const {
        for (std::int32_t x = rect.x0; x <= rect.x1; ++x)
            VisitRow(x, rect.z0, rect.z1, layers, visit);
    }

    // The columns (x, z0) to (x, z1), as Visit.
    template <class F>
    void VisitRow(std::int32_t x, std::int32_t z0, std::int32_t z1, std::uint32_t layers,
                  F&& visit) const {
        if (!_table) {
            for (std::int32_t z = z0; z <= z1; ++z) VisitCell(x, z, layers, visit);
            return;
        }
        if (x < _x0 || x > _x1) return;
        const std::int32_t first = std::max(z0, _z0);
        const std::int32_t last = std::min(z1, _z1);
        if (first > last) return;
        const std::uint32_t row = static_cast<std::uint32_t>(x - _x0) * _columnsZ;
        const std::uint32_t from = row + static_cast<std::uint32_t>(first - _z0);
        const std::uint32_t to = row + static_cast<std::uint32_t>(last - _z0) + 1;
        for (std::uint32_t left = layers & _layers; left != 0; left &= left - 1) {
            const std::uint32_t base = TableLayer(static_cast<std::uint32_t>(__builtin_ctz(left)));
            const std::uint32_t end = _starts[base + to];
            for (std::uint32_t i = _starts[base + from]; i < end; ++i) visit(_entries[i]);
        }
    }

    template <class F>
    void VisitCell(std::int32_t x, std::int32_t z, std::uint32_t layers, F&& visit) const {
        if (_table) {
            VisitRow(x, z, z, layers, visit);
            return;
        }
        const std::uint32_t column = Hash(x, z);
        for (std::uint32_t left = layers & _layers; left != 0; left &= left - 1) {
            const auto layer = static_cast<std::uint32_t>(__builtin_ctz(left));
            const std::uint32_t bucket = Mix(column, layer) & _mask;
            const std::uint32_t end = _starts[bucket + 1];
            for (std::uint32_t i = _starts[bucket]; i < end; ++i) visit(_entries[i]);
        }
    }

    // The layers (bits) that have entries in the last build.
    std::uint32_t layers() const { return _layers; }

    // Every entry once per column it sits in.
    const std::vector<GridEntry>& entries() const { return _entries; }

private:
    struct Pending {
        std::int32_t x;
        std::int32_t z;
        std::uint32_t bucket;  // found at the end of the build
        GridEntry entry;
    };

    // Both coordinates in one 64-bit key, mixed whole: a column and its mirror through the
    // origin (a field laid out around 0) must not share a bucket.
    static std::uint32_t Hash(std::int32_t x, std::int32_t z) {
        std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
                          static_cast<std::uint32_t>(z);
        h ^= h >> 30;
        h *= 0xBF58476D1CE4E5B9u;
        h ^= h >> 27;
        h *= 0x94D049BB133111EBu;
        h ^= h >> 31;
        return static_cast<std::uint32_t>(h);
    }
    // A column's bucket for one layer, when hashed.
    static std::uint32_t Mix(std::uint32_t column, std::uint32_t layer) {
        std::uint32_t h = column ^ (layer + 1u) * 0xC2B2AE3Du;
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        return h;
    }
    // Where a layer's part of the table starts: the layers with entries go in order.
    std::uint32_t TableLayer(std::uint32_t layer) const { return _tableLayer[layer]; }

    std::uint32_t BucketOf(const Pending& p) const;
    std::int32_t CellCoordinate(float value) const;

    int _first = 0;
    int _second = 2;
    float _cellSize = 4.0f;
    float _inverseCellSize = 0.25f;
    std::uint32_t _mask = 0;
    std::uint32_t _layers = 0;  // of the last build's entries
    std::uint32_t _pendingLayers = 0;
    // The table: the columns (_x0, _z0) to (_x1, _z1) of the last build, row by row.
    bool _table = false;
    std::int32_t _x0 = 0;
    std::int32_t _z0 = 0;
    std::int32_t _x1 = -1;
    std::int32_t _z1 = -1;
    std::uint32_t _columnsZ = 0;
    std::uint32_t _columnsPerLayer = 0;
    std::array<std::uint32_t, 32> _tableLayer{};
    // The columns the pending entries cross.
    CellRect _pendingRect;
    std::vector<Pending> _pending;
    std::vector<GridEntry> _entries;
    std::vector<std::uint32_t> _starts;  // bucket b's entries are [_starts[b], _starts[b + 1])
    std::vector<std::uint32_t> _fill;
};

}  // namespace engine
