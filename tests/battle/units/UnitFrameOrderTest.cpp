#include <string>
#include <vector>

#include "tests/battle/SensorMoverTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using engine::Vector3;
using sensor_test::Body;
using sensor_test::BodyPlan;
using sensor_test::kStep;
using sensor_test::SensorFixture;
using Events = std::vector<std::string>;

// An attacker that writes every attack the controller hands it into the test's log.
class RecordingAttacker : public UnitAttackerBase {
public:
    Events* events = nullptr;
    void DoAttack(const SharedDamageableList& targets) override {
        UnitAttackerBase::DoAttack(targets);
        if (events) events->push_back("attack " + std::to_string(targets ? targets->size() : 0));
    }
};

class UnitFrameOrderTest : public SensorFixture {
protected:
    // A full player unit: sensor, mover, controller and attacker, released at once.
    Body Unit(const std::string& name, Vector3 position, int lane,
              std::function<void(CombatUnit&, UnitController&)> setup) {
        Body made = Make(BodyPlan(name)
                             .At(position)
                             .Player(true)
                             .OnLane(lane)
                             .Sensor(true)
                             .Mover(true)
                             .Configure([this, setup](engine::SceneObject& root) {
                                 UnitController& controller = root.AddComponent<UnitController>();
                                 controller.doCustomSpawn = false;
                                 root.AddComponent<RecordingAttacker>().events = &events;
                                 if (setup) setup(*root.GetComponent<CombatUnit>(), controller);
                             }));
        // Its controller holds the unit until an entrance; these tests need none.
        app->Step(kStep);
        made.sensor->SetEnabled(true);
        made.mover->SetEnabled(true);
        Watch(made, events);
        made.mover->OnWithinPlayerProximity.Add(
            [this](bool within) { events.push_back(within ? "flag 1" : "flag 0"); });
        return made;
    }

    Events events;
};

TEST_F(UnitFrameOrderTest, ARenewedLockGetsItsAttackPositionBackInTheSameFrame) {
    Load(2);  // lanes at x 0 and 4
    Make(BodyPlan("T").At({0.0f, 2.0f, 0.0f}).OnLane(0));
    // A ranged unit free to shoot into other lanes, its target within its stop distances.
    Unit("Archer", {4.0f, 0.0f, 0.0f}, 1, [](CombatUnit& unit, UnitController&) {
        unit.isRangedAttacker = true;
        unit.GetComponent<UnitMover2D>()->stopDistanceToTarget = {5.0f, 3.0f};
    });
    for (int i = 0; i < 3; ++i) app->Step(kStep);
    // Every frame: sensor (released, locked again, flag down), mover (flag up), controller.
    EXPECT_EQ(events, (Events{"lock T", "flag 1", "attack 1",                      //
                              "unlock", "lock T", "flag 0", "flag 1", "attack 1",  //
                              "unlock", "lock T", "flag 0", "flag 1", "attack 1"}));
}

TEST_F(UnitFrameOrderTest, AUnitThatStopsShootingNeverAttacksATargetItsSensorReleased) {
    Load(1);
    Body target = Make(BodyPlan("T").At({0.0f, 3.0f, 0.0f}).OnLane(0));
    Unit("Careful", {0.0f, 0.0f, 0.0f}, 0, [](CombatUnit&, UnitController& controller) {
        controller.stopShootingWhenNoEnemyInRange = true;
        controller.ignoreProximity = true;
    });
    app->Step(kStep);
    app->Step(kStep);
    ASSERT_EQ(events, (Events{"lock T", "attack 1", "attack 1"}));

    target.health->SetInvincible(true, -1.0f, 1.0f);  // released by the next sensor step
    for (int i = 0; i < 3; ++i) app->Step(kStep);
    EXPECT_EQ(events, (Events{"lock T", "attack 1", "attack 1", "unlock"}));

    target.health->SetInvincible(false, -1.0f, 1.0f);  // locked anew, attacked again
    app->Step(kStep);
    EXPECT_EQ(events, (Events{"lock T", "attack 1", "attack 1", "unlock", "lock T", "attack 1"}));
}

TEST_F(UnitFrameOrderTest, SearchingRelockingAndWalkingAllocateNothingPerFrame) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    Load(2);
    for (int i = 0; i < 40; ++i) {
        const float y = -0.05f * static_cast<float>(i);
        // Free shooters whose only targets stand on the other lane: a new lock every frame.
        Make(BodyPlan("Shooter")
                 .At({0.0f, y, 0.0f})
                 .Player(true)
                 .OnLane(0)
                 .Sensor(true)
                 .Mover(true)
                 .Configure([](engine::SceneObject& root) {
                     root.GetComponent<CombatUnit>()->isRangedAttacker = true;
                 }));
        // Enemies walking their lane, searching a range where nothing stands.
        Make(BodyPlan("Walker")
                 .At({4.0f, 2.0f + 0.05f * static_cast<float>(i), 0.0f})
                 .OnLane(1)
                 .Sensor(true)
                 .Mover(true)
                 .Configure([](engine::SceneObject& root) {
                     root.GetComponent<UnitSensor2D>()->detectionRange = 0.5f;
                     root.GetComponent<UnitMover2D>()->moveSpeed = 0.1f;
                 }));
    }
    for (int i = 0; i < 10; ++i) app->Step(kStep);
    int locks = 0;
    engine::Scene& scene = *app->scenes().activeScene();
    std::vector<UnitSensor2D*> sensors;
    scene.FindComponents(sensors);
    for (UnitSensor2D* sensor : sensors)
        sensor->OnTargetLocked.Add([&locks](const SharedDamageableList&) { ++locks; });

    test_support::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) app->Step(kStep);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(locks, 40 * 30);
}

}  // namespace
