#include "engine/physics/SpatialGrid.hpp"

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
    return {CellCoordinate(First(bounds.min)), CellCoordinate(Second(bounds.min)),
            CellCoordinate(First(bounds.max)), CellCoordinate(Second(bounds.max))};
}

void SpatialGrid::BeginBuild() {
    _pending.clear();
    _pendingLayers = 0;
}

void SpatialGrid::Add(std::uint32_t id, const CellRect& rect, const Aabb& bounds,
                      std::uint8_t layer) {
    _pendingLayers |= 1u << (layer & 31u);
    for (std::int32_t x = rect.x0; x <= rect.x1; ++x)
        for (std::int32_t z = rect.z0; z <= rect.z1; ++z)
            _pending.push_back({Mix(Hash(x, z), layer & 31u), {bounds, id, layer}});
}

void SpatialGrid::EndBuild() {
    const std::size_t count = _pending.size();
    std::uint32_t buckets = kMinBuckets;
    while (buckets < 2 * count) buckets <<= 1;
    _mask = buckets - 1;
    _layers = _pendingLayers;
    _starts.assign(buckets + 1, 0);
    for (const Pending& p : _pending) ++_starts[(p.hash & _mask) + 1];
    for (std::uint32_t b = 1; b <= buckets; ++b) _starts[b] += _starts[b - 1];
    _fill.assign(_starts.begin(), _starts.end() - 1);
    _entries.resize(count);
    for (const Pending& p : _pending) _entries[_fill[p.hash & _mask]++] = p.entry;
}

}  // namespace engine
