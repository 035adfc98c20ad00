#include "engine/physics/SpatialGrid.hpp"

#include <algorithm>
#include <bitset>

namespace engine {

namespace {
// Cell coordinates stay well inside 32 bits whatever the position (even infinite or NaN).
constexpr float kCoordinateLimit = 1073741824.0f;  // 2^30
constexpr std::uint32_t kMinBuckets = 64;
}  // namespace

SpatialGrid::SpatialGrid() {
    BeginBuild();
    EndBuild();
}

void SpatialGrid::SetCellSize(float cellSize) {
    _cellSize = cellSize;
    _inverseCellSize = 1.0f / cellSize;
}

std::int32_t SpatialGrid::CellCoordinate(float value) const {
    float cell = value * _inverseCellSize;
    if (!(cell > -kCoordinateLimit)) cell = -kCoordinateLimit;
    if (cell > kCoordinateLimit) cell = kCoordinateLimit;
    // Floor by hand: without SSE4.1 std::floor is a library call, and this runs per query.
    const auto truncated = static_cast<std::int32_t>(cell);
    return static_cast<float>(truncated) > cell ? truncated - 1 : truncated;
}

CellRect SpatialGrid::RectOf(const Aabb& bounds) const {
    // The plane stays the same between builds, so these branches are always guessed right.
    const auto pick = [](const Vector3& v, int axis) {
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    };
    return {CellCoordinate(pick(bounds.min, _first)), CellCoordinate(pick(bounds.min, _second)),
            CellCoordinate(pick(bounds.max, _first)), CellCoordinate(pick(bounds.max, _second))};
}

void SpatialGrid::BeginBuild() {
    _pending.clear();
    _pendingLayers = 0;
    _pendingRect = CellRect{};
}

void SpatialGrid::Add(std::uint32_t id, const CellRect& rect, const Aabb& bounds,
                      std::uint8_t layer) {
    if (rect.IsEmpty()) return;
    _pendingLayers |= 1u << (layer & 31u);
    if (_pendingRect.IsEmpty()) {
        _pendingRect = rect;
    } else {
        _pendingRect.x0 = std::min(_pendingRect.x0, rect.x0);
        _pendingRect.z0 = std::min(_pendingRect.z0, rect.z0);
        _pendingRect.x1 = std::max(_pendingRect.x1, rect.x1);
        _pendingRect.z1 = std::max(_pendingRect.z1, rect.z1);
    }
    for (std::int32_t x = rect.x0; x <= rect.x1; ++x)
        for (std::int32_t z = rect.z0; z <= rect.z1; ++z)
            _pending.push_back({x, z, 0, {bounds, id, layer}});
}

std::uint32_t SpatialGrid::BucketOf(const Pending& p) const {
    const std::uint32_t layer = p.entry.layer & 31u;
    if (!_table) return Mix(Hash(p.x, p.z), layer) & _mask;
    return TableLayer(layer) + static_cast<std::uint32_t>(p.x - _x0) * _columnsZ +
           static_cast<std::uint32_t>(p.z - _z0);
}

void SpatialGrid::EndBuild() {
    const std::size_t count = _pending.size();
    _layers = _pendingLayers;
    // A table while it is at most a few times the entries: a field crowded with units, or
    // anything small.
    const std::int64_t tableSize =
        _pendingRect.CellCount() * static_cast<std::int64_t>(std::bitset<32>(_layers).count());
    _table = tableSize <= 4 * static_cast<std::int64_t>(count) + kMinBuckets;
    std::uint32_t buckets = kMinBuckets;
    if (_table) {
        _x0 = _pendingRect.x0;
        _z0 = _pendingRect.z0;
        _x1 = _pendingRect.x1;
        _z1 = _pendingRect.z1;
        _columnsZ = _pendingRect.IsEmpty() ? 0 : static_cast<std::uint32_t>(_z1 - _z0 + 1);
        _columnsPerLayer = static_cast<std::uint32_t>(_pendingRect.CellCount());
        std::uint32_t base = 0;
        for (std::uint32_t layer = 0; layer < 32; ++layer) {
            _tableLayer[layer] = base;
            if (_layers >> layer & 1u) base += _columnsPerLayer;
        }
        buckets = static_cast<std::uint32_t>(tableSize);
    } else {
        while (buckets < 2 * count) buckets <<= 1;
        _mask = buckets - 1;
    }
    // A table's size follows the field's: room to spare, so a field growing a column at a time
    // does not allocate at each build.
    if (_starts.capacity() < buckets + 1) {
        _starts.reserve(2 * static_cast<std::size_t>(buckets) + 1);
        _fill.reserve(2 * static_cast<std::size_t>(buckets));
    }
    _starts.assign(buckets + 1, 0);
    for (Pending& p : _pending) {
        p.bucket = BucketOf(p);
        ++_starts[p.bucket + 1];
    }
    for (std::uint32_t b = 1; b <= buckets; ++b) _starts[b] += _starts[b - 1];
    _fill.assign(_starts.begin(), _starts.end() - 1);
    // Room for half as many entries again: the builds of a field whose colliders walk about
    // vary in size, and the one a little larger than any before must not allocate.
    if (_entries.capacity() < count + count / 2) {
        _entries.reserve(2 * count);
        _pending.reserve(2 * count);
    }
    _entries.resize(count);
    for (const Pending& p : _pending) _entries[_fill[p.bucket]++] = p.entry;
}

}  // namespace engine
