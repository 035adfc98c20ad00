#include <string>
#include <vector>

#include "tests/battle/SensorMoverTestSupport.hpp"

namespace {

using engine::Vector3;
using sensor_test::Body;
using sensor_test::BodyPlan;
using sensor_test::kStep;
using sensor_test::SensorFixture;
using Events = std::vector<std::string>;

class UnitSensorTest : public SensorFixture {
protected:
    // A player unit with a sensor (and a mover that stays still) at `position` on `lane`.
    Body Shooter(const std::string& name, Vector3 position, int lane,
                 std::function<void(CombatUnit&)> rules = {}) {
        return Make(BodyPlan(name)
                        .At(position)
                        .Player(true)
                        .OnLane(lane)
                        .Sensor(true)
                        .Mover(true)
                        .Configure([rules](engine::SceneObject& root) {
                            root.GetComponent<UnitMover2D>()->SetEnabled(false);
                            if (rules) rules(*root.GetComponent<CombatUnit>());
                        }));
    }
    Body Enemy(const std::string& name, Vector3 position, int lane) {
        return Make(BodyPlan(name).At(position).OnLane(lane));
    }
    // A stationary target that is no combat unit.
    Body Wall(const std::string& name, Vector3 position) {
        return Make(BodyPlan(name).At(position).Unit(false).Static(true));
    }
};

TEST_F(UnitSensorTest, TheOwnLaneComesFirstNearestItsLaneThenOtherLanesThenOtherTargets) {
    Load(3);  // lanes at x 0, 4, 8
    Body archer = Shooter("Archer", {4.0f, 6.0f, 0.0f}, 1, [](CombatUnit& unit) {
        unit.isRangedAttacker = true;  // free to shoot into other lanes
    });
    // Distances from the archer: Wall 0.5, Near 1, Low 3.5, Side 4, Far 5.
    Wall("Wall", {4.5f, 6.0f, 0.0f});
    Enemy("Near", {4.0f, 5.0f, 0.0f}, 1);
    Body low = Enemy("Low", {4.0f, 2.5f, 0.0f}, 1);
    Enemy("Side", {0.0f, 6.0f, 0.0f}, 0);
    Enemy("Far", {8.0f, 3.0f, 0.0f}, 2);
    Events events;
    Watch(archer, events);

    app->Step(kStep);
    EXPECT_EQ(events, Events{"lock Low,Near,Far,Side,Wall"});
    EXPECT_EQ(archer.sensor->LockedTarget(), low.health);

    // A unit lock holds while it can be damaged, even against a better target.
    Enemy("Closer", {4.0f, 1.0f, 0.0f}, 1);
    app->Step(kStep);
    app->Step(kStep);
    EXPECT_EQ(events.size(), 1u);

    // Invincible: released, and the next choice comes in the same step.
    low.health->SetInvincible(true, -1.0f, 1.0f);
    app->Step(kStep);
    EXPECT_EQ(events,
              (Events{"lock Low,Near,Far,Side,Wall", "unlock", "lock Closer,Near,Far,Side,Wall"}));
}

TEST_F(UnitSensorTest, AStaticLockIsWeighedEveryFrameAndKeptWithoutEventsWhileItStaysFirst) {
    Load(2);
    Body knight = Shooter("Knight", {0.0f, 0.0f, 0.0f}, 0);
    Wall("Wall", {0.0f, 2.0f, 0.0f});
    Events events;
    Watch(knight, events);
    app->Step(kStep);
    ASSERT_EQ(events, Events{"lock Wall"});

    knight.mover->SetWithinPlayerProximity(true);
    app->Step(kStep);
    app->Step(kStep);
    EXPECT_EQ(events, Events{"lock Wall"});
    EXPECT_TRUE(knight.mover->withinPlayerProximity());

    // A unit on the own lane comes into range: it replaces the wall, with no unlock between.
    Body grunt = Enemy("Grunt", {0.0f, 7.0f, 0.0f}, 0);
    app->Step(kStep);
    EXPECT_EQ(events, (Events{"lock Wall", "lock Grunt,Wall"}));
    EXPECT_EQ(knight.sensor->LockedTarget(), grunt.health);
    EXPECT_FALSE(knight.mover->withinPlayerProximity());
}

TEST_F(UnitSensorTest, OnlyTheFirstHitsThatFitTheBufferAreSeen) {
    Load(0);
    Body archer = Make(BodyPlan("Archer").Player(true).Sensor(true).Configure(
        [](engine::SceneObject& root) { root.GetComponent<UnitSensor2D>()->maxEnemies = 2; }));
    // The physics query hands out the older colliders first; the nearest comes last.
    Enemy("A", {0.0f, 3.0f, 0.0f}, -1);
    Enemy("B", {0.0f, 2.0f, 0.0f}, -1);
    Enemy("C", {0.0f, 1.0f, 0.0f}, -1);
    Events events;
    Watch(archer, events);
    app->Step(kStep);
    EXPECT_EQ(events, Events{"lock B,A"});
}

// One lane rule: the shooter's settings, and what it does with a lone target on another lane.
struct LaneCase {
    const char* label;
    bool ranged;
    bool filterRangedLane;
    bool canSwitchLane;
    bool staticTarget;
    Events twoFrames;
    bool switching;
};

class UnitSensorLaneRuleTest : public UnitSensorTest,
                               public ::testing::WithParamInterface<LaneCase> {};

TEST_P(UnitSensorLaneRuleTest, ALoneTargetOnAnotherLane) {
    const LaneCase& c = GetParam();
    Load(2);
    Body shooter = Shooter("Shooter", {0.0f, 0.0f, 0.0f}, 0, [&c](CombatUnit& unit) {
        unit.isRangedAttacker = c.ranged;
        unit.filterRangedLane = c.filterRangedLane;
        unit.canSwitchLane = c.canSwitchLane;
    });
    if (c.staticTarget)
        Wall("T", {4.0f, 1.0f, 0.0f});
    else
        Enemy("T", {4.0f, 1.0f, 0.0f}, 1);
    Events events;
    Watch(shooter, events);
    std::vector<bool> flags;
    for (int frame = 0; frame < 2; ++frame) {
        shooter.mover->SetWithinPlayerProximity(true);
        app->Step(kStep);
        flags.push_back(shooter.mover->withinPlayerProximity());
    }
    EXPECT_EQ(events, c.twoFrames);
    // Every new lock lowers the attack-position flag.
    const bool locks = !c.twoFrames.empty();
    EXPECT_EQ(flags, (std::vector<bool>{!locks, !(locks && c.twoFrames.size() > 1)}));
    EXPECT_EQ(shooter.unit->IsChangingLane(), c.switching);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, UnitSensorLaneRuleTest,
    ::testing::Values(
        LaneCase{"MeleeKeepsToItsLane", false, false, false, false, {}, false},
        // Locked, then dropped by the other-lane test and locked again: every frame.
        LaneCase{"FreeShooterRelocksEveryFrame",
                 true,
                 false,
                 false,
                 false,
                 {"lock T", "unlock", "lock T"},
                 false},
        LaneCase{"LaneFilteredShooterKeepsToItsLane", true, true, false, false, {}, false},
        // A lane switcher follows its target there; its sensor rests during the switch.
        LaneCase{"SwitcherGoesToTheTarget", false, false, true, false, {"lock T"}, true},
        // A stationary target that is no combat unit belongs to no lane.
        LaneCase{"StaticTargetsCountOnEveryLane", false, false, false, true, {"lock T"}, false}),
    [](const ::testing::TestParamInfo<LaneCase>& info) { return std::string(info.param.label); });

TEST_F(UnitSensorTest, ATargetThatLeavesTheLaneIsReleasedTheNextFrame) {
    Load(2);
    Body knight = Shooter("Knight", {0.0f, 0.0f, 0.0f}, 0);
    Body grunt = Enemy("Grunt", {0.0f, 3.0f, 0.0f}, 0);
    Events events;
    Watch(knight, events);
    app->Step(kStep);
    PutOnLane(grunt, 1);
    app->Step(kStep);
    app->Step(kStep);
    EXPECT_EQ(events, (Events{"lock Grunt", "unlock"}));
}

TEST_F(UnitSensorTest, ALaneSwitcherSkipsLanesItHasTravelledWhenItFiltersThem) {
    Load(3);
    auto switcher = [](bool filter) {
        return [filter](CombatUnit& unit) {
            unit.canSwitchLane = true;
            unit.filterTraveledLanes = filter;
        };
    };
    Body filtered = Shooter("Filtered", {4.0f, 3.0f, 0.0f}, 0, switcher(true));
    Body plain = Shooter("Plain", {4.0f, 3.0f, 0.0f}, 0, switcher(false));
    for (const Body* body : {&filtered, &plain}) PutOnLane(*body, 1);  // travelled 0, then 1
    // Back is nearer lane 1's position (4, 0) than Ahead.
    Enemy("Back", {0.0f, 3.0f, 0.0f}, 0);
    Enemy("Ahead", {8.0f, 4.0f, 0.0f}, 2);
    Events filteredEvents;
    Events plainEvents;
    Watch(filtered, filteredEvents);
    Watch(plain, plainEvents);
    app->Step(kStep);
    EXPECT_EQ(filteredEvents, Events{"lock Ahead"});
    EXPECT_EQ(plainEvents, Events{"lock Back,Ahead"});
}

TEST_F(UnitSensorTest, PassedEnemiesAreIgnoredOnEachSide) {
    Load(2);
    auto ignoring = [](CombatUnit& unit) {
        unit.ignorePassedEnemies = true;
        unit.minPassedEnemyDetectionDistance = 1.0f;
    };
    // A player unit at y 0 has passed what lies below y 1; stationary targets are never passed.
    Body knight = Shooter("Knight", {0.0f, 0.0f, 0.0f}, 0, ignoring);
    Enemy("Beside", {0.0f, 0.5f, 0.0f}, 0);
    Enemy("Ahead", {0.0f, 1.5f, 0.0f}, 0);
    Wall("Wall", {0.0f, -1.0f, 0.0f});
    // An enemy at y 0 (lane 1) has passed what lies above y -1.
    Body raider = Make(BodyPlan("Raider")
                           .At({4.0f, 0.0f, 0.0f})
                           .OnLane(1)
                           .Sensor(true)
                           .Mover(true)
                           .Configure([ignoring](engine::SceneObject& root) {
                               root.GetComponent<UnitMover2D>()->SetEnabled(false);
                               ignoring(*root.GetComponent<CombatUnit>());
                           }));
    Make(BodyPlan("Guard").At({4.0f, -0.5f, 0.0f}).Player(true).OnLane(1));
    Make(BodyPlan("Keeper").At({4.0f, -1.5f, 0.0f}).Player(true).OnLane(1));
    Events knightEvents;
    Events raiderEvents;
    Watch(knight, knightEvents);
    Watch(raider, raiderEvents);
    app->Step(kStep);
    EXPECT_EQ(knightEvents, Events{"lock Ahead,Wall"});
    EXPECT_EQ(raiderEvents, Events{"lock Keeper"});
}

TEST_F(UnitSensorTest, ATowerKeepsToItsLaneOnlyWhenItFiltersEnemies) {
    Load(2);
    auto tower = [this](const std::string& name, float x, bool filter) {
        return Make(BodyPlan(name)
                        .At({x, -2.0f, 0.0f})
                        .Player(true)
                        .Unit(false)
                        .Sensor(true)
                        .Configure([filter](engine::SceneObject& root) {
                            root.AddComponent<TowerController>().filterLaneForEnemies = filter;
                        }));
    };
    Body strict = tower("Strict", 0.0f, true);
    Body loose = tower("Loose", 0.2f, false);
    // Side (lane 1) is nearer to both towers than Own (lane 0).
    Enemy("Side", {4.0f, -2.0f, 0.0f}, 1);
    Enemy("Own", {0.0f, 5.0f, 0.0f}, 0);
    Events strictEvents;
    Events looseEvents;
    Watch(strict, strictEvents);
    Watch(loose, looseEvents);
    app->Step(kStep);
    EXPECT_EQ(strictEvents, Events{"lock Own"});
    EXPECT_EQ(looseEvents, Events{"lock Own,Side"});
}

// The escape: a unit that meets an enemy on its lane flies to the least crowded lane.
class UnitSensorEscapeTest : public UnitSensorTest {
protected:
    void SetUp() override {
        Load(3);
        runner = Shooter("Runner", {0.0f, 0.0f, 0.0f}, 0, [](CombatUnit& unit) {
            unit.canSwitchLane = true;
            unit.escapeToLowDifficultyLane = true;
            unit.includeAllLanesForEscape = true;
        });
        chaser = Enemy("Chaser", {0.0f, 3.0f, 0.0f}, 0);
        Watch(runner, events);
    }
    // Bystanders far out of range that make a lane crowded.
    void Crowd(int lane, int count) {
        for (int i = 0; i < count; ++i)
            Enemy("Bystander", {4.0f * static_cast<float>(lane), 40.0f, 0.0f}, lane);
    }

    Body runner;
    Body chaser;
    Events events;
};

TEST_F(UnitSensorEscapeTest, ItFliesToTheLeastCrowdedLane) {
    Crowd(1, 2);
    Crowd(2, 1);
    app->Step(kStep);
    ASSERT_EQ(events, Events{"lock Chaser"});
    app->Step(kStep);
    EXPECT_EQ(events, (Events{"lock Chaser", "unlock"}));
    EXPECT_TRUE(runner.unit->IsChangingLane());
    EXPECT_FALSE(lanes[0]->Contains(runner.unit));
    app->Advance(runner.unit->laneSwitchTime + kStep);
    EXPECT_EQ(runner.unit->AssignedLane(), lanes[2]);
}

TEST_F(UnitSensorEscapeTest, ItStaysWhenItsOwnLaneIsTheSafest) {
    Crowd(1, 3);
    Crowd(2, 3);
    for (int i = 0; i < 3; ++i) app->Step(kStep);
    EXPECT_EQ(events, Events{"lock Chaser"});
    EXPECT_FALSE(runner.unit->IsChangingLane());
    EXPECT_EQ(runner.unit->AssignedLane(), lanes[0]);
}

TEST_F(UnitSensorEscapeTest, ItDoesNothingWhileASwitchIsUnderWay) {
    // An escape would pick lane 2: the runner has left lane 0's list, lane 1 is crowded.
    Crowd(1, 2);
    app->Step(kStep);  // starts; the lock comes first
    ASSERT_EQ(events, Events{"lock Chaser"});
    runner.unit->SwitchLane(lanes[1]);
    // Awake again mid-switch (as at a stun's end), still assigned to lane 0.
    runner.sensor->SetEnabled(true);
    app->Step(kStep);
    app->Step(kStep);
    EXPECT_EQ(events, Events{"lock Chaser"});
    app->Advance(runner.unit->laneSwitchTime + kStep);
    EXPECT_EQ(runner.unit->AssignedLane(), lanes[1]);
}

}  // namespace
