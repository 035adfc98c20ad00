/*
 * Drives a ranged attacker with several emitters through attack turns, rebuilds, bullet damage and
 * self-destruction. Each entry ties an emitter to a turn interval, a damage factor and an aiming
 * rule; DoAttack starts the emitters that are due, and the attacker initialises the bullets they
 * release. Count tallies what an emitter releases, while the fixture's shots list holds what was
 * initialised, so comparing the two shows missed or doubled initialisation. Expected random values
 * are worked out before the call that makes the draw. The self-destruct tests call the collision
 * handlers themselves instead of waiting for physics contacts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/attacks/AoeDamageEffect.hpp"
#include "battle/attacks/UnitAttackerRangedMultimode.hpp"
#include "battle/projectiles/ProjectileSensor.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/shot/PatternShot.hpp"
#include "engine/shot/ShotBullet.hpp"
#include "engine/shot/ShotController.hpp"
#include "tests/battle/AttackerTestSupport.hpp"

namespace {

using attacker_test::AttackerFixture;
using attacker_test::kFine;

class MultimodeAttackerTest : public AttackerFixture {
protected:
    // An emitter child of the unit: its controller and its shot on one object, bullets of the
    // fixture's recording shot, one bullet a burst along the up axis.
    engine::ShotController& Emitter(engine::SceneObject& unit, const std::string& name,
                                    engine::ShotPattern pattern = {1, 0.0f, 1, 0.0f, 1.0f}) {
        engine::SceneObject& object = unit.CreateChild(name);
        auto& controller = object.AddComponent<engine::ShotController>();
        auto& shot = object.AddComponent<engine::PatternShot>();
        shot.pattern = pattern;
        shot.bulletTemplate = &shotTemplate;
        return controller;
    }
    // By default an entry fires every turn, does not aim and has a factor of 0, which counts as 1
    // for the damage.
    static RangedAttacker Entry(engine::ShotController& controller, int every = 1,
                                float factor = 0.0f, bool aim = false) {
        RangedAttacker entry;
        entry.shootPerAttackTurn = every;
        entry.projectileDamageMultiplier = factor;
        entry.targetFromSensor = aim;
        entry.attackerShotController = &controller;
        return entry;
    }
    // Counts the bullets an emitter releases, whoever initialises them.
    void Count(engine::ShotController& controller, int& fired) {
        // The connection is kept in the fixture, so counting goes on after this call returns. The
        // counter is captured by reference and must outlive any burst the emitter still fires.
        counters.push_back(controller.Shot()->onShotFired.Connect(
            [&fired](engine::SceneObject&, engine::ShotController*) { ++fired; }));
    }
    // Only the collider is filled in. The other object needs one, or the collision carries null.
    static engine::Collision Touch(engine::SceneObject& other) {
        engine::Collision collision;
        collision.collider = other.GetComponent<engine::Collider>();
        return collision;
    }

    std::vector<engine::ScopedConnection> counters;
};

TEST_F(MultimodeAttackerTest, EachEmitterFiresOnEveryNthAttackTurnAndAimsOnlyWhenAsked) {
    LoadBattle(0);
    Damageable& foe = MakeTarget("Foe", {1.0f, 1.0f, 0.0f}, &player);
    engine::ShotController *every = nullptr, *second = nullptr, *third = nullptr;
    auto& attacker = MakeAttacker<UnitAttackerRangedMultimode>(
        "Gunner", {}, &enemy, [&](UnitAttackerRangedMultimode& a, Attacker& parts) {
            every = &Emitter(*parts.object, "Every");
            second = &Emitter(*parts.object, "Second");
            third = &Emitter(*parts.object, "Third");
            // Values below 2 mean every turn.
            a.rangedAttackers = {Entry(*every, 0, 0.0f, true), Entry(*second, 2),
                                 Entry(*third, 3, 0.0f, true)};
        });
    // The counts are read right after DoAttack with no step in between, so the attack's visual
    // must not hold the shots back.
    lastAttacker.visual->instant = true;
    app->Step(kFine);
    int a = 0, b = 0, c = 0;
    Count(*every, a);
    Count(*second, b);
    Count(*third, c);

    attacker.DoAttack(List({&foe}));  // not ready: nothing
    // The refused call does not use up a turn either: if it did, the second emitter would already
    // fire in the first turn below.
    EXPECT_EQ(a, 0);
    std::vector<std::string> turns;
    for (int turn = 1; turn <= 6; ++turn) {
        a = b = c = 0;
        attacker.ForceSetReadyToAttack(true);
        // The first turn has no target at all, and still fires without aiming.
        attacker.DoAttack(turn == 1 ? List({}) : List({&foe}));
        turns.push_back(std::string(a ? "A" : "") + (b ? "B" : "") + (c ? "C" : ""));
        if (turn == 1) {
            EXPECT_EQ(every->aimTarget.Get(), nullptr);
            EXPECT_EQ(attacker.ActiveTarget(), nullptr);
        }
    }
    // The first emitter is due on all six turns, the second on 2, 4 and 6, the third on 3 and 6.
    // The turn without a target counts like the others.
    EXPECT_EQ(turns, (std::vector<std::string>{"A", "AB", "AC", "AB", "A", "ABC"}));
    EXPECT_EQ(every->aimTarget.Get(), &foe.transform());
    EXPECT_EQ(third->aimTarget.Get(), &foe.transform());
    // It fired three times with the foe in the list, but its entry does not ask for aiming, so its
    // target is never set.
    EXPECT_EQ(second->aimTarget.Get(), nullptr);
    EXPECT_FALSE(attacker.IsReadyToAttack());

    // The unit turns its up side to the target over 0.1 s: z = atan2(1, 1) - 90.
    app->Advance(0.2f);
    // 45 - 90 gives -45, which reads as 315 in Euler angles.
    EXPECT_NEAR(attacker.transform().eulerAngles().z, 315.0f, 0.01f);
}

TEST_F(MultimodeAttackerTest, ARandomAimPicksThroughTheSharedGeneratorAndNoEmittersMeansNoAttack) {
    LoadBattle(0);
    Damageable& left = MakeTarget("Left", {-2.0f, 2.0f, 0.0f}, &player);
    Damageable& right = MakeTarget("Right", {2.0f, 2.0f, 0.0f}, &player);
    engine::ShotController* emitter = nullptr;
    auto& attacker = MakeAttacker<UnitAttackerRangedMultimode>(
        "Gunner", {}, &enemy, [&](UnitAttackerRangedMultimode& a, Attacker& parts) {
            emitter = &Emitter(*parts.object, "Random");
            RangedAttacker entry = Entry(*emitter, 1, 0.0f, true);
            entry.randomTarget = true;
            a.rangedAttackers = {entry};
            a.rotateTowardsTargetOnAttack = false;
        });
    lastAttacker.visual->instant = true;
    app->Step(kFine);
    std::vector<const engine::Transform*> expected, picked;
    for (int turn = 0; turn < 8; ++turn) {
        // A copy predicts the pick without moving the shared generator on. It is taken anew each
        // turn, just before DoAttack, and matches only while the pick is the first draw the attack
        // makes. Range(0, 2) gives 0 or 1, the index into the list: 0 is Left, 1 is Right.
        engine::RandomGenerator copy = engine::Random::Shared();
        expected.push_back(copy.Range(0, 2) == 0 ? &left.transform() : &right.transform());
        attacker.ForceSetReadyToAttack(true);
        attacker.DoAttack(List({&left, &right}));
        picked.push_back(emitter->aimTarget.Get());
    }
    EXPECT_EQ(picked, expected);
    // Without both sides turning up, equal lists could also come from an attacker that keeps to
    // one target.
    EXPECT_NE(std::count(picked.begin(), picked.end(), &left.transform()), 0);
    EXPECT_NE(std::count(picked.begin(), picked.end(), &right.transform()), 0);
    EXPECT_EQ(attacker.transform().eulerAngles().z, 0.0f);

    auto& idle = MakeAttacker<UnitAttackerRangedMultimode>("Empty", {}, &enemy);
    app->Step(kFine);
    idle.ForceSetReadyToAttack(true);
    idle.DoAttack(List({&left}));
    // MakeAttacker has moved lastAttacker on to the empty unit, so this is its own visual. With no
    // entries the attack neither plays nor spends the readiness.
    EXPECT_EQ(lastAttacker.visual->plays, 0);
    EXPECT_TRUE(idle.IsReadyToAttack());
}

TEST_F(MultimodeAttackerTest, EveryBulletIsInitialisedOnceThroughEnableCyclesAndRebuilds) {
    LoadBattle(0);
    engine::ShotController *shared = nullptr, *blast = nullptr, *late = nullptr;
    auto& attacker = MakeAttacker<UnitAttackerRangedMultimode>(
        "Gunner", {}, &enemy, [&](UnitAttackerRangedMultimode& a, Attacker& parts) {
            shared = &Emitter(*parts.object, "Shared", {2, 30.0f, 1, 0.0f, 1.0f});
            blast = &Emitter(*parts.object, "Blast", {2, 30.0f, 1, 0.0f, 1.0f});
            late = &Emitter(*parts.object, "Late", {2, 30.0f, 1, 0.0f, 1.0f});
            // One emitter in two entries and in the self-destruct list too.
            a.rangedAttackers = {Entry(*shared), Entry(*shared, 2)};
            a.selfDestructOnTargetCollision = true;
            a.selfDestrucRangedAttackers = {Entry(*blast), Entry(*shared)};
        });
    lastAttacker.visual->instant = true;
    app->Step(kFine);
    // Disabling must undo what enabling hooked up; a hook left over from a cycle would show as
    // extra records in shots.
    for (int cycle = 0; cycle < 2; ++cycle) {
        attacker.SetEnabled(false);
        attacker.SetEnabled(true);
    }
    // Evolutions: each adds an emitter (the first one again) and rebuilds.
    for (int evolution = 0; evolution < 3; ++evolution) {
        attacker.AddRangedAttacker(Entry(evolution == 0 ? *late : *shared));
        attacker.InitAttackers();
    }
    // Two entries from the start plus three added make five counters, each put back to 1 by the
    // rebuild. The self-destruct entries have none.
    EXPECT_EQ(attacker.RangedAttackersCounter(), (std::vector<int>(5, 1)));
    int released = 0;
    for (engine::ShotController* emitter : {shared, blast, late}) Count(*emitter, released);
    for (engine::ShotController* emitter : {shared, blast, late}) emitter->StartShotRoutine();
    // Three emitters with two bullets each. The shared one is listed in several entries and in
    // both lists, yet each of its bullets is recorded once.
    EXPECT_EQ(released, 6);
    EXPECT_EQ(shots.size(), 6u);

    // An emitter added without a rebuild has no turn counter yet and does not fire.
    engine::ShotController& pending = Emitter(attacker.sceneObject(), "Pending");
    attacker.AddRangedAttacker(Entry(pending));
    int pendingFired = 0;
    Count(pending, pendingFired);
    // This is the first turn since the rebuild, so the shared emitter's every-second-turn entry is
    // not due yet and adds no bullets to the sum below.
    attacker.ForceSetReadyToAttack(true);
    attacker.DoAttack(List({}));
    EXPECT_EQ(pendingFired, 0);
    // The shared emitter restarts for each of its three every-turn entries, the late one fires
    // once: every released bullet is initialised once.
    EXPECT_EQ(released, 6 + 3 * 2 + 2);
    EXPECT_EQ(shots.size(), static_cast<std::size_t>(released));

    // While disabled nothing is initialised.
    attacker.SetEnabled(false);
    shared->StartShotRoutine();
    EXPECT_EQ(released, 16);
    // The emitter itself still works and releases two more, 14 + 2 = 16, but nobody initialises
    // them, so the record stays at 14.
    EXPECT_EQ(shots.size(), 14u);
}

TEST_F(MultimodeAttackerTest, BulletsTakeTheirEntrysFactorTimesTheDamageAndTheMultiplier) {
    LoadBattle(0);
    struct Case {
        const char* name;
        float expectedFactor;
    };
    std::vector<engine::ShotController*> emitters;
    auto& attacker = MakeAttacker<UnitAttackerRangedMultimode>(
        "Gunner", {}, &enemy, [&](UnitAttackerRangedMultimode& a, Attacker& parts) {
            for (const char* name : {"Double", "Zero", "Skipped", "Blast"})
                emitters.push_back(&Emitter(*parts.object, name));
            // One emitter per rule. The third is in two entries: its -1 is passed over and the 3
            // is used. The fourth has 2 here and 4 in the self-destruct list, and the 4 is used.
            // The cases below go by index, so they must keep the order of the emitters.
            a.rangedAttackers = {Entry(*emitters[0], 1, 2.0f), Entry(*emitters[1], 1, 0.0f),
                                 Entry(*emitters[2], 1, -1.0f), Entry(*emitters[2], 1, 3.0f),
                                 Entry(*emitters[3], 1, 2.0f)};
            a.selfDestructOnTargetCollision = true;
            // The self-destruct entry wins over the normal one.
            a.selfDestrucRangedAttackers = {Entry(*emitters[3], 1, 4.0f)};
        });
    attacker.SetAttackMultiplier(1.5f);
    app->Step(kFine);
    const std::vector<Case> cases = {
        {"factor 2", 2.0f}, {"0 means 1", 1.0f}, {"first entry above 0", 3.0f}, {"blast", 4.0f}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Worked out before the burst, whose own draw it predicts. With a spread value of 10, a
        // factor of 2 and the multiplier of 1.5, the bullet carries 2 x 10 x 1.5 = 30.
        const float expected = cases[i].expectedFactor * NextSpread(10.0f) * 1.5f;
        shots.clear();
        emitters[i]->StartShotRoutine();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_FLOAT_EQ(shots[0].damage, expected);
        EXPECT_EQ(shots[0].team, &enemy);
        EXPECT_EQ(shots[0].target, "");
        EXPECT_FALSE(shots[0].forced);
        EXPECT_EQ(shots[0].lane, nullptr);
        EXPECT_FALSE(shots[0].isPlayer);
        EXPECT_EQ(shots[0].parent, "");
    }
    // Bullets that move with the attacker become its children.
    shotsMoveWithAttacker = true;
    shots.clear();
    engine::ShotController& carried = Emitter(attacker.sceneObject(), "Carried");
    attacker.AddRangedAttacker(Entry(carried));
    // The rebuild takes the new emitter in; the burst is then started by hand, without an attack
    // turn.
    attacker.InitAttackers();
    carried.StartShotRoutine();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].parent, "Gunner");
}

TEST_F(MultimodeAttackerTest, TriggerBulletsGoBackToTheirEmittersPoolAndAreReused) {
    LoadBattle(0);
    engine::ObjectTemplate sensorBullet{
        "SensorBullet", [](engine::SceneObject& root) {
            root.AddComponent<engine::SphereCollider>().isTrigger = true;
            root.AddComponent<ProjectileSensor>().projectileLifeTime = 0.1f;
        }};
    engine::ShotController* emitter = nullptr;
    MakeAttacker<UnitAttackerRangedMultimode>("Gunner", {}, &enemy,
                                              [&](UnitAttackerRangedMultimode& a, Attacker& parts) {
                                                  emitter = &Emitter(*parts.object, "Emitter");
                                                  // Replaces the recording bullet that Emitter set,
                                                  // because this test needs a real sensor that ends
                                                  // its own life.
                                                  emitter->Shot()->bulletTemplate = &sensorBullet;
                                                  a.rangedAttackers = {Entry(*emitter)};
                                              });
    app->Step(kFine);
    engine::PatternShot& shot = *emitter->Shot();
    emitter->StartShotRoutine();
    ASSERT_EQ(shot.madeCount(), 1);
    app->Advance(0.2f);
    // 0.2 s is past the bullet's 0.1 s, so it lies idle in the pool. The next burst takes it from
    // there: still one made, none idle.
    EXPECT_EQ(shot.idleCount(), 1);
    emitter->StartShotRoutine();
    EXPECT_EQ(shot.madeCount(), 1);
    EXPECT_EQ(shot.idleCount(), 0);
}

// Adds a unit that blows up on touching an enemy. Its selfDestructOnTargetCollision doubles as the
// armed state: the blast clears it, so the tests read it to see whether one went off.
class SelfDestructTest : public MultimodeAttackerTest {
protected:
    struct Bomber {
        Unit unit;
        UnitAttackerRangedMultimode* attacker = nullptr;
        engine::ShotController* blast = nullptr;
    };
    // An enemy lane unit on lane 0, armed, with a body collider on the targets'
    // layer and a self-destruct emitter (two bursts half a second apart) that aims.
    Bomber MakeBomber() {
        Bomber made;
        UnitData& kind = Kind("Bomber", 40.0f, &enemy, [&](Unit& u) {
            u.unit->canSwitchLane = true;
            // The same layer as the area's target mask, so the unit stands within reach of its own
            // blast area and the area has to leave it out by itself.
            u.object->SetLayer(8);
            u.object->AddComponent<engine::SphereCollider>().radius = 0.5f;
            auto& attacker = u.object->AddComponent<UnitAttackerRangedMultimode>();
            attacker.baseDamageStat = &damageValue;
            attacker.selfDestructOnTargetCollision = true;
            attacker.selfDestructDamageMultiplier = 2.0f;
            attacker.selfDestrucAoeDamageEffects = {&area};
            made.blast = &Emitter(*u.object, "Blast", {1, 0.0f, 2, 0.5f, 1.0f});
            attacker.selfDestrucRangedAttackers = {Entry(*made.blast, 1, 3.0f, true)};
            made.attacker = &attacker;
        });
        made.unit = Spawn(kind, {0.0f, 0.0f, 0.0f});
        lanes[0]->AddUnit(made.unit.unit);
        made.unit.unit->SetAssignedLane(lanes[0]);
        app->Step(kFine);
        // Lifted after the spawn, so that the tests start with a unit that can be hurt and killed.
        made.unit.health->SetInvincible(false, -1.0f, 1.0f);
        return made;
    }
    void SetUp() override {
        area.radius = 3.0f;
        area.targetMask = engine::LayerMask::Of(8);
        // Leaves the area with its damage and the shielding of allies, so nothing is pushed away
        // or burned while health is compared.
        area.applyKnockback = area.applyFreeze = area.applyBurn = area.applySpeed = false;
        area.applyInvincibility = true;
    }
    AoeDamageEffect area;
};

TEST_F(SelfDestructTest, OnlyAnEnemysDamageableSetsItOffAndNotWhileSwitchingLanes) {
    LoadBattle(2);
    Damageable& foe = MakeTarget("Foe", {0.0f, 1.0f, 0.0f}, &player);
    Damageable& friendOfBomber = MakeTarget("Friend", {0.0f, -1.0f, 0.0f}, &enemy);
    engine::ObjectTemplate wallTemplate{
        "Wall", [](engine::SceneObject& root) { root.AddComponent<engine::SphereCollider>(); }};
    engine::SceneObject* wall =
        engine::Spawn(wallTemplate, {1.0f, 0.0f, 0.0f}, engine::Quaternion::Identity());
    Bomber bomber = MakeBomber();
    UnitAttackerRangedMultimode& attacker = *bomber.attacker;

    attacker.OnCollisionStay(Touch(friendOfBomber.sceneObject()));
    attacker.OnCollisionEnter(Touch(*wall));
    EXPECT_TRUE(attacker.selfDestructOnTargetCollision);
    // A unit flying to another lane passes through enemies.
    bomber.unit.unit->SwitchLane(lanes[1]);
    // The touch below proves something only while the unit really is between lanes.
    ASSERT_TRUE(bomber.unit.unit->IsChangingLane());
    // Invincibility is cleared again after the switch, so that the lane change alone accounts for
    // the missing blast.
    bomber.unit.health->SetInvincible(false, -1.0f, 1.0f);
    attacker.OnCollisionStay(Touch(foe.sceneObject()));
    EXPECT_TRUE(attacker.selfDestructOnTargetCollision);
    EXPECT_EQ(foe.CurrentHealth(), 100.0f);
    EXPECT_EQ(bomber.unit.health->CurrentHealth(), 40.0f);
}

TEST_F(SelfDestructTest, TheBlastFiresOnceKillsTheUnitForTheOtherSideAndLetsItsEmittersGo) {
    LoadBattle(2);
    Damageable& foe = MakeTarget("Foe", {0.0f, 1.0f, 0.0f}, &player, 1000.0f);
    Damageable& friendOfBomber = MakeTarget("Friend", {0.0f, -1.0f, 0.0f}, &enemy);
    // Bullets would normally become children of the attacker with this set; those of the blast
    // must not, as the attacker is about to go.
    shotsMoveWithAttacker = true;
    Bomber bomber = MakeBomber();
    bomber.attacker->SetAttackMultiplier(1.5f);
    // Gives the sensor a target, which the blast's emitter is later found aiming at.
    bomber.unit.sensor->Announce(List({&foe}));
    const TeamData* killedBy = nullptr;
    engine::ScopedConnection death = bomber.unit.health->OnHealthEnd.Connect(
        [&killedBy](Damageable*, const TeamData* team, float) { killedBy = team; });

    // Beside the unit wherever its lane put it, on both sides.
    const engine::Vector3 at = bomber.unit.object->transform().position();
    foe.transform().SetPosition(at + engine::Vector3(0.0f, 1.0f, 0.0f));
    friendOfBomber.transform().SetPosition(at + engine::Vector3(0.0f, -1.0f, 0.0f));
    app->Step(kFine);
    engine::RandomGenerator copy = engine::Random::Shared();
    // The copy repeats the blast's two draws in order: first the hit, then the bullets. With both
    // at 10, the hit is 10 x 1.5 x 2 = 30 and a bullet carries 10 x 1.5 x 3 = 45. The foe takes
    // the hit twice, once from the touch and once from the area, leaving 940 of 1000; a second
    // blast would take more.
    const float hit = copy.Range(9.0f, 11.0f) * 1.5f * 2.0f;
    const float bullet = copy.Range(9.0f, 11.0f) * 1.5f * 3.0f;
    bomber.attacker->OnCollisionStay(Touch(foe.sceneObject()));
    bomber.attacker->OnCollisionStay(Touch(foe.sceneObject()));  // once only

    EXPECT_FALSE(bomber.attacker->selfDestructOnTargetCollision);
    // The blast, then the area around the unit.
    EXPECT_FLOAT_EQ(foe.CurrentHealth(), 1000.0f - 2.0f * hit);
    // Its own area leaves it out, so it does not turn invincible and dies, for the other side;
    // its ally in the area is helped.
    EXPECT_EQ(bomber.unit.health->CurrentHealth(), 0.0f);
    // The kill is credited to the foe's team, although the damage came from the unit itself.
    EXPECT_EQ(killedBy, &player);
    EXPECT_FALSE(friendOfBomber.CanBeDamaged());

    // The emitter is let go, aimed at the unit's target and fires at once.
    engine::ShotController& blast = *bomber.blast;
    // As a child it would be destroyed along with the unit and its second burst would be lost.
    EXPECT_EQ(blast.transform().parent(), nullptr);
    EXPECT_EQ(blast.aimTarget.Get(), &foe.transform());
    ASSERT_EQ(shots.size(), 1u);
    // Its second burst comes once the unit is gone, with what the blast knew.
    engine::Destroy(bomber.unit.object);
    // The bursts are 0.5 s apart, so 0.6 s brings the second. Both carry the same damage, with no
    // new draw for the later one.
    app->Advance(0.6f);
    ASSERT_EQ(shots.size(), 2u);
    for (const attacker_test::ShotRecord& shot : shots) {
        EXPECT_FLOAT_EQ(shot.damage, bullet);
        EXPECT_EQ(shot.team, &enemy);
        EXPECT_EQ(shot.parent, "");
    }
    engine::Ref<engine::SceneObject> emitter(&blast.sceneObject());
    app->Advance(9.0f);
    // 0.6 + 9.0 = 9.6 s after the blast the loose emitter is still there; by 10.1 s it has been
    // removed, with nothing left to own it.
    EXPECT_TRUE(emitter);
    app->Advance(0.5f);
    EXPECT_FALSE(emitter);
}

}  // namespace
