/*
 * Runs lane, orbit and wander movers through a scene one fixed frame at a time and checks where
 * they stand, which flags and events they raise and when they die. The fixture's helpers turn a
 * BodyPlan into a Body, whose object, unit, mover, sensor and health handles the tests read
 * between steps. Each test loads its lanes first, then makes its bodies, attaches listeners and
 * steps, so a listener misses nothing from the first frame on. A frame lasts 1/64 second, which
 * binary floats hold exactly, so many positions can be compared with plain equality.
 */
#include <cmath>
#include <string>
#include <vector>

#include "battle/animation/AttackAnimationShoot.hpp"
#include "battle/units/OrbitMover2D.hpp"
#include "battle/units/RandomWanderer2D.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "framework/stats/Stat.hpp"
#include "tests/battle/SensorMoverTestSupport.hpp"

namespace {

using engine::Vector3;
using sensor_test::Body;
using sensor_test::BodyPlan;
using sensor_test::kStep;
using sensor_test::SensorFixture;
using Events = std::vector<std::string>;

// A unit's speed per second at the default settings: moveSpeed 1 x 1.5.
constexpr float kSpeed = 1.5f;

// Every test calls Load with a lane count before making a body; with 0 there are no lanes and the
// movers' own limits apply. Bodies placed in one test share a scene, so unrelated ones are set
// well apart along x to keep their targets separate.
class UnitMoverTest : public SensorFixture {
protected:
    // A vertical lane mover (player: up, enemy: down); `setup` sets its fields.
    Body Walker(const std::string& name, Vector3 position, bool player,
                std::function<void(UnitMover2D&)> setup = {}, bool sensor = false, int lane = -1) {
        return Make(BodyPlan(name)
                        .At(position)
                        .Player(player)
                        .OnLane(lane)
                        .Sensor(sensor)
                        .Mover(true)
                        .Configure([setup](engine::SceneObject& root) {
                            // Several tests pass nullptr or leave `setup` out; calling an empty
                            // std::function would throw, hence the check. The plan holds its own
                            // copy of `setup`, but whatever that captured by reference must still
                            // outlive its use.
                            if (setup) setup(*root.GetComponent<UnitMover2D>());
                        }));
    }
    Body Target(const std::string& name, Vector3 position, bool player = false,
                bool isStatic = false) {
        return Make(BodyPlan(name).At(position).Player(player).Static(isStatic));
    }
    // A variant mover with the fixture's settings for movers.
    template <class M>
    Body Variant(const std::string& name, Vector3 position, bool player,
                 std::function<void(M&)> setup) {
        // The plan does not ask for a mover of its own, since M is added below and is meant to be
        // the one mover on the object. It has no sensor either, so variant movers act without a
        // target.
        Body made = Make(BodyPlan(name).At(position).Player(player).Configure(
            [setup, player](engine::SceneObject& root) {
                M& mover = root.AddComponent<M>();
                mover.moveHorizontally = false;
                // Zero spread makes the stop distances repeatable, yet the random draws for them
                // still happen at the start; the wanderer test has to account for both.
                mover.stopDistanceRandomness = {0.0f, 0.0f};
                mover.xLimits = {-50.0f, 50.0f};
                mover.yLimits = {-50.0f, 50.0f};
                // The end lies on the side the unit walks towards, up for a player and down for an
                // enemy, and far beyond the places used here, so no variant test reaches it by
                // accident.
                mover.xOrYToStop = player ? 40.0f : -40.0f;
                // With depth control off z stays 0, which lets tests compare whole vectors.
                mover.enableZOffsetControl = false;
                // Runs last, so a test can override any default set above.
                if (setup) setup(mover);
            }));
        // The lookup by base type finds the M added above. Tests that need M's own methods cast
        // this pointer back with static_cast, which is valid because they name the same M.
        made.mover = made.object->GetComponent<UnitMover2D>();
        return made;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) app->Step(kStep);
    }
};

TEST_F(UnitMoverTest, ItWalksItsLaneAtItsSpeedAndDepth) {
    Load(0);
    Stat bonus;
    bonus.currentValue = 0.5f;
    // (2 + 2 x 0.5) x 1.5 x (speedMultiplier 0.5 x boost 2) = 4.5 per second.
    auto fast = [&bonus](UnitMover2D& mover) {
        mover.moveSpeed = 2.0f;
        // The mover keeps the address of `bonus`, so that local must live as long as the mover is
        // stepped.
        mover.enemySpeedMultiplier = &bonus;
        mover.speedMultiplier = 0.5f;
        mover.speedBoostMultiplier = 2.0f;
    };
    Body up = Walker("Up", {0.0f, 0.0f, 0.0f}, true, fast);
    Body down = Walker("Down", {20.0f, 0.0f, 0.0f}, false, fast);
    Body right = Walker("Right", {-20.0f, 0.0f, 0.0f}, true, [&fast](UnitMover2D& mover) {
        fast(mover);
        mover.moveHorizontally = true;
        mover.moveSpeedSecondary = 7.0f;  // across the main axis only
    });
    app->Step(kStep);
    // 4.5 / 64 = 0.0703125, exactly representable, so the three checks below need no tolerance.
    const float step = 4.5f * kStep;
    EXPECT_EQ(up.position(), Vector3(0.0f, step, 0.0f));
    EXPECT_EQ(down.position(), Vector3(20.0f, -step, 0.0f));
    EXPECT_EQ(right.position(), Vector3(-20.0f + step, 0.0f, 0.0f));
    EXPECT_FALSE(up.mover->withinPlayerProximity());

    // Depth follows the main-axis position: -4..13 maps onto -0.1..0.1.
    for (auto [y, z] : std::vector<std::pair<float, float>>{
             {4.5f, 0.0f}, {-5.0f, -0.1f}, {20.0f, 0.1f}, {13.0f, 0.1f}}) {
        // The middle of -4..13 is 4.5, which gives depth 0. Both -5 and 20 lie outside the range
        // and are clamped to its ends instead of being extrapolated. Movement is switched off so
        // that y keeps the value the depth was computed from.
        Body still = Walker("Still", {40.0f, y, 0.0f}, true, [](UnitMover2D& mover) {
            mover.canMoveOutOrInwards = false;
            mover.enableZOffsetControl = true;
        });
        app->Step(kStep);
        EXPECT_NEAR(still.position().z, z, 1e-6f) << y;
        EXPECT_EQ(still.position().y, y);
    }
}

TEST_F(UnitMoverTest, ThePathEndRaisesTheFlagAndKillsOnceWhenAskedTo) {
    Load(0);
    Body ender = Walker("Ender", {0.0f, 0.0f, 0.0f}, true,
                        [](UnitMover2D& mover) { mover.xOrYToStop = 0.04f; });
    ender.unit->destroyOnPathEnd = true;
    int deaths = 0;
    // Counting calls, not just reading the health, is what shows that later frames past the end do
    // not kill the unit again.
    ender.health->OnHealthEnd.Add([&deaths](Damageable*, const TeamData*, float) { ++deaths; });
    // An inward mover exactly at its end has not reached it (strictly less).
    Body exact = Walker("Exact", {20.0f, 0.0f, 0.0f}, false,
                        [](UnitMover2D& mover) { mover.xOrYToStop = 0.0f; });
    std::vector<bool> flags;
    exact.mover->OnWithinPlayerProximity.Add([&flags](bool within) { flags.push_back(within); });

    Steps(2);  // 0.0234375, then 0.046875 (past 0.04)
    EXPECT_FLOAT_EQ(ender.position().y, 2.0f * kSpeed * kStep);
    // Passing the end and reacting to it take separate frames: the second step carries the unit
    // over 0.04, and the end is noticed when the next step begins.
    EXPECT_EQ(deaths, 0);
    EXPECT_FLOAT_EQ(exact.position().y, -kSpeed * kStep);  // moved on the first step only
    // One entry after two steps: the first step moved the unit from 0 to below its end and
    // announced nothing, the second found it past the end and raised the flag.
    EXPECT_EQ(flags, std::vector<bool>{true});

    Steps(3);
    EXPECT_TRUE(ender.mover->withinPlayerProximity());
    // Unchanged since the second step, so a unit past its end stops walking as well as dying.
    EXPECT_FLOAT_EQ(ender.position().y, 2.0f * kSpeed * kStep);
    EXPECT_EQ(ender.health->CurrentHealth(), 0.0f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(UnitMoverTest, AUnitOnALimitIsPushedBackAtDoubleSpeedWithoutClamping) {
    Load(2);  // lanes at x 0 and 4, 2 wide
    auto box = [](UnitMover2D& mover) {
        mover.xLimits = {-3.0f, 3.0f};
        mover.yLimits = {-3.0f, 3.0f};
    };
    // Without a lane the plain limits count.
    Body edge = Walker("Edge", {0.0f, 3.0f, 0.0f}, true, box);
    // Touches two limits at once, so both axes are corrected in the same step: x inwards from -3
    // and y down from 3.
    Body corner = Walker("Corner", {-3.0f, 3.0f, 0.0f}, true, box);
    // On a lane its width bounds the cross axis; the x limits still clamp a step.
    Body side = Walker("Side", {5.0f, 0.0f, 0.0f}, true, nullptr, false, 1);

    // Expected trace for y: 3 is pushed back by 0.046875 to 2.953125, two normal steps of
    // 0.0234375 lead through 2.9765625 to 3 again, and standing on the limit triggers the next
    // push. The unit therefore oscillates with a period of three steps.
    std::vector<float> edgeY;
    for (int i = 0; i < 4; ++i) {
        app->Step(kStep);
        edgeY.push_back(edge.position().y);
        if (i == 0) {
            EXPECT_EQ(corner.position(),
                      Vector3(-3.0f + kStep, 3.0f - 2.0f * kSpeed * kStep, 0.0f));
            // Lane 1 is centred on x 4 and 2 wide, so its edge is at 5. The correction replaces
            // the walk for this step, which is why y stays 0.
            EXPECT_EQ(side.position(), Vector3(5.0f - kStep, 0.0f, 0.0f));
        }
    }
    // Back in, up to the limit (clamped onto it), and back in again.
    EXPECT_EQ(edgeY, (std::vector<float>{3.0f - 2.0f * kSpeed * kStep, 3.0f - kSpeed * kStep, 3.0f,
                                         3.0f - 2.0f * kSpeed * kStep}));
}

TEST_F(UnitMoverTest, ItApproachesItsTargetUntilWithinTheStopDistances) {
    Load(0);
    auto tolerance = [](UnitMover2D& mover) { mover.stopDistanceToTarget = {0.5f, 0.5f}; };
    Body chaser = Walker("Chaser", {0.0f, 0.0f, 0.0f}, true, tolerance, true);
    // The offset is (3, 2), and neither axis is within 0.5, so both take part in the first step.
    Target("Far", {3.0f, 2.0f, 0.0f});
    // Exactly at the x tolerance counts as reached.
    Body waiter = Walker("Waiter", {20.0f, 0.0f, 0.0f}, true, tolerance, true);
    // The offset is (0.5, 0.25): x sits right on the tolerance, which fails if the comparison is
    // made strict.
    Target("Near", {20.5f, 0.25f, 0.0f});
    // A static target only needs the main axis.
    Body sieger = Walker("Sieger", {-20.0f, 0.0f, 0.0f}, true, tolerance, true);
    // Here x is 3 away, far outside the tolerance, while y is within it. A non-static target at
    // this offset would still be walked to sideways.
    Target("Gate", {-17.0f, 0.25f, 0.0f}, false, true);
    Body climber = Walker("Climber", {40.0f, 0.0f, 0.0f}, true, tolerance, true);
    Target("Tower", {43.0f, 2.0f, 0.0f}, false, true);

    app->Step(kStep);
    // A diagonal step: x across the main axis at the secondary speed, y along it.
    const float diagonal = 1.0f / std::sqrt(2.0f);
    // The direction is built from the sign of each axis, (1, 1) scaled to length 1, not from the
    // true offset (3, 2). Each axis then gets its own speed: 1 for x and 1.5 for y.
    EXPECT_NEAR(chaser.position().x, diagonal * kStep, 1e-6f);
    EXPECT_NEAR(chaser.position().y, diagonal * kSpeed * kStep, 1e-6f);
    EXPECT_FALSE(chaser.mover->withinPlayerProximity());
    EXPECT_EQ(waiter.position(), Vector3(20.0f, 0.0f, 0.0f));
    EXPECT_TRUE(waiter.mover->withinPlayerProximity());
    EXPECT_EQ(sieger.position(), Vector3(-20.0f, 0.0f, 0.0f));
    EXPECT_TRUE(sieger.mover->withinPlayerProximity());
    EXPECT_EQ(climber.position(), Vector3(40.0f, kSpeed * kStep, 0.0f));

    // y comes within 0.5 first (after 1.5 of 2), then x walks alone up to within 0.5 of 3.
    app->Advance(4.0f);
    EXPECT_TRUE(chaser.mover->withinPlayerProximity());
    // At 1.5 / sqrt(2), about 1.06 per second, y needs some 1.4 seconds for its 1.5 units, during
    // which x covers 1. The other 1.5 of x take 1.5 seconds at full secondary speed, so four
    // seconds are enough. The margins here allow for overshooting by up to one step.
    EXPECT_NEAR(chaser.position().y, 1.5f, 0.03f);
    EXPECT_NEAR(chaser.position().x, 2.5f, 0.02f);
    const Vector3 stopped = chaser.position();
    app->Step(kStep);
    EXPECT_EQ(chaser.position(), stopped);
}

TEST_F(UnitMoverTest, BoundaryPositioningAimsAtTheNearestPointOfTheTargetsBox) {
    Load(0);
    auto horizontal = [](bool boundary) {
        return [boundary](UnitMover2D& mover) {
            mover.moveHorizontally = true;
            mover.stopDistanceToTarget = {0.5f, 0.5f};
            mover.checkBoundaryForPositioning = boundary;
        };
    };
    auto boxed = [this](const std::string& name, Vector3 position) {
        // The plan's usual collider is turned off so that the box is the shape whose boundary gets
        // measured.
        Make(BodyPlan(name).At(position).Collider(false).Configure([](engine::SceneObject& root) {
            root.AddComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 2.0f};
        }));
    };
    // The box spans x 4..6: its face lies 0.5 ahead, its centre 1.5.
    Body aiming = Walker("Aiming", {3.5f, 0.0f, 0.0f}, true, horizontal(true), true);
    boxed("Crate", {5.0f, 0.0f, 0.0f});
    Body plain = Walker("Plain", {3.5f, 20.0f, 0.0f}, true, horizontal(false), true);
    boxed("Barrel", {5.0f, 20.0f, 0.0f});
    app->Step(kStep);
    EXPECT_TRUE(aiming.mover->withinPlayerProximity());
    EXPECT_EQ(aiming.position(), Vector3(3.5f, 0.0f, 0.0f));
    // Measured to the centre, the distance is 1.5 against a tolerance of 0.5, so this unit walks
    // on from the very spot where the other one stops.
    EXPECT_FALSE(plain.mover->withinPlayerProximity());
    EXPECT_EQ(plain.position(), Vector3(3.5f + kSpeed * kStep, 20.0f, 0.0f));
}

TEST_F(UnitMoverTest, ForcedAdvanceWalksOnPastItsLineBeforeFacingTargets) {
    Load(0);
    Body pusher = Walker(
        "Pusher", {0.0f, 0.0f, 0.0f}, true,
        [](UnitMover2D& mover) {
            mover.stopDistanceToTarget = {0.5f, 0.5f};
            mover.forceAdvanceTillTargetReached = true;
            // Two steps reach 0.046875 and cross this line; the first, at 0.0234375, does not.
            mover.forceAdvanceTargetXY = 0.04f;
        },
        true);
    Target("Blocker", {0.0f, 0.3f, 0.0f});  // within the stop distances from the start
    std::vector<float> ys;
    std::vector<bool> flags;
    for (int i = 0; i < 4; ++i) {
        app->Step(kStep);
        ys.push_back(pusher.position().y);
        flags.push_back(pusher.mover->withinPlayerProximity());
    }
    const float s = kSpeed * kStep;
    // The blocker is in reach all along, but it is ignored until the line is crossed. The third
    // step is the first to look at it, so the unit stops there and raises the flag.
    EXPECT_EQ(ys, (std::vector<float>{s, 2.0f * s, 2.0f * s, 2.0f * s}));
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true, true}));
}

TEST_F(UnitMoverTest, ModesWithoutATargetReturnToTheFrontOrRoamTheBossZone) {
    Load(0);
    engine::SceneObject& zoneObject = app->scenes().activeScene()->CreateObject("BossZone");
    zoneObject.transform().SetPosition({23.0f, 4.0f, 0.0f});
    // The rectangle keeps its default size, so the destination is fixed at (23, 4) and the
    // roamer's step can be predicted. From (20, 0) the offset is (3, 4), which the secondary speed
    // 1 and main speed 1.5 turn into 3/64 along x and 6/64 along y.
    spawner->bossMovementZone = &zoneObject.AddComponent<SpawnZoneRect>();  // a point
    auto front = [](UnitMover2D& mover) {
        mover.returnToFront = true;
        mover.frontlineThresholdY = 5.0f;
    };
    // Being behind the line depends on the side: a player is behind below y 5, an enemy above it.
    // The four units cover both sides of the line for both teams, and those already beyond it keep
    // their normal speed and direction.
    Body behind = Walker("Behind", {0.0f, 0.0f, 0.0f}, true, front);
    Body beyond = Walker("Beyond", {-10.0f, 6.0f, 0.0f}, true, front);
    Body enemyBehind = Walker("EnemyBehind", {-20.0f, 6.0f, 0.0f}, false, front);
    Body enemyBeyond = Walker("EnemyBeyond", {-30.0f, 4.0f, 0.0f}, false, front);
    Body roamer = Walker("Roamer", {20.0f, 0.0f, 0.0f}, true,
                         [](UnitMover2D& mover) { mover.moveRandomWithinZone = true; });
    app->Step(kStep);
    const float s = kSpeed * kStep;
    EXPECT_EQ(behind.position().y, 2.0f * s);  // back to the front at double speed
    EXPECT_EQ(beyond.position().y, 6.0f + s);
    EXPECT_EQ(enemyBehind.position().y, 6.0f - 2.0f * s);
    EXPECT_EQ(enemyBeyond.position().y, 4.0f - s);
    // The raw offset (3, 4) to the zone's point, not normalised.
    EXPECT_EQ(roamer.position(), Vector3(20.0f + 3.0f * kStep, 4.0f * s, 0.0f));
}

TEST_F(UnitMoverTest, ALinearMoverKeepsToItsLaneAndDiesAtItsThreshold) {
    Load(0);
    Body runner = Walker("Runner", {0.0f, 0.0f, 0.0f}, true, [](UnitMover2D& mover) {
        mover.moveLinear = true;
        // Steps reach 0.0234375, 0.046875 and 0.0703125, so the threshold is crossed on the third
        // one.
        mover.autoDestroyThreshold = 0.05f;
    });
    int deaths = 0;
    runner.health->OnHealthEnd.Add([&deaths](Damageable*, const TeamData*, float) { ++deaths; });
    // With a target a linear mover steps along y only, with the lane's sign (0 counts as +).
    Body sideways = Walker(
        "Sideways", {20.0f, 0.0f, 0.0f}, true,
        [](UnitMover2D& mover) {
            mover.moveLinear = true;
            mover.moveHorizontally = true;
            // The unit starts at x 20, so the threshold has to lie above that or it would die at
            // once.
            mover.autoDestroyThreshold = 30.0f;
        },
        true);
    // Level with the unit in y, so an ordinary horizontal mover would step along x towards it.
    Target("Ahead", {23.0f, 0.0f, 0.0f});

    Steps(2);
    EXPECT_EQ(deaths, 0);
    // For a horizontal mover y is the cross axis, so these steps use the secondary speed 1 instead
    // of 1.5.
    EXPECT_EQ(sideways.position(), Vector3(20.0f, 2.0f * kStep, 0.0f));
    app->Step(kStep);  // 0.0703125: past the threshold, killed in the same step
    EXPECT_EQ(runner.position().y, 3.0f * kSpeed * kStep);
    EXPECT_EQ(deaths, 1);
    Steps(2);
    EXPECT_EQ(deaths, 1);
}

TEST_F(UnitMoverTest, PassedTargetsArePrunedAndReleaseTheLock) {
    Load(0);
    Body knight = Walker("Knight", {0.0f, 0.0f, 0.0f}, true, nullptr, true);
    knight.unit->ignorePassedEnemies = true;
    // For a player unit a target counts as passed once its y is less than the unit's own y plus
    // this distance.
    knight.unit->minPassedEnemyDetectionDistance = 1.0f;
    Body grunt = Target("Grunt", {0.0f, 5.0f, 0.0f});
    Events events;
    Watch(knight, events);
    app->Step(kStep);
    ASSERT_EQ(events, Events{"lock Grunt"});
    // Taken before the target is pruned, so this handle shows whether the shared list itself is
    // emptied or merely swapped for a new one.
    const SharedDamageableList held = knight.mover->CurrentTargets();

    // The knight stands at about y 0.023, so the limit is about 1.023, and a grunt at 0.5 falls
    // below it and counts as passed.
    grunt.object->transform().SetPosition({0.0f, 0.5f, 0.0f});  // now behind the knight
    app->Step(kStep);
    EXPECT_EQ(events, (Events{"lock Grunt", "unlock"}));
    EXPECT_TRUE(held->empty());  // cleared in place, for everyone holding it
    EXPECT_EQ(knight.mover->CurrentTarget(), nullptr);
    EXPECT_FLOAT_EQ(knight.position().y, 2.0f * kSpeed * kStep);  // walks on
}

TEST_F(UnitMoverTest, FreezingStopsTheMoverAndReleasesTheSensorUntilUnfrozen) {
    Load(0);
    Body knight = Walker("Knight", {0.0f, 0.0f, 0.0f}, true, nullptr, true);
    Target("Grunt", {0.0f, 5.0f, 0.0f});
    Events events;
    Watch(knight, events);
    knight.mover->OnWithinPlayerProximity.Add(
        [&events](bool within) { events.push_back(within ? "flag 1" : "flag 0"); });
    app->Step(kStep);
    const Vector3 before = knight.position();

    knight.mover->Freeze();  // announced although the flag was already down
    // The order matters: the flag is lowered and announced before the sensor lets go of its
    // target.
    EXPECT_EQ(events, (Events{"lock Grunt", "flag 0", "unlock"}));
    EXPECT_FALSE(knight.sensor->enabled());
    Steps(3);
    EXPECT_EQ(knight.position(), before);

    knight.mover->Unfreeze();
    EXPECT_TRUE(knight.sensor->enabled());
    app->Step(kStep);
    // The lock is taken afresh on the first step after unfreezing, and Unfreeze itself announces
    // no flag.
    EXPECT_EQ(events, (Events{"lock Grunt", "flag 0", "unlock", "lock Grunt"}));
    EXPECT_FLOAT_EQ(knight.position().y, before.y + kSpeed * kStep);

    // Unlike Freeze this leaves the component running; the steps simply come out with length zero.
    knight.mover->speedMultiplier = 0.0f;  // a stun's share
    const Vector3 stunned = knight.position();
    Steps(2);
    EXPECT_EQ(knight.position(), stunned);
}

TEST_F(UnitMoverTest, TheBodyFacesItsTargetAndPlayerUnitsFaceRightAtZero) {
    Load(0);
    // `dx` is the target's x offset from the unit, and `right` the side the body should then face.
    // At an offset of 0 the team decides: right for a player, left for an enemy.
    struct Case {
        bool player;
        float dx;
        bool right;
    };
    const std::vector<Case> cases{
        {true, 0.0f, true}, {true, -1.0f, false}, {false, 0.0f, false}, {false, 1.0f, true}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const float x = 20.0f * static_cast<float>(i);
        engine::Transform* body = nullptr;
        AttackAnimationShoot* shoot = nullptr;
        Make(BodyPlan("Looker")
                 .At({x, 0.0f, 0.0f})
                 .Player(c.player)
                 .Sensor(true)
                 .Mover(true)
                 .Configure([&body, &shoot, &c](engine::SceneObject& root) {
                     UnitMover2D& mover = *root.GetComponent<UnitMover2D>();
                     mover.lookTowardsTarget = true;
                     // Keeps the unit in place, so `dx` is still the true offset when the facing
                     // is worked out.
                     mover.canMoveOutOrInwards = false;
                     mover.stopDistanceToTarget = {5.0f, 5.0f};
                     engine::SceneObject& child = root.CreateChild("Body");
                     mover.unitBodyTransform = &child.transform();
                     body = &child.transform();
                     shoot = &child.AddComponent<AttackAnimationShoot>();
                     // Starts out wrong on purpose, so the check passes only if the mover updates
                     // the animation too.
                     shoot->facingRight = !c.right;
                 }));
        Target("Mark", {x + c.dx, 2.0f, 0.0f}, !c.player);
        app->Step(kStep);
        // Facing left is a half turn about y, while facing right is no rotation at all.
        const engine::Quaternion expected = c.right ? engine::Quaternion::Identity()
                                                    : engine::Quaternion::Euler(0.0f, 180.0f, 0.0f);
        EXPECT_EQ(body->localRotation(), expected) << i;
        EXPECT_EQ(shoot->facingRight, c.right) << i;
    }
}

TEST_F(UnitMoverTest, AnOrbitMoverWalksToTheFrontLineAndCircles) {
    Load(0);
    auto setup = [](bool clockwise) {
        return [clockwise](OrbitMover2D& mover) {
            mover.orbitFrontlineY = 5.0f;
            mover.orbitRadius = 1.5f;
            mover.orbitSpeed = 1.0f;
            mover.clockwise = clockwise;
        };
    };
    // Starts 0.01 below the front line, so a single step of 0.0234375 takes it across.
    Body counter = Variant<OrbitMover2D>("Counter", {2.0f, 4.99f, 0.0f}, true, setup(false));
    Body clock = Variant<OrbitMover2D>("Clock", {20.0f, 4.99f, 0.0f}, true, setup(true));
    // An inward mover begins at once, wherever it is.
    Body inward = Variant<OrbitMover2D>("Inward", {40.0f, 8.0f, 0.0f}, false, setup(true));
    auto& counterOrbit = static_cast<OrbitMover2D&>(*counter.mover);

    app->Step(kStep);  // up, past the front line
    const float risen = 4.99f + kSpeed * kStep;
    EXPECT_FLOAT_EQ(counter.position().y, risen);
    // Crossing the line is noticed at the start of the following step, so the first frame is still
    // a plain walk.
    EXPECT_FALSE(counterOrbit.IsOrbiting());
    EXPECT_EQ(inward.position(), Vector3(40.0f, 8.0f, 0.0f));
    app->Step(kStep);  // the orbit begins where the unit stands, without a step
    EXPECT_TRUE(counterOrbit.IsOrbiting());
    // The centre takes its x from the unit and its y from the front line, not from the unit's own
    // height of about 5.013.
    EXPECT_EQ(counterOrbit.OrbitCenter(), engine::Vector2(2.0f, 5.0f));
    EXPECT_FLOAT_EQ(counter.position().y, risen);

    app->Step(kStep);  // one step: 1 turn per second is 5.625 degrees per step
    // A point on the circle at the given angle, measured anticlockwise from the positive x
    // direction around (cx, 5). At 185.625 degrees and cx 2 it is about (0.507, 4.853), so the
    // first orbit step moves the unit from near the centre right onto the circle.
    auto onCircle = [](float cx, float degrees) {
        const float r = degrees * engine::kDeg2Rad;
        return Vector3(cx + 1.5f * std::cos(r), 5.0f + 1.5f * std::sin(r), 0.0f);
    };
    // Anticlockwise orbits start at 180 degrees and count up, clockwise ones start at 360 and
    // count down. The inward unit began a frame earlier than the others and has made two steps:
    // 360 - 2 x 5.625 = 348.75.
    for (auto [body, expected] :
         std::vector<std::pair<const Body*, Vector3>>{{&counter, onCircle(2.0f, 185.625f)},
                                                      {&clock, onCircle(20.0f, 354.375f)},
                                                      {&inward, onCircle(40.0f, 348.75f)}}) {
        EXPECT_NEAR(body->position().x, expected.x, 1e-5f) << body->object->name();
        EXPECT_NEAR(body->position().y, expected.y, 1e-5f) << body->object->name();
    }
    EXPECT_NEAR(counterOrbit.OrbitAngle(), 185.625f, 1e-4f);
}

TEST_F(UnitMoverTest, AWandererWalksToRandomPointsAndIdlesAtEach) {
    Load(0);
    // Must come before the unit is made, because its start already draws from this shared
    // generator.
    engine::Random::Seed(77u);
    Body wanderer = Variant<RandomWanderer2D>("Wanderer", {0.0f, 2.0f, 0.0f}, true,
                                              [](RandomWanderer2D& mover) {
                                                  mover.wanderArea = {2.0f, 3.0f};
                                                  mover.idleTimeMin = 0.25f;
                                                  // Equal bounds fix the idle time, so the number of
                                                  // resting steps is known exactly.
                                                  mover.idleTimeMax = 0.25f;
                                                  mover.closeEnoughDistance = 0.2f;
                                              });
    auto& wander = static_cast<RandomWanderer2D&>(*wanderer.mover);
    // The same draws: the start's two stop spreads, then the point's x and y.
    engine::RandomGenerator replay(77u);
    // These two results are always zero but must still be drawn, or the generator would be two
    // values behind and px and py would not match.
    replay.Range(-0.0f, 0.0f);
    replay.Range(-0.0f, 0.0f);
    const float px = replay.Range(-2.0f, 2.0f);
    // The y range starts at 0, so points lie level with the starting position or above it, while x
    // goes to both sides.
    const float py = replay.Range(0.0f, 3.0f);
    EXPECT_EQ(wander.InitialPosition(), engine::Vector2(0.0f, 2.0f));

    app->Step(kStep);  // the first point comes in the first frame, without a step
    ASSERT_TRUE(wander.HasWanderPoint());
    EXPECT_EQ(wander.WanderPoint(), engine::Vector2(px, 2.0f + py));
    EXPECT_EQ(wanderer.position(), Vector3(0.0f, 2.0f, 0.0f));

    app->Step(kStep);
    const engine::Vector2 offset(px, py);
    const engine::Vector2 direction = offset / offset.Magnitude();
    // The direction is normalised here, and then x is scaled by the secondary speed 1 and y by
    // 1.5, so the path is steeper than the straight line to the point.
    EXPECT_NEAR(wanderer.position().x, direction.x * kStep, 1e-6f);
    EXPECT_NEAR(wanderer.position().y, 2.0f + direction.y * kSpeed * kStep, 1e-6f);

    // Close enough: the point goes and the unit idles a quarter second (16 steps).
    wanderer.object->transform().SetPosition({px + 0.1f, 2.0f + py, 0.0f});
    // The unit was put 0.1 from its point, inside the 0.2 that counts as close enough. This step
    // starts the timer at its full value without using any of it up.
    app->Step(kStep);
    EXPECT_FALSE(wander.HasWanderPoint());
    EXPECT_EQ(wander.IdleTimer(), 0.25f);
    const Vector3 resting = wanderer.position();
    // Fifteen steps use 15/64 of the 16/64 second, leaving one step of idling.
    Steps(15);
    EXPECT_FALSE(wander.HasWanderPoint());
    EXPECT_EQ(wanderer.position(), resting);
    // The sixteenth step brings the timer to exactly zero, and the next point is chosen in that
    // same step.
    app->Step(kStep);
    EXPECT_TRUE(wander.HasWanderPoint());
}

}  // namespace
