#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/SpatialGrid.hpp"

namespace {

using engine::CellRect;
using engine::GridEntry;
using engine::SpatialGrid;
using engine::Vector3;

constexpr float kCell = 4.0f;

// One entry in the column (x, z), its bounds inside the column.
void AddInColumn(SpatialGrid& grid, std::uint32_t id, std::int32_t x, std::int32_t z,
                 std::uint8_t layer) {
    const Vector3 corner{kCell * static_cast<float>(x) + 1.0f, 0.0f,
                         kCell * static_cast<float>(z) + 1.0f};
    grid.Add(id, CellRect{x, z, x, z}, {corner, corner + Vector3{1.0f, 1.0f, 1.0f}}, layer);
}

// Two sides of a field laid out around the origin, spread too thin for a table: one entry in each
// column with odd coordinates on one side, then a visit of each mirrored column on the other.
// Buckets shared by chance are few; a hash that pairs a column with its mirror reads the whole
// far side.
TEST(SpatialGrid, HashedColumnsMirroredThroughTheOriginDoNotShareTheirBuckets) {
    SpatialGrid grid;
    grid.BeginBuild();
    std::uint32_t id = 0;
    for (std::int32_t x = 1; x <= 11; x += 2)
        for (std::int32_t z = 1; z <= 11; z += 2) AddInColumn(grid, id++, 101 * x, 101 * z, 3);
    grid.EndBuild();
    ASSERT_FALSE(grid.isTable());

    int read = 0;
    int own = 0;
    for (std::int32_t x = 1; x <= 11; x += 2)
        for (std::int32_t z = 1; z <= 11; z += 2) {
            grid.VisitCell(-101 * x, -101 * z, 1u << 3, [&](const GridEntry&) { ++read; });
            grid.VisitCell(101 * x, 101 * z, 1u << 3, [&](const GridEntry& e) {
                if (e.bounds.min.x == kCell * static_cast<float>(101 * x) + 1.0f &&
                    e.bounds.min.z == kCell * static_cast<float>(101 * z) + 1.0f)
                    ++own;
            });
        }
    EXPECT_LT(read, static_cast<int>(id) / 2);
    EXPECT_EQ(own, static_cast<int>(id));
}

// A crowded field of two layers is a table: a column, or a row of columns, reads exactly its own
// entries of the layers asked for, and columns outside the field read nothing.
TEST(SpatialGrid, ACrowdedFieldReadsExactlyTheColumnsAsked) {
    SpatialGrid grid;
    grid.BeginBuild();
    struct Placed {
        std::uint32_t id;
        std::int32_t x, z;
        std::uint8_t layer;
    };
    std::vector<Placed> placed;
    std::uint32_t id = 0;
    for (std::int32_t x = -3; x <= 3; ++x)
        for (std::int32_t z = -5; z <= 5; ++z)
            for (std::uint8_t layer : {std::uint8_t{2}, std::uint8_t{9}})
                for (int k = 0; k < (x + z + 8) % 3; ++k) {
                    AddInColumn(grid, id, x, z, layer);
                    placed.push_back({id++, x, z, layer});
                }
    grid.EndBuild();
    ASSERT_TRUE(grid.isTable());

    struct Case {
        std::int32_t x, z0, z1;
        std::uint32_t layers;
    };
    for (const Case c : {Case{0, 0, 0, 1u << 2}, Case{-3, -5, 5, 1u << 9},
                         Case{2, -7, 1, (1u << 2) | (1u << 9)}, Case{3, 4, 9, 1u << 2},
                         Case{4, 0, 0, 1u << 2}, Case{0, 6, 8, 1u << 9}, Case{1, -2, 2, 1u << 5}}) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.z0) + ".." +
                     std::to_string(c.z1) + " layers " + std::to_string(c.layers));
        std::vector<std::uint32_t> read;
        grid.VisitRow(c.x, c.z0, c.z1, c.layers, [&](const GridEntry& e) { read.push_back(e.id); });
        std::vector<std::uint32_t> expected;
        for (const Placed& p : placed)
            if (p.x == c.x && p.z >= c.z0 && p.z <= c.z1 && (c.layers >> p.layer & 1u))
                expected.push_back(p.id);
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read, expected);
    }
}

}  // namespace
