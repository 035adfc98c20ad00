#include "engine/physics/SpatialGrid.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Cell coordinates stay well inside 32 bits whatever the position (even infinite or NaN).
constexpr float kCoordinateLimit = 1073741824.0f;  // 2^30
// A crowd gathering in a new column should not regrow its list entry by entry.
constexpr std::size_t kInitialColumnCapacity = 8;
}  // namespace

SpatialGrid::SpatialGrid() {
    Reset(_cellSize);
}

void SpatialGrid::Reset(float cellSize) {
    _cellSize = cellSize;
    _inverseCellSize = 1.0f / cellSize;
    _slots.assign(256, Slot{});
    _cells.clear();
}

std::uint64_t SpatialGrid::Hash(std::uint64_t key) {
    key ^= key >> 30;
    key *= 0xbf58476d1ce4e5b9ull;
    key ^= key >> 27;
    key *= 0x94d049bb133111ebull;
    key ^= key >> 31;
    return key;
}

std::int32_t SpatialGrid::CellCoordinate(float value) const {
    float cell = std::floor(value * _inverseCellSize);
    if (!(cell > -kCoordinateLimit)) cell = -kCoordinateLimit;
    if (cell > kCoordinateLimit) cell = kCoordinateLimit;
    return static_cast<std::int32_t>(cell);
}

CellRect SpatialGrid::RectOf(const Aabb& bounds) const {
    return {CellCoordinate(bounds.min.x), CellCoordinate(bounds.min.z),
            CellCoordinate(bounds.max.x), CellCoordinate(bounds.max.z)};
}

std::uint32_t SpatialGrid::Find(std::uint64_t key) const {
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        const Slot& slot = _slots[i];
        if (slot.cell == kNone) return kNone;
        if (slot.key == key) return slot.cell;
    }
}

std::uint32_t SpatialGrid::FindOrAdd(std::uint64_t key) {
    if ((_cells.size() + 1) * 2 > _slots.size()) Grow();
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        Slot& slot = _slots[i];
        if (slot.cell == kNone) {
            slot.key = key;
            slot.cell = static_cast<std::uint32_t>(_cells.size());
            _cells.emplace_back().reserve(kInitialColumnCapacity);
            return slot.cell;
        }
        if (slot.key == key) return slot.cell;
    }
}

void SpatialGrid::Grow() {
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    const std::size_t mask = _slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.cell == kNone) continue;
        std::size_t i = Hash(slot.key) & mask;
        while (_slots[i].cell != kNone) i = (i + 1) & mask;
        _slots[i] = slot;
    }
}

void SpatialGrid::Insert(std::uint32_t id, const CellRect& rect) {
    for (std::int32_t x = rect.x0; x <= rect.x1; ++x)
        for (std::int32_t z = rect.z0; z <= rect.z1; ++z)
            _cells[FindOrAdd(Key(x, z))].push_back(id);
}

void SpatialGrid::Remove(std::uint32_t id, const CellRect& rect) {
    for (std::int32_t x = rect.x0; x <= rect.x1; ++x) {
        for (std::int32_t z = rect.z0; z <= rect.z1; ++z) {
            const std::uint32_t cell = Find(Key(x, z));
            if (cell == kNone) continue;
            auto& entries = _cells[cell];
            const auto it = std::find(entries.begin(), entries.end(), id);
            if (it == entries.end()) continue;
            *it = entries.back();
            entries.pop_back();
        }
    }
}

}  // namespace engine
