// The attackers that fire the simple bullets: the complex and item single attackers and the
// line-target burst.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/weapons/ItemSingleAttacker.hpp"
#include "combat/weapons/LineTargetAttacker.hpp"
#include "combat/weapons/SingleComplexAttacker.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "tests/combat/weapons/BulletTestSupport.hpp"

namespace {

using bullets_test::Hit;
using bullets_test::kStep;
using engine::Vector3;
using targeting_test::Build;
using targeting_test::Names;
using targeting_test::TestItem;
using targeting_test::TestItemType;
using targeting_test::TestStat;
using Lines = std::vector<std::string>;

enum class Kind { Complex, Item };

// Builds attackers over stats that belong to the fixture. A test places a sensor and enemies,
// calls Gun or Line, runs frames up to the attack and then reads the recorded hits and spawns.
// Attackers keep pointers to the shared stats, so a further Gun or Line call also changes what an
// earlier attacker reads; tests that loop over cases therefore call Clear after each one.
class BulletAttackersTest : public bullets_test::BulletFixture {
protected:
    void SetUp() override {
        BulletFixture::SetUp();
        manager =
            &app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
        manager->playerAttackTalent = &talent;
        gunType.targetType = &closest;
        // One merge adds half of the base value, so the level 2 gun deals 10 * 1.5 = 15 before the
        // talent is added.
        merged.changePctByEachMerge = 0.5f;
    }

    // A single attacker of that kind at the origin with ricochet 1 and bullet speed 10, shooting
    // what `sensor` lists within `range`; the item kind fights for `gun` (level 2).
    AttackerBase& Gun(Kind kind, DamageableSensorTrigger& sensor, float range, float critChance) {
        // Written before the attacker is built, so it never runs with the values of the previous
        // case.
        critStat.currentValue = critChance;
        rangeStat.currentValue = range;
        engine::SceneObject& object = Build("Gun", {}, [&](engine::SceneObject& root) {
            auto& cooldown = root.AddComponent<StatNoModifier>();
            cooldown.stat = &cooldownStat;
            AttackerBase* attacker = nullptr;
            if (kind == Kind::Complex) {
                // The complex attacker takes its damage, ricochet and range through modifier
                // components rather than plain stats, so each stat is wrapped in a component on
                // the same object. The component keeps the stat's address, so pass only stats that
                // outlive the object, such as the fixture's fields.
                const auto modifier = [&root](const Stat& stat) {
                    auto& source = root.AddComponent<StatNoModifier>();
                    source.stat = &stat;
                    return engine::Ref<StatModifierBase>(source);
                };
                auto& gun = root.AddComponent<SingleComplexAttacker>();
                gun.damageStat = modifier(damageStat);
                gun.critStat = &critStat;
                gun.ricochetStat = modifier(ricochetStat);
                gun.rangeStat = modifier(rangeStat);
                gun.weaponPrefab = &plainBullet;
                gun.critDamageType = &critical;
                gun.bulletSpeed = 10.0f;
                gun.attackTarget = &closest;
                gun.sensor = engine::Ref<DamageableSensorBase>(sensor);
                attacker = &gun;
            } else {
                // Neither a sensor nor a target picker is set here, unlike for the complex
                // attacker. The sensor comes with the holder's Init after the build, and the
                // picker is set on `gunType`.
                auto& gun = root.AddComponent<ItemSingleAttacker>();
                gun.damageStat = &merged;
                gun.critStat = &critStat;
                gun.ricochetStat = &ricochetStat;
                gun.rangeStat = &rangeStat;
                gun.weaponPrefab = &itemBullet;
                gun.critDamageType = &critical;
                gun.bulletSpeed = 10.0f;
                root.AddComponent<ItemAttackerDataHolder>();
                attacker = &gun;
            }
            // Both kinds share these base class fields, so they are filled in once for whichever
            // attacker was built.
            attacker->cooldownStat = engine::Ref<StatModifierBase>(cooldown);
            attacker->teamData = &players;
        });
        if (kind == Kind::Item)
            object.GetComponent<ItemAttackerDataHolder>()->Init(&gun, &sensor, nullptr);
        auto& attacker = *object.GetComponent<AttackerBase>();
        // The time is taken from the unscaled clock, so it can be compared with spawn times even
        // while the time scale is zero.
        attacker.OnAttackReady.Add([this] {
            ++attacks;
            attackedAt = engine::Time::unscaledTimePrecise();
        });
        return attacker;
    }

    // A line-target attacker at the origin, with a long cooldown so a test sees one burst.
    LineTargetAttacker& Line(DamageableSensorTrigger& sensor, float shots, float ricochets,
                             float pierce) {
        shotCount.currentValue = shots;
        ricochetStat.currentValue = ricochets;
        pierceStat.currentValue = pierce;
        engine::SceneObject& object = Build("Line", {}, [&](engine::SceneObject& root) {
            auto& cooldown = root.AddComponent<StatNoModifier>();
            cooldown.stat = &cooldownStat;
            auto& line = root.AddComponent<LineTargetAttacker>();
            line.bulletPrefab = &ricochetBullet;
            // Always set, so that the pierce stat alone decides whether a piercing bullet follows
            // a shot.
            line.piercingBulletPrefab = &piercingBullet;
            line.damageStat = &damageStat;
            line.ricochetStat = &ricochetStat;
            line.shotCountStat = &shotCount;
            line.pierceStat = &pierceStat;
            line.bulletSpeed = 10.0f;
            line.cooldownStat = engine::Ref<StatModifierBase>(cooldown);
            line.teamData = &players;
            line.sensor = engine::Ref<DamageableSensorBase>(sensor);
        });
        auto& line = *object.GetComponent<LineTargetAttacker>();
        line.OnAttackReady.Add([this] {
            ++attacks;
            attackedAt = engine::Time::unscaledTimePrecise();
        });
        return line;
    }

    // Runs frames until the first attack; that frame is the last one run.
    void UntilAttack(float step = kStep) {
        // Expects `attacks` to be 0 on entry; otherwise no frame runs. The cap of 1000 frames
        // turns an attacker that never fires into a failed check instead of an endless loop.
        for (int i = 0; i < 1000 && attacks == 0; ++i) {
            // This loop steps the application directly, so it advances the fixture's frame counter
            // by hand; the sensor removal test uses that counter as its limit.
            ++frame;
            app->Step(step);
        }
        ASSERT_EQ(attacks, 1);
    }
    // Empties the scene between the cases of one test: attackers, enemies and sensors go, and the
    // hit list, attack count and booked item damage start again from zero. The lists of bullet
    // spawns are not touched, so a test that reads them in several cases has to clear them itself.
    void Clear() {
        engine::Scene& scene = *app->scenes().activeScene();
        std::vector<AttackerBase*> attackers;
        scene.FindComponents(attackers, true);
        for (AttackerBase* attacker : attackers) engine::Destroy(&attacker->sceneObject());
        std::vector<Damageable*> targets;
        scene.FindComponents(targets, true);
        // The player is a Damageable too and has to stay, because the picker orders targets by
        // their distance from it.
        for (Damageable* target : targets)
            if (target != playerDamageable) engine::Destroy(&target->sceneObject());
        std::vector<DamageableSensorTrigger*> sensors;
        scene.FindComponents(sensors, true);
        for (DamageableSensorTrigger* sensor : sensors) engine::Destroy(&sensor->sceneObject());
        // Destruction takes effect during a frame, so one is run here. The hits are cleared after
        // it, which also drops any recorded in that last frame.
        Frames(1);
        hits.clear();
        attacks = 0;
        manager->ResetItemDamage();
    }

    ItemsCombatManager* manager = nullptr;
    TestStat talent{"Attack talent", 3.0f};
    TestStat cooldownStat{"Cooldown", 20.0f};
    TestStat damageStat{"Damage", 10.0f};
    // 10 at level 1, 15 at level 2.
    TestStat merged{"Item damage", 10.0f};
    TestStat critStat{"Critical chance", 0.0f};
    TestStat ricochetStat{"Ricochet", 1.0f};
    TestStat rangeStat{"Range", 20.0f};
    TestStat shotCount{"Shots", 1.0f};
    TestStat pierceStat{"Pierce", 0.0f};
    // Serves twice: it carries the target picker for the item gun, and it is the key under which
    // the manager books the gun's damage.
    TestItemType gunType{"Gun"};
    TestItem gun{"Gun 2", 2, &gunType};
    int attacks = 0;
    double attackedAt = 0.0;
};

// The picker orders A (nearest the player) before B; the ricochet flies from A to B.
TEST_F(BulletAttackersTest, ACriticalShotDealsFiveTimesWithTheCriticalTypeAndItsRicochetKeepsIt) {
    // One damage value covers both strikes, since the ricochet carries the full amount. The two
    // types are separate because a bounce may lose the critical type; null stands for a blow
    // without a type.
    struct Row {
        const char* name;
        Kind kind;
        float critChance;
        float damage;
        const DamageType* firstType;
        const DamageType* bounceType;
    };
    const Row rows[] = {
        {"complex, normal", Kind::Complex, 0.0f, 10.0f, nullptr, nullptr},
        // The plain bullet's ricochets carry the shot's damage type.
        {"complex, critical", Kind::Complex, 1.0f, 50.0f, &critical, &critical},
        // 15 at level 2 plus the talent's 3.
        {"item, normal", Kind::Item, 0.0f, 18.0f, nullptr, nullptr},
        // The item bullet's bounce keeps the damage but not the type.
        {"item, critical", Kind::Item, 1.0f, 90.0f, &critical, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DamageableSensorTrigger& sensor = Sensor({}, 30.0f);
        // B is created first although A is nearer, so a first strike on A shows the picker's order
        // and not the order of creation.
        Enemy("B", {0.0f, 0.0f, 6.0f});
        Enemy("A", {0.0f, 0.0f, 4.0f});
        Gun(row.kind, sensor, 20.0f, row.critChance);
        UntilAttack();
        Frames(12);
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0].target, "A");
        // The item's critical row shows the order of the sums: (15 + 3) * 5 = 90, whereas adding
        // the talent after the multiplication would give 15 * 5 + 3 = 78.
        EXPECT_EQ(hits[0].amount, row.damage);
        EXPECT_EQ(hits[0].type, row.firstType);
        EXPECT_EQ(hits[1].target, "B");
        EXPECT_EQ(hits[1].amount, row.damage);
        EXPECT_EQ(hits[1].type, row.bounceType);
        // Only the item's blows, its bounce's included, are booked to it.
        EXPECT_EQ(manager->ItemDamage(&gunType), row.kind == Kind::Item ? 2.0f * row.damage : 0.0f);
        Clear();
    }
}

TEST_F(BulletAttackersTest, ASingleAttackerShootsOnlyTargetsStrictlyInsideItsRange) {
    for (const Kind kind : {Kind::Complex, Kind::Item}) {
        // The enemy stands exactly 4 units away, so a range of 4 tests the boundary itself and 4.5
        // the case just beyond it. The sensor is large enough to list the enemy both times, which
        // leaves the range to decide.
        for (const float range : {4.0f, 4.5f}) {
            SCOPED_TRACE(std::string(kind == Kind::Complex ? "complex" : "item") + ", range " +
                         std::to_string(range));
            DamageableSensorTrigger& sensor = Sensor({}, 30.0f);
            Enemy("A", {0.0f, 0.0f, 4.0f});
            Gun(kind, sensor, range, 0.0f);
            // A fixed run of frames is used because UntilAttack fails when no attack comes, and
            // here that is the right result for range 4.
            Frames(200);
            EXPECT_EQ(attacks > 0, range > 4.0f);
            EXPECT_EQ(hits.empty(), range <= 4.0f);
            Clear();
        }
    }
}

TEST_F(BulletAttackersTest, ALineTargetBurstFiresEveryTenthOfASecondOfRealTimeAlsoWhilePaused) {
    DamageableSensorTrigger& sensor = Sensor({}, 30.0f);
    Enemy("A", {0.0f, 0.0f, 5.0f});
    // A shot count of 3.9 must give three shots: the fraction is dropped, not rounded up.
    Line(sensor, 3.9f, 0.0f, 0.0f);
    UntilAttack(0.05f);
    engine::Time::SetTimeScale(0.0f);
    // Ten steps of 0.05 make half a second of real time. The third shot is due after 0.2 seconds,
    // and a wrongly added fourth would come at 0.3, so it would be seen as well.
    for (int i = 0; i < 10; ++i) app->Step(0.05f);
    // Restored before the checks, because a failing ASSERT_EQ leaves the test at once and would
    // skip a later reset.
    engine::Time::SetTimeScale(1.0f);

    ASSERT_EQ(ricochetSpawns.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(ricochetSpawns[i] - attackedAt, 0.1 * static_cast<double>(i), 1e-6);
    EXPECT_TRUE(hits.empty());  // paused: the bullets have not flown
}

TEST_F(BulletAttackersTest, APiercingBulletFollowsEachBurstShotFromWhereItArrivesUnlessPierceIs0) {
    for (const float pierce : {0.0f, 2.0f}) {
        SCOPED_TRACE("pierce " + std::to_string(pierce));
        DamageableSensorTrigger& sensor = Sensor({}, 30.0f);
        Enemy("A", {0.0f, 0.0f, 5.0f});
        Enemy("B", {0.0f, 0.0f, 10.0f});
        Line(sensor, 2.0f, 1.0f, pierce);
        UntilAttack();
        Frames(30);
        const std::vector<Vector3> expected =
            pierce > 0.0f ? std::vector<Vector3>(2, Vector3{0.0f, 0.0f, 5.0f})
                          : std::vector<Vector3>{};
        // With pierce 2, each of the two shots is followed by one piercing bullet that starts at
        // A's position, z = 5, and none starts at B's, z = 10. The comparison is exact and covers
        // the number of bullets as well.
        EXPECT_EQ(piercingSpawns, expected);
        ricochetSpawns.clear();
        piercingSpawns.clear();
        Clear();
    }
}

// The bullets fly down a copy of the sensor's list; a strike that bounces takes its target off
// the sensor the way its leaving would, so the sensor lists it again, at the end, with its next
// contact, and still forgets it when it dies.
TEST_F(BulletAttackersTest, ALineTargetStrikeTakesItsTargetOffTheSensorThroughItsOwnRemoval) {
    DamageableSensorTrigger& sensor = Sensor({}, 30.0f);
    Damageable& a = Enemy("A", {0.0f, 0.0f, 5.0f});
    Enemy("B", {0.0f, 0.0f, 10.0f});
    Line(sensor, 1.0f, 1.0f, 0.0f);
    UntilAttack();
    ASSERT_EQ(Names(sensor.GetDamageables()), (Lines{"A", "B"}));
    while (hits.empty() && frame < 400) Frames(1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].target, "A");
    // Read in the frame of the strike itself, before another frame gives the sensor a new contact
    // with A.
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"B"}));

    Frames(1);
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"B", "A"}));
    // The sensor now lists B before A, but the bullet follows its own copy of the list and goes on
    // to B.
    Frames(10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].target, "B");
    // A dies after it was listed for the second time, so this checks that the new listing also
    // ends with its death. The list is read at once, and again a frame later to show that contact
    // with the dead target does not bring it back.
    a.DoDamage(5000.0f, nullptr, &players, nullptr);
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"B"}));
    Frames(1);
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"B"}));
}

TEST_F(BulletAttackersTest, ADestroyedLineTargetAttackerFiresNoMoreOfItsBurstAndNoPiercingBullet) {
    DamageableSensorTrigger& sensor = Sensor({}, 30.0f);
    Enemy("A", {0.0f, 0.0f, 5.0f});
    LineTargetAttacker& line = Line(sensor, 3.0f, 0.0f, 2.0f);
    UntilAttack(0.05f);
    ASSERT_EQ(ricochetSpawns.size(), 1u);
    // Gone at the end of the next frame, before the second shot is due.
    engine::Destroy(&line.sceneObject());
    // The step is 0.05 and the second shot is due 0.1 after the first, so the attacker goes in
    // between. `line` must not be used from here on.
    app->Step(0.05f);
    // Leaves time for the first bullet to reach A.
    Frames(20);
    EXPECT_EQ(ricochetSpawns.size(), 1u);
    // The one in flight still strikes; its completion finds no attacker.
    ASSERT_EQ(hits.size(), 1u);
    // Pierce is 2, so a living attacker would have sent a piercing bullet from A's position after
    // this strike.
    EXPECT_TRUE(piercingSpawns.empty());
}

}  // namespace
