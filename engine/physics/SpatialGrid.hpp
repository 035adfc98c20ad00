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
// hash into a bucket of their own, and a counting sort lays every bucket's entries side by side
// in one array, so a query reads memory in a few straight runs and a query for some layers
// never reads the others' entries, however crowded the column. Columns sharing a bucket share
// its run; the bounds sort them out. Buffers keep their size between builds: a steady state
// allocates nothing.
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
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    }

    void BeginBuild();
    void Add(std::uint32_t id, const CellRect& rect, const Aabb& bounds, std::uint8_t layer);
    void EndBuild();

    // Calls visit(entry) for the entries of the given layers (bits) in the columns of the rect
    // (and for some entries of other columns or layers sharing their buckets); an id spanning
    // several columns comes once per column.
    template <class F>
    void Visit(const CellRect& rect, std::uint32_t layers, F&& visit) const {
        for (std::int32_t x = rect.x0; x <= rect.x1; ++x)
            for (std::int32_t z = rect.z0; z <= rect.z1; ++z) VisitCell(x, z, layers, visit);
    }

    template <class F>
    void VisitCell(std::int32_t x, std::int32_t z, std::uint32_t layers, F&& visit) const {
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
        std::uint32_t hash;
        GridEntry entry;
    };

    static std::uint32_t Hash(std::int32_t x, std::int32_t z) {
        std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^
                          static_cast<std::uint32_t>(z) * 0x85EBCA77u;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        return h;
    }
    // A column's bucket for one layer.
    static std::uint32_t Mix(std::uint32_t column, std::uint32_t layer) {
        std::uint32_t h = column ^ (layer + 1u) * 0xC2B2AE3Du;
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        return h;
    }
    std::int32_t CellCoordinate(float value) const;

    int _first = 0;
    int _second = 2;
    float _cellSize = 4.0f;
    float _inverseCellSize = 0.25f;
    std::uint32_t _mask = 0;
    std::uint32_t _layers = 0;  // of the last build's entries
    std::uint32_t _pendingLayers = 0;
    std::vector<Pending> _pending;
    std::vector<GridEntry> _entries;
    std::vector<std::uint32_t> _starts;  // bucket b's entries are [_starts[b], _starts[b + 1])
    std::vector<std::uint32_t> _fill;
};

}  // namespace engine
