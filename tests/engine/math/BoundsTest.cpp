/*
 * Checks an axis-aligned box held as center and extents, and a 2D rectangle held as a corner and a
 * size. The two treat their borders differently: the box includes its whole surface and counts
 * touching as intersecting, while the rectangle excludes its far edges and needs shared area to
 * overlap. Most of the cases place values on a border or just past it, where a changed comparison
 * would show.
 */
#include "engine/math/Bounds.hpp"

#include <gtest/gtest.h>

#include "engine/math/Rect.hpp"
#include "tests/engine/math/MathTestSupport.hpp"

namespace engine {
namespace {

// A box from (0, -1, 2) to (4, 1, 8).
class BoundsTest : public ::testing::Test {
protected:
    // Extents are half the size, so a size of (4, 2, 6) reaches (2, 1, 3) to either side of the
    // center.
    Bounds box = Bounds::FromCenterSize({2, 0, 5}, {4, 2, 6});
};

TEST_F(BoundsTest, Shape) {
    EXPECT_EQ(box.extents, Vector3(2, 1, 3));
    EXPECT_EQ(box.Size(), Vector3(4, 2, 6));
    EXPECT_EQ(box.Min(), Vector3(0, -1, 2));
    EXPECT_EQ(box.Max(), Vector3(4, 1, 8));
    EXPECT_EQ(Bounds::FromMinMax({0, -1, 2}, {4, 1, 8}), box);
    Bounds other;
    // The center is the midpoint and the extents half the difference on each axis: for x, (-2 + 0)
    // / 2 = -1 and (0 - -2) / 2 = 1.
    other.SetMinMax({-2, -2, -2}, {0, 2, 4});
    EXPECT_EQ(other.center, Vector3(-1, 0, 1));
    EXPECT_EQ(other.extents, Vector3(1, 2, 3));
}

TEST_F(BoundsTest, ContainsIncludesTheSurface) {
    EXPECT_TRUE(box.Contains({2, 0, 5}));
    EXPECT_TRUE(box.Contains({0, -1, 2}));
    EXPECT_TRUE(box.Contains({4, 1, 8}));
    EXPECT_TRUE(box.Contains({4, 0, 5}));
    // Each failing point leaves the box along a single axis by 0.001, so one axis out of range is
    // enough to reject it.
    EXPECT_FALSE(box.Contains({4.001f, 0, 5}));
    EXPECT_FALSE(box.Contains({2, -1.001f, 5}));
    EXPECT_FALSE(box.Contains({2, 0, 8.001f}));
    EXPECT_FALSE(box.Contains({2, 0, 1.999f}));
}

TEST_F(BoundsTest, ClosestPointAndSqrDistance) {
    struct Case {
        Vector3 point;
        Vector3 closest;
        float sqrDistance;
    };
    // The closest point clamps each coordinate to the box on its own, and the squared distance
    // adds up what was cut off. For (6, 3, 0) every axis is off by 2, giving 4 + 4 + 4 = 12; for
    // (-1, 0, 10) it is 1 + 0 + 4 = 5.
    const Case cases[] = {
        {{1, 0.5f, 3}, {1, 0.5f, 3}, 0.0f},  // inside: the point itself
        {{4, 1, 8}, {4, 1, 8}, 0.0f},        // on a corner
        {{7, 0, 5}, {4, 0, 5}, 9.0f},        // off one face
        {{2, -3, 5}, {2, -1, 5}, 4.0f},      // below
        {{6, 3, 0}, {4, 1, 2}, 12.0f},       // off a corner
        {{-1, 0, 10}, {0, 0, 8}, 5.0f},      // off an edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.ClosestPoint(c.point), c.closest) << ::testing::PrintToString(c.point);
        EXPECT_EQ(box.SqrDistance(c.point), c.sqrDistance) << ::testing::PrintToString(c.point);
    }
}

TEST_F(BoundsTest, IntersectsIncludesTouching) {
    EXPECT_TRUE(box.Intersects(box));
    EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({4, 1, 8}, {5, 2, 9})));         // corner touch
    EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({-1, -2, 0}, {0, -1, 2})));      // other corner
    // Neither box contains a corner of the other here, so the answer has to come from comparing
    // ranges per axis, not from testing corners.
    EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({1, -5, 3}, {2, 5, 4})));        // pierces
    EXPECT_TRUE(Bounds::FromMinMax({1, -0.5f, 3}, {2, 0.5f, 4}).Intersects(box));  // inside
    // This box overlaps in y and z and is 0.01 away in x. The next one is 0.01 away in z, so one
    // separated axis suffices.
    EXPECT_FALSE(box.Intersects(Bounds::FromMinMax({4.01f, 0, 5}, {6, 1, 6})));
    EXPECT_FALSE(box.Intersects(Bounds::FromMinMax({0, 0, -3}, {4, 1, 1.99f})));
}

TEST_F(BoundsTest, EncapsulateAndExpand) {
    Bounds grown = box;
    grown.Encapsulate(Vector3{1, 0, 3});  // already inside
    EXPECT_EQ(grown, box);
    // Sides grow one by one: x reaches down to -2 and y up to 5, while z = 4 already lies within
    // 2..8 and changes nothing.
    grown.Encapsulate(Vector3{-2, 5, 4});
    EXPECT_EQ(grown.Min(), Vector3(-2, -1, 2));
    EXPECT_EQ(grown.Max(), Vector3(4, 5, 8));
    grown.Encapsulate(Bounds::FromMinMax({0, -4, 6}, {1, 0, 10}));
    EXPECT_EQ(grown.Min(), Vector3(-2, -4, 2));
    EXPECT_EQ(grown.Max(), Vector3(4, 5, 10));

    // Rebuilding from min and max would move this center by a rounding step.
    Bounds small{{0.1f, 0.3f, 0.7f}, {0.7f, 0.35f, 0.1f}};
    const Bounds before = small;
    // The point is the box's own center and the second box is smaller around that same center, so
    // both lie inside and the result must equal the original exactly.
    small.Encapsulate(Vector3{0.1f, 0.3f, 0.7f});
    small.Encapsulate(Bounds{{0.1f, 0.3f, 0.7f}, {0.1f, 0.1f, 0.05f}});
    EXPECT_EQ(small, before);

    Bounds expanded = box;
    // The amount is added to the full size, so each face moves out by half of it: 4 becomes 6, one
    // unit per side.
    expanded.Expand(2.0f);
    EXPECT_EQ(expanded.center, box.center);
    EXPECT_EQ(expanded.Size(), Vector3(6, 4, 8));
    // Amounts apply per axis and a negative one shrinks: z goes from 8 to 4 while the center
    // stays.
    expanded.Expand(Vector3{0, 2, -4});
    EXPECT_EQ(expanded.Size(), Vector3(6, 6, 4));
}

TEST(RectTest, ShapeAndMinMaxRect) {
    // The arguments are x, y, width and height, so the far corner is (1 + 4, 2 + 6) = (5, 8).
    const Rect rect{1, 2, 4, 6};
    EXPECT_EQ(rect.XMax(), 5.0f);
    EXPECT_EQ(rect.YMax(), 8.0f);
    EXPECT_EQ(rect.Min(), Vector2(1, 2));
    EXPECT_EQ(rect.Max(), Vector2(5, 8));
    EXPECT_EQ(rect.Center(), Vector2(3, 5));
    EXPECT_EQ(rect.Size(), Vector2(4, 6));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), rect);
}

// The near edges belong to the rectangle and the far ones do not, so a point on the border between
// two adjacent rectangles falls in just one of them.
TEST(RectTest, ContainsIsHalfOpen) {
    const Rect rect{0, 0, 2, 1};
    EXPECT_TRUE(rect.Contains({0, 0}));
    EXPECT_TRUE(rect.Contains({1.999f, 0.999f}));
    EXPECT_FALSE(rect.Contains({2, 0.5f}));
    EXPECT_FALSE(rect.Contains({1, 1}));
    EXPECT_FALSE(rect.Contains({-0.001f, 0.5f}));
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    const Rect rect{0, 0, 2, 2};
    EXPECT_TRUE(rect.Overlaps({1, 1, 2, 2}));
    EXPECT_TRUE(rect.Overlaps({0.5f, 0.5f, 0.5f, 0.5f}));
    // The same pair the other way round: containment has to count as overlap from either side.
    EXPECT_TRUE(Rect(0.5f, 0.5f, 0.5f, 0.5f).Overlaps(rect));
    EXPECT_FALSE(rect.Overlaps({2, 0, 1, 2}));  // shares an edge only
    EXPECT_FALSE(rect.Overlaps({0, -3, 2, 3}));
    EXPECT_FALSE(rect.Overlaps({3, 3, 1, 1}));
}

}  // namespace
}  // namespace engine
