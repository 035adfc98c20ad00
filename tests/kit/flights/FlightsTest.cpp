/*
 * Checks the flights that carry a unit from one place to another: homing on a moving transform,
 * flying to a fixed point in a set time, and being thrown aside before homing. Each flight starts
 * with DoAnimation, advances as the test steps frames, and reports arrival through a callback that
 * the tests count. The unit is destroyed when its flight ends, so tests that look at it afterwards
 * hold it through a Ref. The curve functions, the arc's midpoint and the scatter points of the
 * spreader are checked by their values alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "kit/flights/CollectibleSpreader.hpp"
#include "kit/flights/MoveDynamicBase.hpp"
#include "kit/flights/MoveDynamicSpread.hpp"
#include "kit/flights/MoveStaticCurve.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace {

using kit_test::KitFixture;

class FlightsTest : public KitFixture {
protected:
    engine::SceneObject& Object(const char* name, engine::Vector3 at) {
        engine::SceneObject& object = scene().CreateObject(name);
        object.transform().SetPosition(at);
        return object;
    }
};

TEST_F(FlightsTest, HomingArrivesOneFrameAfterComingWithinTheThreshold) {
    LoadKit({});
    // 20 per second at 1/64 s moves 0.3125 a frame: from 1 away the third step ends 0.0625
    // short, which is inside sqrt(0.1); the frame after that completes.
    engine::SceneObject& target = Object("Target", {1.0f, 0.0f, 0.0f});
    // The Ref turns false once the unit is destroyed, which lets the test ask about it after the
    // flight. A plain reference would dangle by then.
    engine::Ref<engine::SceneObject> unit(Object("Unit", {}));
    MoveDynamicBase move;
    int arrived = 0;
    move.DoAnimation({}, target.transform(), {}, *unit, [&] { ++arrived; });
    for (int i = 0; i < 3; ++i) {
        Steps(1);
        EXPECT_EQ(arrived, 0) << i;
    }
    EXPECT_NEAR(unit->transform().position().x, 0.9375f, 1e-4f);
    Steps(1);
    EXPECT_EQ(arrived, 1);
    // More frames after the arrival make sure the callback isn't repeated.
    Steps(2);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(unit);
}

TEST_F(FlightsTest, HomingFromTheTargetItselfCompletesOnTheSecondFrame) {
    LoadKit({});
    engine::SceneObject& target = Object("Target", {2.0f, 1.0f, 0.0f});
    engine::SceneObject& unit = Object("Unit", {});
    MoveDynamicBase move;
    int arrived = 0;
    // The unit was created at the origin and is found at the target after one step, so the first
    // argument is where the flight begins, whatever the unit's own position was. Even with no
    // distance to cover, the arrival is reported a frame later.
    move.DoAnimation({2.0f, 1.0f, 0.0f}, target.transform(), {}, unit, [&] { ++arrived; });
    Steps(1);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(unit.transform().position(), (engine::Vector3{2.0f, 1.0f, 0.0f}));
    Steps(1);
    EXPECT_EQ(arrived, 1);
}

TEST_F(FlightsTest, HomingFollowsAMovingTargetAndEndsUncreditedWhenItIsDestroyed) {
    LoadKit({});
    engine::SceneObject& target = Object("Target", {5.0f, 0.0f, 0.0f});
    engine::Ref<engine::SceneObject> unit(Object("Unit", {}));
    MoveDynamicBase move;
    int arrived = 0;
    move.DoAnimation({}, target.transform(), {0.0f, 1.0f, 0.0f}, *unit, [&] { ++arrived; });
    // Running away faster than the unit flies: it never arrives.
    for (int i = 0; i < 40; ++i) {
        // The target gains 0.5 a frame and the unit covers 0.3125, so the gap widens by about 0.19
        // each time, from 5 to roughly 12.5 after 40 frames.
        target.transform().SetPosition(target.transform().position() + engine::Vector3{0.5f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(arrived, 0);
    ASSERT_TRUE(unit);
    // Losing the target ends the flight without the callback, yet the unit is still removed. Code
    // that hands out a reward in the callback therefore gives none here.
    engine::Destroy(&target);
    Steps(3);
    EXPECT_EQ(arrived, 0);
    EXPECT_FALSE(unit);
}

TEST_F(FlightsTest, PointFlightOfNoLengthCompletesAtOnceAndDestroysTheUnit) {
    LoadKit({});
    engine::Ref<engine::SceneObject> unit(Object("Unit", {}));
    MoveDynamicBase move;
    int arrived = 0;
    move.DoAnimation({1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, *unit, [&] { ++arrived; });
    // No frame has been stepped: the callback runs inside DoAnimation. Callers must have their
    // state ready before they start such a flight. The unit's removal is checked after the next
    // step.
    EXPECT_EQ(arrived, 1);
    Steps(1);
    EXPECT_FALSE(unit);
}

TEST_F(FlightsTest, PointFlightLastsTravelOverSpeed) {
    LoadKit({});
    engine::Ref<engine::SceneObject> unit(Object("Unit", {}));
    MoveDynamicBase move;  // 10 units at 20 per second: half a second, 32 frames
    int arrived = 0;
    move.DoAnimation({}, {10.0f, 0.0f, 0.0f}, *unit, [&] { ++arrived; });
    Steps(16);
    EXPECT_EQ(arrived, 0);
    // Half of the time has passed. The bounds around the middle at 5 are wide so that they don't
    // depend on the exact shape of the curve.
    EXPECT_GT(unit->transform().position().x, 3.0f);
    EXPECT_LT(unit->transform().position().x, 7.0f);
    // Makes 36 frames in all, four more than the flight needs.
    Steps(20);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(unit);
}

// With an exponent of 1.5, easing in at 0.25 gives 0.125 and easing out about 0.35, the same curve
// mirrored. The combined kind scales its first half: (2 x 0.25)^1.5 / 2, about 0.177. A value
// outside the enum, here 9, falls back to linear.
TEST(LerpCurveTest, EachKindPicksItsCurve) {
    struct Case {
        MoveDynamicBase::LerpCurve kind;
        float at;
        float value;
    };
    const Case cases[] = {
        {MoveDynamicBase::LerpCurve::Linear, 0.3f, 0.3f},
        {MoveDynamicBase::LerpCurve::EaseIn, 0.25f, std::pow(0.25f, 1.5f)},
        {MoveDynamicBase::LerpCurve::EaseOut, 0.25f, 1.0f - std::pow(0.75f, 1.5f)},
        {MoveDynamicBase::LerpCurve::EaseInOut, 0.25f, std::pow(0.5f, 1.5f) / 2.0f},
        {static_cast<MoveDynamicBase::LerpCurve>(9), 0.7f, 0.7f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MoveDynamicBase::GetLerpCurve(c.kind, 1.5f)(c.at), c.value, 1e-5f)
            << static_cast<int>(c.kind);
    }
}

TEST_F(FlightsTest, SpreadWithoutRadiusThrowsToSourcePlusOffset) {
    LoadKit({});
    MoveDynamicSpread spread;
    // A radius of 0 takes the chance out of the throw, so its end is exact: (1, 0, 1) plus the
    // offset (0, 2, 0) is (1, 2, 1). The unit is there before a frame has run.
    spread.spreadRadius = 0.0f;
    spread.sourceOffset = {0.0f, 2.0f, 0.0f};
    engine::SceneObject& unit = Object("Unit", {});
    spread.DoAnimation({1.0f, 0.0f, 1.0f}, {9.0f, 0.0f, 1.0f}, unit, {});
    EXPECT_EQ(unit.transform().position(), (engine::Vector3{1.0f, 2.0f, 1.0f}));
}

TEST_F(FlightsTest, SpreadHomingFliesOnAfterTheThrow) {
    LoadKit({});
    MoveDynamicSpread spread;
    spread.spreadDuration = 0.25f;
    engine::SceneObject& target = Object("Target", {0.0f, 0.0f, 6.0f});
    engine::Ref<engine::SceneObject> unit(Object("Unit", {}));
    int arrived = 0;
    spread.DoAnimation({}, target.transform(), {}, *unit, [&] { ++arrived; });
    // The throw lasts 0.25 s, or 16 frames, so this is its middle. The 60 steps below cover the
    // rest of it and the homing.
    Steps(8);
    EXPECT_EQ(arrived, 0);
    Steps(60);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(unit);
}

TEST(MoveStaticCurveTest, DefaultRangesShiftTheMidpointHalfSidewaysAndUpByOneEightToTwo) {
    MoveStaticCurve curve;
    for (std::uint32_t seed : {1u, 2u, 3u, 44u, 555u}) {
        engine::Random::Seed(seed);
        // The plain middle of the two points is (2, 1, 3). The sideways shift of 0.5 makes x 2.5,
        // z stays at 3, and a random rise of 1.8 to 2 puts y between 2.8 and 3. Several seeds try
        // different draws against the same bounds.
        const engine::Vector3 mid = curve.Midpoint({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 6.0f});
        EXPECT_FLOAT_EQ(mid.x, 2.5f) << seed;
        EXPECT_GE(mid.y, 1.0f + 1.8f);
        EXPECT_LE(mid.y, 1.0f + 2.0f);
        EXPECT_FLOAT_EQ(mid.z, 3.0f);
    }
}

TEST_F(FlightsTest, SpreaderThrowsNothingForNoAmountAndLandsAroundTheSource) {
    // The builder adds nothing, since the test counts the objects made and ignores what they
    // contain.
    static const engine::ObjectTemplate pickup{"Pickup", [](engine::SceneObject&) {}};
    ResourceData wood;
    wood.unitCollectibleObject = &pickup;
    LoadKit({});
    engine::SceneObject& root = Object("Pickups", {});
    auto& spreader = root.AddComponent<CollectibleSpreader>();
    spreader.parent = &root.transform();
    spreader.radius = 1.0f;
    // An amount of zero or below creates no objects; the three asked for afterwards become
    // children of the given parent.
    spreader.SpitOutCollectible(0, {}, &wood);
    spreader.SpitOutCollectible(-3, {}, &wood);
    EXPECT_EQ(root.transform().childCount(), 0);
    spreader.SpitOutCollectible(3, {}, &wood);
    EXPECT_EQ(root.transform().childCount(), 3);
    engine::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 p = spreader.GetOutputPoint({1.0f, 2.0f, 3.0f});
        // Points are scattered on the level of the source and at a distance from 1 to 3 for a
        // radius of 1, so none lands on the source itself. The small tolerance allows for
        // rounding, and the fixed seed keeps the 200 draws repeatable.
        EXPECT_EQ(p.y, 2.0f);
        const float d = engine::Vector3::Distance(p, {1.0f, 2.0f, 3.0f});
        EXPECT_GE(d, 1.0f - 1e-4f);
        EXPECT_LE(d, 3.0f + 1e-4f);
    }
}

}  // namespace
