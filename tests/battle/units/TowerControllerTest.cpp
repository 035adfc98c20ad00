/*
 * Builds a single tower in a small battle and checks how it picks its lane, tracks a target and
 * fires. MakeTower attaches the controller to an attacker object, and one step runs before a test
 * reads the lane or attacks. Targets reach the controller through the probe sensor's Announce.
 * AttackNow answers with a bool and leaves any shot in the fixture's `shots`, while PlayAttack
 * reports through two callbacks that the tests log in order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/attacks/UnitAttackerRanged.hpp"
#include "battle/attacks/UnitAttackerRangedLinear.hpp"
#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/units/TowerController.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/battle/AttackerTestSupport.hpp"

namespace {

using attacker_test::AttackerFixture;
using attacker_test::kFine;

class TowerControllerTest : public AttackerFixture {
protected:
    struct Tower {
        TowerController* controller = nullptr;
        UnitAttackerBase* attacker = nullptr;
        unit_test::ProbeSensor* sensor = nullptr;
        engine::Transform* turret = nullptr;
    };

    // A tower at `position` with a ranged (or laser) attacker, no visual of its own: the tower
    // is the visual.
    template <class A = UnitAttackerRanged>
    Tower MakeTower(engine::Vector3 position, bool canAim, bool force) {
        // The callback below fills `tower` by reference while MakeAttacker runs, so it must be
        // declared first. Its members are plain pointers into scene objects and own nothing.
        Tower tower;
        A& attacker = MakeAttacker<A>(
            "Tower", position, &player,
            [&](A& a, Attacker& parts) {
                // Chosen at compile time from the members A has. The branch not taken is dropped,
                // so an attacker without `projectilePrefab` still compiles and gets the same
                // template as its `laserPrefab`.
                if constexpr (requires { a.projectilePrefab; })
                    a.projectilePrefab = &shotTemplate;
                else
                    a.laserPrefab = &shotTemplate;
                a.firePoint = firePoint;
                a.autoAttackDisabled = true;
                tower.controller = &parts.object->AddComponent<TowerController>();
                tower.controller->canAim = canAim;
                tower.controller->forceShootOnAttack = force;
                // This child alone is handed over as the aim body, so a test can read the turn
                // from the turret apart from the tower's root.
                engine::SceneObject& turret = parts.object->CreateChild("Turret");
                tower.turret = &turret.transform();
                tower.controller->aimBody = tower.turret;
            },
            false, false);
        tower.attacker = &attacker;
        tower.sensor = lastAttacker.sensor;
        return tower;
    }
};

TEST_F(TowerControllerTest, TakesTheClosestLaneAndFollowsItsSensor) {
    LoadBattle(3);
    Tower tower = MakeTower({12.0f, -5.0f, 0.0f}, false, false);
    app->Step(kFine);
    // With three lanes the right answer is the middle one, so simply taking the first or the last
    // lane would not pass.
    EXPECT_EQ(tower.controller->AssignedLane(), lanes[1]);

    Damageable& a = MakeTarget("A", {10.0f, 5.0f, 0.0f}, &enemy);
    Damageable& b = MakeTarget("B", {10.0f, 6.0f, 0.0f}, &enemy);
    const SharedDamageableList targets = List({&a, &b});
    tower.sensor->Announce(targets);
    EXPECT_EQ(tower.controller->ActiveTarget(), &a);
    tower.sensor->ResetLockedTarget();
    EXPECT_EQ(tower.controller->ActiveTarget(), nullptr);
    // These are shared pointers, so equality means the controller still holds the very list that
    // was announced.
    EXPECT_EQ(tower.controller->ActiveTargets(), targets);  // kept on unlock

    // Disabled, it no longer follows.
    tower.controller->SetEnabled(false);
    // The new list holds only `b`, so a controller still listening would now report `b` instead of
    // null.
    tower.sensor->Announce(List({&b}));
    EXPECT_EQ(tower.controller->ActiveTarget(), nullptr);
}

TEST_F(TowerControllerTest, AttackNowShootsTheActiveTargetOrReportsNothingToShoot) {
    LoadBattle(2);
    Tower tower = MakeTower({0.0f, -5.0f, 0.0f}, false, false);
    app->Step(kFine);
    EXPECT_FALSE(tower.controller->AttackNow());  // no target
    EXPECT_TRUE(shots.empty());
    // Not ready even though nothing was fired, the same as after the real shot at the end. The
    // returned bool is what tells the two apart.
    EXPECT_FALSE(tower.attacker->IsReadyToAttack());

    Damageable& a = MakeTarget("A", {0.0f, 5.0f, 0.0f}, &enemy);
    tower.sensor->Announce(List({&a}));
    // The lock is not renewed from here on and only the invincibility changes, so the controller
    // has to ask whether the target can be damaged at each AttackNow, not once when it is
    // announced.
    a.SetInvincible(true, -1.0f, 1.0f);
    EXPECT_FALSE(tower.controller->AttackNow());  // cannot be damaged
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(tower.attacker->IsReadyToAttack());

    a.SetInvincible(false, -1.0f, 1.0f);
    EXPECT_TRUE(tower.controller->AttackNow());
    // A wrong count has to end the test here, because the next lines index into `shots`.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].target, "A");
    EXPECT_TRUE(shots[0].isPlayer);  // a tower's shot is the player's
    EXPECT_EQ(shots[0].lane, lanes[0]);
    EXPECT_TRUE(shots[0].laneKnockback);
    EXPECT_FALSE(tower.attacker->IsReadyToAttack());
}

TEST_F(TowerControllerTest, ForcedTowersShootIntoTheirLanesEnemyZoneWithoutATarget) {
    LoadBattle(2);
    lanes[1]->spawnZoneEnemy->transform().SetPosition({10.0f, 17.0f, 0.0f});
    Tower tower = MakeTower({9.0f, -5.0f, 0.0f}, false, true);
    app->Step(kFine);
    EXPECT_TRUE(tower.controller->AttackNow());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0].forced);
    EXPECT_EQ(shots[0].aim, engine::Vector3(10.0f, 17.0f, 0.0f));
    EXPECT_EQ(shots[0].lane, lanes[1]);

    // With a target it fires a forced shot at where the target stands.
    Damageable& a = MakeTarget("A", {10.0f, 4.0f, 0.0f}, &enemy);
    a.SetInvincible(true, -1.0f, 1.0f);  // forced shots do not ask
    tower.sensor->Announce(List({&a}));
    // A target wins over the zone: the aim drops from y 17 to y 4.
    EXPECT_TRUE(tower.controller->AttackNow());
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].aim, engine::Vector3(10.0f, 4.0f, 0.0f));
    EXPECT_EQ(shots[1].target, "");
}

TEST_F(TowerControllerTest, ForcedTowersOutsideTheirLaneAimAtARandomEnemySpawnPoint) {
    // With no lanes the tower is assigned none and falls back on the spawner's zone. Left at its
    // defaults, that zone gives its own position as the random point, which is why the aim can be
    // compared exactly.
    LoadBattle(0);
    engine::SceneObject& zone = app->scenes().activeScene()->CreateObject("Zone");
    zone.transform().SetPosition({4.0f, 30.0f, 0.0f});
    spawner->spawnZone = &zone.AddComponent<SpawnZoneRect>();
    Tower tower = MakeTower({0.0f, 0.0f, 0.0f}, false, true);
    app->Step(kFine);
    EXPECT_EQ(tower.controller->AssignedLane(), nullptr);
    EXPECT_TRUE(tower.controller->AttackNow());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].aim, engine::Vector3(4.0f, 30.0f, 0.0f));
    EXPECT_EQ(shots[0].lane, nullptr);
}

// A laser tower still burning refuses the attack: the board unit hears false and tries again.
TEST_F(TowerControllerTest, ABusyLaserTowerReportsNoShot) {
    LoadBattle(1);
    Tower tower = MakeTower<UnitAttackerRangedLinear>({0.0f, -5.0f, 0.0f}, false, false);
    app->Step(kFine);
    Damageable& a = MakeTarget("A", {0.0f, 5.0f, 0.0f}, &enemy);
    tower.sensor->Announce(List({&a}));
    EXPECT_TRUE(tower.controller->AttackNow());
    ASSERT_EQ(shots.size(), 1u);
    // The refused call adds no shot. The count stays at 1 until the beam is over, and 1.25 s later
    // the next call goes through.
    EXPECT_FALSE(tower.controller->AttackNow());
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_FALSE(tower.attacker->IsReadyToAttack());
    app->Advance(1.25f);
    EXPECT_TRUE(tower.controller->AttackNow());
    EXPECT_EQ(shots.size(), 2u);
}

TEST_F(TowerControllerTest, AimingTurnsTheTurretThenLandsTheBlowAndReturns) {
    LoadBattle(1);
    Tower tower = MakeTower({0.0f, 0.0f, 0.0f}, true, false);
    int returns = 0;
    tower.controller->onReturnLooping.Add([&] { ++returns; });
    app->Step(kFine);
    std::vector<std::string> calls;
    // Without a target and without forced shots: nothing at all.
    tower.controller->PlayAttack([&] { calls.push_back("hit"); }, [&] { calls.push_back("end"); });
    app->Advance(1.0f);
    EXPECT_TRUE(calls.empty());

    Damageable& a = MakeTarget("A", {3.0f, 2.0f, 0.0f}, &enemy);
    tower.sensor->Announce(List({&a}));
    tower.controller->PlayAttack([&] { calls.push_back("hit"); }, [&] { calls.push_back("end"); });
    // 0.1 s wind-up, 0.3 s for the turn and its joined punch, 0.15 s of shake.
    app->Advance(0.53125f);
    EXPECT_TRUE(calls.empty());
    app->Advance(2 * kFine);
    EXPECT_EQ(calls, (std::vector<std::string>{"hit", "end"}));
    EXPECT_EQ(returns, 1);
    // The aim point is 1 above the target: (3, 3) from the turret at the origin, 45 degrees.
    EXPECT_NEAR(tower.turret->eulerAngles().z, 45.0f, 0.01f);
}

TEST_F(TowerControllerTest, WithoutAimingTheBlowComesAtOnceAndTheEndNever) {
    LoadBattle(1);
    // Forcing matters here: with no target announced, an unforced tower would do nothing at all on
    // PlayAttack.
    Tower tower = MakeTower({0.0f, 0.0f, 0.0f}, false, true);
    int returns = 0;
    tower.controller->onReturnLooping.Add([&] { ++returns; });
    app->Step(kFine);
    std::vector<std::string> calls;
    tower.controller->PlayAttack([&] { calls.push_back("hit"); }, [&] { calls.push_back("end"); });
    // No time has passed since the call, so the blow lands inside PlayAttack itself. The end
    // callback does not follow even a second later, so nothing may wait for it on a tower that
    // does not aim.
    EXPECT_EQ(calls, (std::vector<std::string>{"hit"}));
    EXPECT_EQ(returns, 1);
    app->Advance(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"hit"}));
}

}  // namespace
