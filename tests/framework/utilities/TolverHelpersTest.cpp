/*
 * Checks small static helpers that work without a scene: vector component edits, linear remapping,
 * rotation about x, points on a circle, list overlap and build symbols. The tests do not depend on
 * each other. Results that pass through sine or cosine are compared with a tolerance and the rest
 * exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/records/Formations.hpp"
#include "framework/utilities/ListExtensions.hpp"
#include "framework/utilities/MathsUtils.hpp"
#include "framework/utilities/PlayerUtils.hpp"
#include "framework/utilities/TransformUtils.hpp"
#include "framework/utilities/Vector3Extensions.hpp"

namespace {

using engine::Vector3;
using namespace Tolver;

TEST(TolverHelpersTest, ComponentsAreReplacedOrMovedOneAtATime) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(TransformUtils::WithX(v, 9.0f), (Vector3{9.0f, 2.0f, 3.0f}));
    EXPECT_EQ(TransformUtils::WithY(v, 9.0f), (Vector3{1.0f, 9.0f, 3.0f}));
    EXPECT_EQ(TransformUtils::WithZ(v, 9.0f), (Vector3{1.0f, 2.0f, 9.0f}));
    EXPECT_EQ(TransformUtils::AddX(v, 0.5f), (Vector3{1.5f, 2.0f, 3.0f}));
    EXPECT_EQ(TransformUtils::AddY(v, -2.0f), (Vector3{1.0f, 0.0f, 3.0f}));
    EXPECT_EQ(TransformUtils::AddZ(v, 1.0f), (Vector3{1.0f, 2.0f, 4.0f}));
}

// The input's share of the source range is applied to the target range: 15 in 0 to 10 is 1.5,
// which gives 100 + 1.5 * 100 = 250. The target may run downwards: 2 of 4 is halfway from 1 to -1.
TEST(TolverHelpersTest, RemapIsLinearAndUnclamped) {
    EXPECT_EQ(MathsUtils::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_EQ(MathsUtils::Remap(15.0f, 0.0f, 10.0f, 100.0f, 200.0f), 250.0f);
    EXPECT_EQ(MathsUtils::Remap(2.0f, 0.0f, 4.0f, 1.0f, -1.0f), 0.0f);
}

// A positive quarter turn takes +y to -z and +z to +y. The cosine of a single-precision pi / 2 is
// not quite zero, hence the tolerances.
TEST(TolverHelpersTest, RotatingAboutXTurnsYTowardsZAndKeepsX) {
    const Vector3 turned = Vector3Extensions::RotateAngleX({7.0f, 1.0f, 0.0f}, engine::kPi / 2.0f);
    EXPECT_EQ(turned.x, 7.0f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.z, -1.0f, 1e-6f);
    const Vector3 back = Vector3Extensions::RotateAngleX({0.0f, 0.0f, 2.0f}, engine::kPi / 2.0f);
    EXPECT_NEAR(back.y, 2.0f, 1e-6f);
    EXPECT_NEAR(back.z, 0.0f, 1e-6f);
}

// The circle lies in the xz plane, cosine on x and sine on z, and y is copied from the centre. At
// 3pi/2 the point is (1 + 2 * 0, 5, -1 + 2 * -1) = (1, 5, -3).
TEST(TolverHelpersTest, CirclePositionsStartOneStepPastPiAroundTheCentre) {
    const Vector3 center{1.0f, 5.0f, -1.0f};
    const auto full = Formations::GetCirclePositionsAround(center, 2.0f, 4, 1.0f, 0.0f);
    // Steps of a quarter turn from pi: 3pi/2, 2pi, 5pi/2, 3pi.
    const Vector3 expected[] = {
        {1.0f, 5.0f, -3.0f}, {3.0f, 5.0f, -1.0f}, {1.0f, 5.0f, 1.0f}, {-1.0f, 5.0f, -1.0f}};
    ASSERT_EQ(full.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(full[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_EQ(full[i].y, 5.0f);
        EXPECT_NEAR(full[i].z, expected[i].z, 1e-5f) << i;
    }
    // An arc factor of 0.5 makes 8 steps of the turn, all of them placed; a start offset of
    // 0.5 skips the first floor(0.5 / 0.5 * 4) = 4.
    EXPECT_EQ(Formations::GetCirclePositionsAround(center, 2.0f, 4, 0.5f, 0.0f).size(), 8u);
    const auto skipped = Formations::GetCirclePositionsAround(center, 2.0f, 4, 0.5f, 0.5f);
    ASSERT_EQ(skipped.size(), 4u);
    // With four points skipped the first is step 5 of 8: the angle is 9pi/4 and x is about 1 + 2 *
    // 0.7071 = 2.414.
    EXPECT_NEAR(skipped[0].x,
                1.0f + 2.0f * std::cos(2.0f * engine::kPi / 8.0f * 5.0f + engine::kPi), 1e-5f);
}

// The step count comes from dividing by the arc factor, so zero or less gives no usable count;
// each such call logs one error and returns an empty list.
TEST(TolverHelpersTest, AnArcOfZeroGivesNoPointsInsteadOfLoopingForever) {
    engine::CapturingLogSink log;
    EXPECT_TRUE(Formations::GetCirclePositionsAround({}, 1.0f, 3, 0.0f, 0.0f).empty());
    EXPECT_TRUE(Formations::GetCirclePositionsAround({}, 1.0f, 3, -1.0f, 0.0f).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST(TolverHelpersTest, ListsShareAnElementWhenOneOfTheSecondIsInTheFirst) {
    EXPECT_TRUE(ListExtensions::HasAnyCommonElement(std::vector<int>{1, 2, 3}, {5, 3}));
    EXPECT_FALSE(ListExtensions::HasAnyCommonElement(std::vector<int>{1, 2, 3}, {4, 5}));
    EXPECT_FALSE(ListExtensions::HasAnyCommonElement(std::vector<int>{}, {1}));
    EXPECT_FALSE(ListExtensions::HasAnyCommonElement(std::vector<int>{1}, {}));
    const std::string a = "a";
    const std::string b = "b";
    EXPECT_TRUE(ListExtensions::HasAnyCommonElement(std::vector<const std::string*>{&a, &b}, {&b}));
}

// Setting and removing have no effect on the answer, and a symbol that was never set is reported
// as present as well.
TEST(TolverHelpersTest, BuildSymbolsCannotChangeAndAllCountAsSet) {
    PlayerUtils::SetDefineDirective("CHEATS");
    PlayerUtils::RemoveDefineDirective("CHEATS");
    EXPECT_TRUE(PlayerUtils::IsDefineDirectiveExists("CHEATS"));
    EXPECT_TRUE(PlayerUtils::IsDefineDirectiveExists("ANYTHING"));
}

}  // namespace
