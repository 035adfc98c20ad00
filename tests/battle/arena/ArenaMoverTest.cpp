#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/arena/DemoMover.hpp"
#include "battle/arena/EnemyCircleMover.hpp"
#include "battle/arena/EnemyXZMover.hpp"
#include "tests/battle/ArenaTestSupport.hpp"

namespace {

using arena_test::ArenaFixture;
using arena_test::kFrame;
using engine::Vector3;

class ArenaMoverTest : public ArenaFixture {
protected:
    ArenaMoverTest() { LoadArena(); }

    template <class M>
    M& Enemy(Vector3 at, std::function<void(M&)> configure = {}) {
        const UnitData& kind = Kind("Enemy", 50.0f, [this, configure](engine::SceneObject& root) {
            M& mover = root.AddComponent<M>();
            mover.moveClip.clip = &walk;
            if (configure) configure(mover);
        });
        M& mover = *Place(kind, at).GetComponent<M>();
        mover.OnWithinPlayerProximity.Add([this](bool within) { reports.push_back(within); });
        return mover;
    }
    static Vector3 At(const engine::Component& c) { return c.transform().position(); }
    static engine::AnimationStatePlayer& Clips(const engine::Component& c) {
        return *c.GetComponentInChildren<engine::AnimationStatePlayer>();
    }

    engine::AnimationClip walk{"Walk", 1.0f, true};
    std::vector<bool> reports;
};

// Straight at the player at 1 x 1.5 x 0.5 = 0.75 per second, facing it, until the distance is
// below the zone's stopping distance (2) plus stopOffset (1); there it reports once and stands.
TEST_F(ArenaMoverTest, TheCircleMoverConvergesUntilTheStopRadius) {
    EnemyCircleMover& mover =
        Enemy<EnemyCircleMover>({0, 0, 10}, [](EnemyCircleMover& m) { m.stopOffset = 1.0f; });
    Frames(1);
    Run(1.0f);
    EXPECT_FLOAT_EQ(At(mover).z, 10.0f - 0.75f - 0.75f * kFrame);
    EXPECT_NEAR((mover.transform().forward() - Vector3{0, 0, -1}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(mover.StopRadius(), 3.0f);
    EXPECT_TRUE(reports.empty());

    Run(10.0f);
    const float stopped = At(mover).z;
    EXPECT_LT(stopped, 3.0f);
    EXPECT_GT(stopped, 3.0f - 0.75f * kFrame);
    Run(1.0f);
    EXPECT_FLOAT_EQ(At(mover).z, stopped);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(mover.withinPlayerProximity());
    EXPECT_TRUE(Clips(mover).IsPlaying(&walk));
}

// The stop radius is measured in 3D: standing above the player counts.
TEST_F(ArenaMoverTest, TheCircleMoversStopRadiusIsMeasuredIn3D) {
    struct Case {
        Vector3 at;
        bool within;
    };
    std::vector<EnemyCircleMover*> movers;
    for (const Case& c : {Case{{1.5f, 0.0f, 0.0f}, true}, Case{{1.5f, 1.5f, 0.0f}, false},
                          Case{{0.0f, 1.9f, 0.0f}, true}, Case{{0.0f, 0.0f, -2.5f}, false}})
        movers.push_back(&Enemy<EnemyCircleMover>(c.at));
    Frames(2);
    EXPECT_TRUE(movers[0]->withinPlayerProximity());
    EXPECT_FALSE(movers[1]->withinPlayerProximity());
    EXPECT_TRUE(movers[2]->withinPlayerProximity());
    EXPECT_FALSE(movers[3]->withinPlayerProximity());
    EXPECT_EQ(At(*movers[0]), (Vector3{1.5f, 0.0f, 0.0f}));
    EXPECT_NE(At(*movers[1]), (Vector3{1.5f, 1.5f, 0.0f}));
}

// With orbitBeforeApproach it circles at the distance it has: the distance never shrinks, and
// the first step goes along n x up, to +x for an orbit to the right.
TEST_F(ArenaMoverTest, AnOrbitingCircleMoverCirclesWithoutClosingIn) {
    EnemyCircleMover& mover = Enemy<EnemyCircleMover>(
        {0, 0, 10}, [](EnemyCircleMover& m) { m.orbitBeforeApproach = true; });
    Frames(2);
    const float side = mover.OrbitDirection() == Vector3::right() ? 1.0f : -1.0f;
    EXPECT_GT(At(mover).x * side, 0.0f);
    float distance = At(mover).Magnitude();
    float turned = 0.0f;
    for (int i = 0; i < 256; ++i) {
        Frames(1);
        const float now = At(mover).Magnitude();
        EXPECT_GE(now, distance);
        distance = now;
    }
    // 4 s at 1.5 per second along a circle of radius 10: about 0.6 radians.
    turned = std::atan2(At(mover).x, At(mover).z);
    EXPECT_NEAR(turned * side, 0.6f, 0.02f);
    EXPECT_NEAR(distance, 10.0f, 0.05f);
    EXPECT_TRUE(reports.empty());
}

// A player that walks off lowers the report and stops the walk clip; the enemy follows again.
TEST_F(ArenaMoverTest, TheCircleMoverFollowsAPlayerThatLeaves) {
    EnemyCircleMover& mover = Enemy<EnemyCircleMover>({0, 0, 1});
    Frames(2);
    EXPECT_EQ(reports, std::vector<bool>{true});
    playerCombat->transform().SetPosition({0, 0, -10});
    Frames(1);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Clips(mover).IsPlaying(&walk));
    EXPECT_LT(At(mover).z, 1.0f);
}

// A standing enemy keeps facing the player: turned away by something else, or with the player
// moved round it, it faces the player again in the next frame.
TEST_F(ArenaMoverTest, AStandingCircleMoverTurnsBackToThePlayer) {
    EnemyCircleMover& mover = Enemy<EnemyCircleMover>({1, 0, 0});
    Frames(2);
    ASSERT_EQ(reports, std::vector<bool>{true});
    auto facing = [&] {
        const Vector3 toPlayer = (playerCombat->transform().position() - At(mover)).Normalized();
        return Vector3::Dot(mover.transform().forward(), toPlayer);
    };
    EXPECT_NEAR(facing(), 1.0f, 1e-5f);
    mover.transform().SetRotation(engine::Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    Frames(1);
    EXPECT_NEAR(facing(), 1.0f, 1e-5f);
    playerCombat->transform().SetPosition({1, 0, 1});
    Frames(1);
    EXPECT_EQ(At(mover), (Vector3{1, 0, 0}));
    EXPECT_NEAR(facing(), 1.0f, 1e-5f);
}

// The clip plays at the boost x speed multiplier x the clip's own speed x (1 + the speed stat),
// and the walk at the same boost and stat.
TEST_F(ArenaMoverTest, BoostAndSpeedStatScaleTheWalkAndItsClip) {
    Stat fast;
    fast.currentValue = 0.5f;
    EnemyXZMover& mover = Enemy<EnemyXZMover>({0, 0, 10}, [&fast](EnemyXZMover& m) {
        m.moveClip.speed = 2.0f;
        m.enemySpeedMultiplier = &fast;
    });
    Frames(1);
    mover.speedBoostMultiplier = 1.5f;
    const float z = At(mover).z;
    Frames(1);
    EXPECT_FLOAT_EQ(Clips(mover).GetState(&walk)->speed, 1.5f * 2.0f * 1.5f);
    EXPECT_FLOAT_EQ(z - At(mover).z, 1.5f * (1.0f + 0.5f) * 1.5f * kFrame);
}

// Forward at 1.5 per second; below zToStop it reports once and never moves again, whatever
// the frames bring; a stun holds it before that.
TEST_F(ArenaMoverTest, TheForwardMoverStopsForGoodBelowZToStop) {
    EnemyXZMover& mover = Enemy<EnemyXZMover>({0, 0, 4});
    Frames(1);
    Run(1.0f);
    EXPECT_FLOAT_EQ(At(mover).z, 4.0f - 1.5f - 1.5f * kFrame);

    mover.LowerSpeed(1.0f);
    const Vector3 held = At(mover);
    Run(1.0f);
    EXPECT_EQ(At(mover), held);
    mover.RestoreSpeed(1.0f);

    Run(2.0f);
    const Vector3 stopped = At(mover);
    EXPECT_LT(stopped.z, 1.0f);
    EXPECT_GE(stopped.z, 1.0f - 1.5f * kFrame);
    Run(2.0f);
    EXPECT_EQ(At(mover), stopped);
    EXPECT_EQ(reports, std::vector<bool>{true});
}

// Zig-zag: x turns at the limits while z keeps falling at the forward speed.
TEST_F(ArenaMoverTest, TheForwardMoverZigZagsBetweenItsXLimits) {
    EnemyXZMover& mover = Enemy<EnemyXZMover>({0, 0, 30}, [](EnemyXZMover& m) {
        m.moveSideways = true;
        m.xLimits = {-1.0f, 1.0f};
    });
    Frames(1);
    std::vector<float> turns;
    Vector3 last = mover.SideDirection();
    for (int i = 0; i < 256; ++i) {
        const float z = At(mover).z;
        Frames(1);
        EXPECT_FLOAT_EQ(z - At(mover).z, 1.5f * kFrame);
        EXPECT_LE(std::abs(At(mover).x), 1.0f + 1.5f * kFrame);
        if (mover.SideDirection() != last) {
            turns.push_back(At(mover).x);
            last = mover.SideDirection();
        }
    }
    // 4 s at 1.5 per second sideways: 6 units, so after the first limit a turn every 2 units.
    ASSERT_GE(turns.size(), 2u);
    for (std::size_t i = 1; i < turns.size(); ++i) EXPECT_EQ(turns[i] > 0, turns[i - 1] < 0);
}

TEST_F(ArenaMoverTest, TheDemoMoverDrifts) {
    engine::SceneObject& object = app->scenes().activeScene()->CreateObject("Drift");
    object.AddComponent<DemoMover>().moveVector = {1.0f, 0.0f, -2.0f};
    Run(1.0f);
    EXPECT_EQ(object.transform().position(), (Vector3{1.0f, 0.0f, -2.0f}));
}

}  // namespace
