/*
 * Checks how attackers turn a cooldown clock, a target list and an animation blow into damage or
 * shots. AttackerFixture builds an attacker with probe parts, kept in lastAttacker; tests play the
 * blow by hand with Blow() or make the visual instant so that it falls inside DoAttack. The usual
 * order is: load the battle, make targets and attacker, step, make ready, attack, blow, then
 * compare health or the recorded shots. Expected damage comes from NextSpread, which foretells the
 * next draw of the shared random generator and so has to be called just before the code that
 * draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/attacks/AoeDamageEffect.hpp"
#include "battle/attacks/UnitAttackerMelee.hpp"
#include "battle/attacks/UnitAttackerMeleeAoe.hpp"
#include "battle/attacks/UnitAttackerRanged.hpp"
#include "battle/attacks/UnitAttackerRangedLinear.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "tests/battle/AttackerTestSupport.hpp"

namespace {

using attacker_test::AttackerFixture;
using attacker_test::kFine;
using attacker_test::ProbeVisual;

class UnitAttackerTest : public AttackerFixture {};

// Frames (1/64 s each) until the first ready state, by cooldown and speed boost.
TEST_F(UnitAttackerTest, TheClockMakesTheAttackerReadyAtItsCooldown) {
    // readyAtFrame is the cooldown divided by the boost in force, times 64, and at least 1: 0.25 /
    // 2 x 64 = 8 with the boost, 0.25 x 64 = 16 without it.
    struct Case {
        float cooldown;
        bool boost;
        float boostMultiplier;
        int readyAtFrame;
    };
    const std::vector<Case> cases = {
        {0.0f, false, 1.0f, 1},    // ready in every frame
        {0.25f, false, 1.0f, 16},  // 16 x 1/64
        {0.25f, true, 2.0f, 8},    // twice as fast
        {0.25f, false, 2.0f, 16},  // the boost counts only when asked for
    };
    LoadBattle(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cooldown " << c.cooldown << " boost " << c.boost);
        cooldownValue.currentValue = c.cooldown;
        auto& attacker = MakeAttacker<UnitAttackerMelee>(
            "Clock", {}, &player,
            [&](UnitAttackerMelee& a, Attacker&) { a.speedBoostMultiply = c.boost; }, false, true,
            true);
        // The mover is switched off but its boost multiplier is still read: the third case is
        // ready after 8 frames with a disabled mover.
        lastAttacker.mover->SetEnabled(false);
        lastAttacker.mover->speedBoostMultiplier = c.boostMultiplier;
        int frame = 0;
        // The limit ends the loop when readiness never comes; the test then fails with frame 100
        // instead of hanging.
        while (!attacker.IsReadyToAttack() && frame < 100) {
            app->Step(kFine);
            ++frame;
        }
        EXPECT_EQ(frame, c.readyAtFrame);
        EXPECT_EQ(attacker.TimeTillLastAttack(), 0.0f);
        // Readiness stays until an attack uses it.
        app->Step(kFine);
        EXPECT_TRUE(attacker.IsReadyToAttack());
        engine::Destroy(lastAttacker.object);
        app->Step(kFine);
    }
}

TEST_F(UnitAttackerTest, ADisabledClockNeverRunsAndOnlyForceMakesReady) {
    LoadBattle(0);
    // With cooldown 0 a running clock would be ready after the first frame, so 64 frames without
    // readiness show that the clock stands still.
    cooldownValue.currentValue = 0.0f;
    auto& attacker = MakeAttacker<UnitAttackerMelee>(
        "Still", {}, &player, [](UnitAttackerMelee& a, Attacker&) { a.autoAttackDisabled = true; });
    app->Advance(1.0f);
    EXPECT_FALSE(attacker.IsReadyToAttack());
    attacker.ForceSetReadyToAttack(true);
    EXPECT_TRUE(attacker.IsReadyToAttack());
}

TEST_F(UnitAttackerTest, AnAttackDoesNotRestartTheClock) {
    LoadBattle(0);
    Damageable& foe = MakeTarget("Foe", {1.0f, 0.0f, 0.0f}, &enemy);
    auto& attacker = MakeAttacker<UnitAttackerMelee>("Clock", {}, &player);
    lastAttacker.visual->instant = true;
    // The clock runs in periods of 16 frames: ready at frame 16, attack at frame 30, ready again
    // at frame 32. Had the attack restarted the clock, readiness would come only at frame 30 + 16
    // = 46.
    app->Advance(16 * kFine);
    ASSERT_TRUE(attacker.IsReadyToAttack());
    app->Advance(14 * kFine);
    attacker.DoAttack(List({&foe}));  // two frames before the clock restarts
    EXPECT_FALSE(attacker.IsReadyToAttack());
    app->Step(kFine);
    EXPECT_FALSE(attacker.IsReadyToAttack());
    app->Step(kFine);
    EXPECT_TRUE(attacker.IsReadyToAttack());
}

TEST_F(UnitAttackerTest, DamageSpreadsTenPercentAroundTheDamageValue) {
    LoadBattle(0);
    auto& attacker = MakeAttacker<UnitAttackerMelee>("Spread", {}, &player);
    EXPECT_EQ(attacker.Damage(), 10.0f);  // the stat's value when created
    attacker.SetDamage(50.0f);
    float low = 100.0f, high = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        // The forecast comes before GetDamage because both look at the same coming draw; in the
        // other order it would belong to the following one.
        const float expected = NextSpread(50.0f);
        const float drawn = attacker.GetDamage();
        ASSERT_EQ(drawn, expected);
        low = std::min(low, drawn);
        high = std::max(high, drawn);
    }
    // The range is 50 x 0.9 = 45 to 50 x 1.1 = 55. The wide checks bound the values; the narrow
    // ones show that 2000 draws come within 0.5 of both ends, so a smaller spread would fail too.
    EXPECT_GE(low, 45.0f);
    EXPECT_LT(low, 45.5f);
    EXPECT_LE(high, 55.0f);
    EXPECT_GT(high, 54.5f);
}

TEST_F(UnitAttackerTest, MeleeHitsTheFirstTargetAtTheBlowWithTheMultiplier) {
    LoadBattle(0);
    Damageable& first = MakeTarget("First", {1.0f, 0.0f, 0.0f}, &enemy);
    Damageable& second = MakeTarget("Second", {2.0f, 0.0f, 0.0f}, &enemy);
    auto& attacker = MakeAttacker<UnitAttackerMelee>("Knight", {}, &player);
    ProbeVisual& visual = *lastAttacker.visual;
    attacker.SetAttackMultiplier(2.0f);
    app->Step(kFine);

    attacker.DoAttack(List({&first, &second}));  // not ready yet: nothing
    EXPECT_EQ(visual.plays, 0);
    attacker.ForceSetReadyToAttack(true);
    // Null and empty lists are turned away before the readiness is spent, so the attack after them
    // needs no second ForceSetReadyToAttack.
    attacker.DoAttack(nullptr);
    attacker.DoAttack(List({}));
    EXPECT_EQ(visual.plays, 0);
    EXPECT_TRUE(attacker.IsReadyToAttack());

    attacker.DoAttack(List({&first, &second}));
    EXPECT_EQ(visual.plays, 1);
    EXPECT_FALSE(attacker.IsReadyToAttack());  // used at once, before the blow
    EXPECT_EQ(attacker.ActiveTarget(), &first);
    EXPECT_EQ(first.CurrentHealth(), 100.0f);
    // The damage is drawn at the blow, not at DoAttack, so the forecast is taken just before
    // Blow(). With multiplier 2 the hit lies between 2 x 9 = 18 and 2 x 11 = 22.
    const float hit = 2.0f * NextSpread(10.0f);
    visual.Blow();
    EXPECT_FLOAT_EQ(first.CurrentHealth(), 100.0f - hit);
    EXPECT_EQ(second.CurrentHealth(), 100.0f);

    // A same-team target refuses the hit (the own team is passed).
    Damageable& friendUnit = MakeTarget("Friend", {1.0f, 1.0f, 0.0f}, &player);
    attacker.ForceSetReadyToAttack(true);
    attacker.DoAttack(List({&friendUnit}));
    visual.Blow();
    EXPECT_EQ(friendUnit.CurrentHealth(), 100.0f);
}

TEST_F(UnitAttackerTest, AMeleeTargetStoppedOrGoneBeforeTheBlowTakesNoHit) {
    LoadBattle(0);
    Damageable& stopped = MakeTarget("Stopped", {1.0f, 0.0f, 0.0f}, &enemy);
    Damageable& gone = MakeTarget("Gone", {1.0f, 1.0f, 0.0f}, &enemy);
    auto& attacker = MakeAttacker<UnitAttackerMelee>("Knight", {}, &player);
    ProbeVisual& visual = *lastAttacker.visual;
    app->Step(kFine);

    attacker.ForceSetReadyToAttack(true);
    // DoAttack only starts the swing; the hit belongs to the blow. StopAttack in between takes the
    // target away, so the blow that still comes leaves its health at 100.
    attacker.DoAttack(List({&stopped}));
    attacker.StopAttack();
    visual.Blow();
    EXPECT_EQ(stopped.CurrentHealth(), 100.0f);

    lastAttacker.sensor->Announce(List({&gone}));  // a new lock
    attacker.ForceSetReadyToAttack(true);
    attacker.DoAttack(List({&gone}));
    // The target disappears in mid-swing. The attacker has to notice this at the blow and report a
    // null active target, not a pointer to the destroyed one.
    engine::Destroy(&gone.sceneObject());
    app->Step(kFine);
    visual.Blow();  // nothing to hit, no fault
    EXPECT_EQ(attacker.ActiveTarget(), nullptr);
}

// With stopShootingWhenNoEnemyInRange the controller keeps its own list of living targets; the
// attacker drops what the sensor released until the sensor locks again.
TEST_F(UnitAttackerTest, ReleasedTargetsAreNotAttackedUntilTheSensorLocksAgain) {
    LoadBattle(0);
    Damageable& foe = MakeTarget("Foe", {1.0f, 0.0f, 0.0f}, &enemy);
    auto& attacker = MakeAttacker<UnitAttackerMelee>("Knight", {}, &player);
    ProbeVisual& visual = *lastAttacker.visual;
    visual.instant = true;
    app->Step(kFine);
    // This list plays the part of the controller's own: the test holds on to it after the release
    // and attacks with it again.
    const SharedDamageableList kept = List({&foe});
    lastAttacker.sensor->Announce(kept);

    attacker.StopAttack();  // the sensor released the lock
    EXPECT_EQ(attacker.CurrentTargets(), nullptr);
    attacker.ForceSetReadyToAttack(true);
    attacker.DoAttack(kept);
    EXPECT_EQ(visual.plays, 0);
    // A refused attack keeps the readiness, which is why the attack after the new lock is not
    // forced again.
    EXPECT_TRUE(attacker.IsReadyToAttack());
    EXPECT_EQ(foe.CurrentHealth(), 100.0f);

    // The new lock arrives as a different list object with the same foe, and attacking with the
    // old list works again. What counts is the target, not the identity of the list.
    lastAttacker.sensor->Announce(List({&foe}));
    attacker.DoAttack(kept);
    EXPECT_EQ(visual.plays, 1);
    EXPECT_LT(foe.CurrentHealth(), 100.0f);
}

TEST_F(UnitAttackerTest, AreaMeleeHitsTheFixedTargetThenTheAreaAndReleasesTheLock) {
    LoadBattle(0);
    AoeDamageEffect blast;
    blast.name = "Blast";
    blast.radius = 2.0f;
    blast.targetMask = engine::LayerMask::Of(8);
    // With the side effects off, the health checks below measure damage alone.
    blast.applyKnockback = blast.applyFreeze = blast.applyBurn = false;
    blast.applyInvincibility = blast.applySpeed = false;
    // near is 1 unit from first and far is 3, so a blast of radius 2 reaches near but not far.
    // first takes the fixed hit and the area damage, near only the area damage.
    Damageable& first = MakeTarget("First", {0.0f, 3.0f, 0.0f}, &enemy);
    Damageable& near = MakeTarget("Near", {1.0f, 3.0f, 0.0f}, &enemy);
    Damageable& far = MakeTarget("Far", {0.0f, 6.0f, 0.0f}, &enemy);
    auto& attacker = MakeAttacker<UnitAttackerMeleeAoe>(
        "Smasher", {}, &player,
        [&](UnitAttackerMeleeAoe& a, Attacker&) {
            a.aoeEffect = &blast;
            a.forceLaneFilter = false;
            a.postAttackMovementDelay = 0.5f;
        },
        true, true, true);
    Attacker parts = lastAttacker;
    int unlocks = 0;
    parts.sensor->OnTargetUnlocked.Add([&] { ++unlocks; });
    app->Step(kFine);
    parts.sensor->Announce(List({&first}));

    attacker.ForceSetReadyToAttack(true);
    attacker.DoAttack(List({&first, &near}));
    // The first swing spent the readiness, so the overlapping second one has to be forced. Both
    // now wait for their blows, and the first Blow() belongs to the first swing.
    attacker.ForceSetReadyToAttack(true);
    // The next attack changes the active target; the first swing keeps its own.
    attacker.DoAttack(List({&near}));
    const float hit = NextSpread(10.0f);
    // The copy looks two draws ahead without disturbing the shared generator. The first draw is
    // the fixed hit and is thrown away, the second is the area damage; that one draw serves both
    // targets in reach.
    engine::RandomGenerator ahead = engine::Random::Shared();
    ahead.Range(9.0f, 11.0f);
    const float area = ahead.Range(9.0f, 11.0f);
    parts.visual->Blow();
    EXPECT_FLOAT_EQ(first.CurrentHealth(), 100.0f - hit - area);
    EXPECT_FLOAT_EQ(near.CurrentHealth(), 100.0f - area);
    EXPECT_EQ(far.CurrentHealth(), 100.0f);
    EXPECT_EQ(unlocks, 1);
    // The mover rests for 0.5 s of real time after the blow.
    EXPECT_FALSE(parts.mover->enabled());
    // At time scale 0 the game time stands still, so a rest counted in game time would never end.
    // 0.5 s is 32 frames: the mover is still off after 31 and on again after 33.
    engine::Time::SetTimeScale(0.0f);
    app->Advance(0.5f - kFine);
    EXPECT_FALSE(parts.mover->enabled());
    app->Advance(2 * kFine);
    EXPECT_TRUE(parts.mover->enabled());
    engine::Time::SetTimeScale(1.0f);

    // The second swing is fixed on `near`; gone by its blow: no hit, no area, the lock stays.
    const float firstBefore = first.CurrentHealth();
    engine::Destroy(&near.sceneObject());
    app->Step(kFine);
    parts.visual->Blow();
    EXPECT_EQ(first.CurrentHealth(), firstBefore);
    EXPECT_EQ(unlocks, 1);
}

// Ranged attackers spawn their shots from shotTemplate, and the fixture records what each shot was
// given in shots. The tests read these records and do not wait for a projectile to arrive.
class RangedAttackerTest : public AttackerFixture {
protected:
    // The callback sets the fields before the attacker starts, because the start copies
    // attackMultiplier into the multiplier in use. With 3 and a damage value of 10, a shot does
    // between 27 and 33.
    UnitAttackerRanged& Archer(const TeamData* team, int burst, float rate, bool withUnit = false,
                               bool withVisual = true) {
        return MakeAttacker<UnitAttackerRanged>(
            "Archer", {0.0f, 0.0f, 0.0f}, team,
            [&, burst, rate](UnitAttackerRanged& a, Attacker&) {
                a.projectilePrefab = &shotTemplate;
                a.firePoint = firePoint;
                a.burstCount = burst;
                a.burstRate = rate;
                a.attackMultiplier = 3.0f;
            },
            withUnit, withVisual);
    }
};

TEST_F(RangedAttackerTest, ABurstGoesRoundTheListAtItsRateAndSkipsTheDead) {
    LoadBattle(0);
    Damageable& a = MakeTarget("A", {0.0f, 5.0f, 0.0f}, &enemy);
    Damageable& b = MakeTarget("B", {1.0f, 5.0f, 0.0f}, &enemy);
    auto& archer = Archer(&player, 3, 0.125f);
    app->Step(kFine);
    EXPECT_EQ(archer.AttackMultiplier(), 3.0f);  // its own, copied when it started

    archer.ForceSetReadyToAttack(true);
    archer.DoAttack(List({&a, &b}));
    EXPECT_TRUE(shots.empty());  // the shots leave at the blow
    const float start = engine::Time::time();
    const float first = 3.0f * NextSpread(10.0f);
    lastAttacker.visual->Blow();
    ASSERT_EQ(shots.size(), 1u);
    // 16 frames are 0.25 s, just enough for the second shot after 8 frames and the third after 16.
    // Shot i takes entry i modulo the list size: 0, 1, then 2 % 2 = 0, hence A, B, A.
    app->Advance(16 * kFine);
    ASSERT_EQ(shots.size(), 3u);
    const std::vector<std::string> order = {shots[0].target, shots[1].target, shots[2].target};
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(shots[0].time, start);
    EXPECT_EQ(shots[1].time, start + 0.125f);
    EXPECT_EQ(shots[2].time, start + 0.25f);
    EXPECT_FLOAT_EQ(shots[0].damage, first);
    EXPECT_EQ(shots[0].team, &player);
    EXPECT_EQ(shots[0].position, engine::Vector3(0.0f, 0.5f, 0.0f));  // the fire point
    // A player shot: not forced, no aim point, no lane outside a combat unit or tower.
    EXPECT_FALSE(shots[0].forced);
    EXPECT_EQ(shots[0].aim, engine::Vector3::zero());
    EXPECT_EQ(shots[0].lifetime, 0.0f);

    // The second entry dies after the first shot: its shot is skipped, the rhythm kept.
    shots.clear();
    archer.ForceSetReadyToAttack(true);
    archer.DoAttack(List({&a, &b}));
    const float again = engine::Time::time();
    lastAttacker.visual->Blow();
    // The entry drops out by becoming invincible, with no health lost. This comes after the first
    // shot has left, so the burst must check its target at each shot; the slot at 0.125 s stays
    // empty and A gets the one at 0.25 s.
    b.SetInvincible(true, -1.0f, 1.0f);
    app->Advance(16 * kFine);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].target, "A");
    EXPECT_EQ(shots[1].target, "A");
    EXPECT_EQ(shots[1].time, again + 0.25f);
}

TEST_F(RangedAttackerTest, ShotsFightForTheItemTheirAttackerFightsFor) {
    LoadBattle(0);
    Damageable& a = MakeTarget("A", {0.0f, 5.0f, 0.0f}, &enemy);
    auto& archer = Archer(&player, 1, 0.125f);
    app->Step(kFine);
    BagItemTypeData bowType;
    // The same archer fires first without an item type and then for bowType, so the type has to be
    // taken afresh for each attack. Types are compared by address.
    const BagItemTypeData* const types[] = {nullptr, &bowType};
    for (const BagItemTypeData* type : types) {
        archer.SetSourceItemType(type);
        shots.clear();
        archer.ForceSetReadyToAttack(true);
        archer.DoAttack(List({&a}));
        lastAttacker.visual->Blow();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].itemType, type);
    }
}

TEST_F(RangedAttackerTest, LaneDataFollowsTheUnitsRangedLaneRule) {
    LoadBattle(2);
    struct Case {
        const TeamData* team;
        bool filterRangedLane;
        bool expectLane;
        bool expectPlayer;
    };
    // The lane and its knockback follow filterRangedLane on both sides, while isPlayer follows the
    // team alone; crossing the two gives these rows.
    const std::vector<Case> cases = {
        {&player, true, true, true},
        {&player, false, false, true},
        {&enemy, true, true, false},
        {&enemy, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << c.filterRangedLane);
        const TeamData* other = c.team == &player ? &enemy : &player;
        Damageable& target = MakeTarget("T", {10.0f, 5.0f, 0.0f}, other);
        auto& archer = Archer(c.team, 1, 0.1f, true);
        CombatUnit& unit = *lastAttacker.unit;
        unit.filterRangedLane = c.filterRangedLane;
        unit.SetAssignedLane(lanes[1]);
        lastAttacker.visual->instant = true;
        app->Step(kFine);
        shots.clear();
        archer.ForceSetReadyToAttack(true);
        archer.DoAttack(List({&target}));
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].lane, c.expectLane ? lanes[1] : nullptr);
        EXPECT_EQ(shots[0].laneKnockback, c.filterRangedLane);
        EXPECT_EQ(shots[0].isPlayer, c.expectPlayer);
        // Shooter and target both go before the next case, so that its single shot can only come
        // from its own archer.
        engine::Destroy(lastAttacker.object);
        engine::Destroy(&target.sceneObject());
        app->Step(kFine);
    }
}

TEST_F(RangedAttackerTest, AnEnemyShootsAStaticTargetBelowTheNearSideOfItsCollider) {
    LoadBattle(0);
    engine::ObjectTemplate baseTemplate{"Base", [](engine::SceneObject& root) {
                                            auto& box = root.AddComponent<engine::BoxCollider>();
                                            box.size = {10.0f, 2.0f, 1.0f};
                                            auto& health = root.AddComponent<Damageable>();
                                            health.IsStaticDamagable = true;
                                        }};
    // The box is 10 wide and 2 high around (0, -10), so it spans x from -5 to 5 and its upper side
    // lies at y = -9. For an archer at x = 3 the nearest point is (3, -9).
    engine::SceneObject* base =
        engine::Spawn(baseTemplate, {0.0f, -10.0f, 0.0f}, engine::Quaternion::Identity());
    base->GetComponent<Damageable>()->teamData = &player;
    auto& archer = Archer(&enemy, 1, 0.1f);
    lastAttacker.object->transform().SetPosition({3.0f, 0.0f, 0.0f});
    lastAttacker.visual->instant = true;
    app->Step(kFine);
    archer.ForceSetReadyToAttack(true);
    archer.DoAttack(List({base->GetComponent<Damageable>()}));
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0].forced);
    EXPECT_EQ(shots[0].target, "Base");  // still its target: the direct hit on arrival
    EXPECT_EQ(shots[0].aim, engine::Vector3(3.0f, -10.0f, 0.0f));  // (3, -9) less 1
    EXPECT_FALSE(shots[0].isPlayer);
}

TEST_F(RangedAttackerTest, ShotsFollowTheTargetOrTheAttackerWhenTheirTemplateSaysSo) {
    LoadBattle(0);
    Damageable& target = MakeTarget("Target", {0.0f, 5.0f, 0.0f}, &enemy);
    auto& archer = Archer(&player, 1, 0.1f);
    lastAttacker.visual->instant = true;
    app->Step(kFine);
    // The flags are read when a shot is spawned. As the visual is instant, they can be switched
    // between two attacks and affect only the shots fired afterwards.
    shotsMoveWithTarget = true;
    archer.ForceSetReadyToAttack(true);
    archer.DoAttack(List({&target}));
    shotsMoveWithTarget = false;
    shotsMoveWithAttacker = true;
    archer.ForceSetReadyToAttack(true);
    archer.DoAttack(List({&target}));
    // A forced attack carries a point and no target, hence the empty target name below. Following
    // the attacker still works, since that needs no target.
    archer.DoForcedAttack({4.0f, 4.0f, 0.0f});
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].parent, "Target");
    EXPECT_EQ(shots[1].parent, "Archer");
    EXPECT_EQ(shots[2].parent, "Archer");
    EXPECT_TRUE(shots[2].forced);
    EXPECT_EQ(shots[2].target, "");
    EXPECT_EQ(shots[2].aim, engine::Vector3(4.0f, 4.0f, 0.0f));
}

TEST_F(RangedAttackerTest, AForcedBurstNeedsNoReadinessAndFiresAtThePoint) {
    LoadBattle(0);
    auto& archer = Archer(&player, 2, 0.25f);
    app->Step(kFine);
    ASSERT_FALSE(archer.IsReadyToAttack());
    archer.DoForcedAttack({1.0f, 9.0f, 0.0f});
    const float start = engine::Time::time();
    lastAttacker.visual->Blow();
    // 0.5 s is twice the burst rate, long enough for a third shot, so a count of two shows that
    // the burst stops at burstCount.
    app->Advance(0.5f);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].time, start + 0.25f);
    EXPECT_EQ(shots[1].aim, engine::Vector3(1.0f, 9.0f, 0.0f));
    EXPECT_TRUE(shots[1].forced);
}

TEST_F(RangedAttackerTest, AMissingTemplateIsReportedAndUsesTheReadiness) {
    LoadBattle(0);
    Damageable& target = MakeTarget("Target", {0.0f, 5.0f, 0.0f}, &enemy);
    auto& archer = Archer(&player, 1, 0.1f);
    archer.projectilePrefab = nullptr;
    lastAttacker.visual->instant = true;
    app->Step(kFine);
    archer.ForceSetReadyToAttack(true);
    archer.DoAttack(List({&target}));
    // The readiness is spent although no shot leaves, so an archer without a template has to wait
    // for its clock before it can try, and warn, again.
    EXPECT_FALSE(archer.IsReadyToAttack());
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Missing projectilePrefab or firePoint."));
}

// laserTime is 0.5 s here, and it sets both the lifetime given to the shot and how long the
// attacker stays busy. A unit and a mover are made too, for the lane and movement checks.
class LaserAttackerTest : public AttackerFixture {
protected:
    UnitAttackerRangedLinear& Laser(const TeamData* team) {
        return MakeAttacker<UnitAttackerRangedLinear>(
            "Laser", {}, team,
            [&](UnitAttackerRangedLinear& a, Attacker&) {
                a.laserPrefab = &shotTemplate;
                a.firePoint = firePoint;
                a.laserTime = 0.5f;
            },
            true, true, true);
    }
};

TEST_F(LaserAttackerTest, OneLaserHoldsTheMoverAndRefusesAttacksUntilItsTimeIsPast) {
    LoadBattle(0);
    Damageable& target = MakeTarget("Target", {0.0f, 5.0f, 0.0f}, &enemy);
    auto& laser = Laser(&player);
    Attacker parts = lastAttacker;
    app->Step(kFine);
    laser.ForceSetReadyToAttack(true);
    laser.DoAttack(List({&target}));
    // The laser is busy and holds the mover from DoAttack on, before anything is fired; the shot
    // leaves only at the blow, four frames later.
    EXPECT_TRUE(laser.attacking);
    EXPECT_FALSE(parts.mover->enabled());
    app->Advance(4 * kFine);
    parts.visual->Blow();
    // The laser's time counts from the blow, not from the start of the attack, so the moment is
    // noted here.
    const float fired = engine::Time::time();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].lifetime, 0.5f);
    EXPECT_FALSE(shots[0].forced);
    EXPECT_TRUE(shots[0].isPlayer);

    laser.ForceSetReadyToAttack(true);
    laser.DoAttack(List({&target}));  // refused while the laser runs
    EXPECT_TRUE(laser.IsReadyToAttack());
    EXPECT_EQ(parts.visual->plays, 1);

    while (laser.attacking) app->Step(kFine);
    // The first routine pass after the game time went past fired + 0.5.
    EXPECT_EQ(engine::Time::time(), fired + 0.5f + kFine);
    // The laser ends once the time is greater than fired + 0.5, not equal to it: 32 frames after
    // the blow it is still busy, and frame 33 frees it and gives the mover back.
    EXPECT_TRUE(parts.mover->enabled());
}

TEST_F(LaserAttackerTest, AForcedLaserHasNoLaneAndCountsAsTheEnemySide) {
    LoadBattle(2);
    auto& laser = Laser(&player);
    // With this filter and lane the archers above pass their lane on to the shot, so the missing
    // lane below comes from the forced attack. isPlayer is false although the team is the
    // player's.
    lastAttacker.unit->filterRangedLane = true;
    lastAttacker.unit->SetAssignedLane(lanes[0]);
    lastAttacker.visual->instant = true;
    app->Step(kFine);
    laser.DoForcedAttack({2.0f, 8.0f, 0.0f});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0].forced);
    EXPECT_EQ(shots[0].aim, engine::Vector3(2.0f, 8.0f, 0.0f));
    EXPECT_EQ(shots[0].lane, nullptr);
    EXPECT_FALSE(shots[0].laneKnockback);
    EXPECT_FALSE(shots[0].isPlayer);
    EXPECT_EQ(shots[0].lifetime, 0.5f);
    EXPECT_TRUE(laser.attacking);
}

// The ranged kinds' own multiplier comes before the level's enemy scaling, whichever of the
// two starts first.
TEST_F(UnitAttackerTest, LevelScalingOfEnemiesOutlastsTheRangedKindsOwnMultiplier) {
    LoadBattle(0);
    // The start copies the own multiplier of 3 only when none has been set before, so early keeps
    // 1.5.
    auto& early = MakeAttacker<UnitAttackerRanged>(
        "Early", {}, &enemy, [](UnitAttackerRanged& a, Attacker&) { a.attackMultiplier = 3.0f; });
    early.SetAttackMultiplier(1.5f);  // scaled before the attacker starts
    app->Step(kFine);
    EXPECT_EQ(early.AttackMultiplier(), 1.5f);

    auto& late = MakeAttacker<UnitAttackerRangedLinear>(
        "Late", {}, &enemy,
        [](UnitAttackerRangedLinear& a, Attacker&) { a.attackMultiplier = 3.0f; });
    app->Step(kFine);
    EXPECT_EQ(late.AttackMultiplier(), 3.0f);
    // Setting a multiplier replaces the old one and does not stack: the result is 1.5, not 3 x 1.5
    // = 4.5.
    late.SetAttackMultiplier(1.5f);  // scaled after it started
    EXPECT_EQ(late.AttackMultiplier(), 1.5f);
}

// The real controller: an ordinary enemy's level scaling replaces the ranged kind's own
// multiplier, a player unit keeps its own.
TEST_F(UnitAttackerTest, TheControllersEnemyScalingWinsOverTheOwnMultiplier) {
    level.enemyAttackMultiplier = 1.5f;
    LoadBattle(0);
    // Both units share this set-up, an own multiplier of 3 and a controller, so the team alone
    // decides between 1.5 and 3.
    const auto ranged = [](UnitAttackerRanged& a, Attacker& parts) {
        a.attackMultiplier = 3.0f;
        parts.object->AddComponent<UnitController>().doCustomSpawn = false;
    };
    auto& foe = MakeAttacker<UnitAttackerRanged>("Foe", {}, &enemy, ranged, true);
    auto& ally = MakeAttacker<UnitAttackerRanged>("Ally", {}, &player, ranged, true);
    app->Step(kFine);
    EXPECT_EQ(foe.AttackMultiplier(), 1.5f);
    EXPECT_EQ(ally.AttackMultiplier(), 3.0f);
}

// A unit that attacks only while targets are left keeps its own list of the living ones; once
// the sensor has released them they take no further blow until they are locked again.
TEST_F(UnitAttackerTest, AStopShootingUnitNeverAttacksWhatItsSensorReleased) {
    LoadBattle(0);
    // Cooldown 0 makes the knight ready in every frame, and 1000 health lets the foe outlast all
    // the swings, which take about 10 each.
    cooldownValue.currentValue = 0.0f;
    Damageable& foe = MakeTarget("Foe", {0.0f, 1.0f, 0.0f}, &enemy, 1000.0f);
    MakeAttacker<UnitAttackerMelee>(
        "Knight", {}, &player,
        [](UnitAttackerMelee&, Attacker& parts) {
            UnitController& controller = parts.object->AddComponent<UnitController>();
            controller.doCustomSpawn = false;
            controller.ignoreProximity = true;
            controller.stopShootingWhenNoEnemyInRange = true;
            parts.visual->instant = true;
        },
        true);
    Attacker parts = lastAttacker;
    app->Step(kFine);
    parts.sensor->Announce(List({&foe}));
    app->Advance(4 * kFine);
    const float fighting = foe.CurrentHealth();
    EXPECT_LT(fighting, 1000.0f);
    const int swings = parts.visual->plays;
    // Three swings in four frames leave one frame for the controller to take up the lock.
    EXPECT_GE(swings, 3);

    parts.sensor->ResetLockedTarget();
    // At cooldown 0, eight frames would give time for several swings, so an unchanged count means
    // that the released foe is really refused.
    app->Advance(8 * kFine);
    EXPECT_EQ(parts.visual->plays, swings);
    EXPECT_EQ(foe.CurrentHealth(), fighting);

    parts.sensor->Announce(List({&foe}));
    app->Advance(2 * kFine);
    EXPECT_GT(parts.visual->plays, swings);
    EXPECT_LT(foe.CurrentHealth(), fighting);
}

}  // namespace
