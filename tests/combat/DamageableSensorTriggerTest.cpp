/*
 * Builds a sphere trigger sensor and small targets in a stepped battle scene, then checks which
 * Damageables the sensor lists, in what order, and how many OnHealthEnd handlers it holds on them.
 * Frame() advances the app by one step, in which contacts are reported, so a spawn or a move shows
 * in the list only after the next Frame(). Deaths, RemoveDamageable and StopSensor act at once,
 * without a step. The handler counts are the evidence of when a subscription is taken and when it
 * is given back, which the list of names alone cannot show.
 */
#include "combat/DamageableSensorTrigger.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace {

using combat_test::CombatSceneFixture;
using combat_test::Named;
using engine::Vector3;
using targeting_test::Build;
using targeting_test::Names;
using Lines = std::vector<std::string>;

class DamageableSensorTriggerTest : public CombatSceneFixture {
protected:
    void SetUp() override { LoadBattle(); }

    // A trigger of radius 5 at the origin that lists "Enemy" objects of the given teams.
    DamageableSensorTrigger& Sensor(std::vector<const TeamData*> teams,
                                    const std::string& name = "Sensor") {
        engine::SceneObject& object = Build(name, {}, [&](engine::SceneObject& root) {
            auto& trigger = root.AddComponent<engine::SphereCollider>();
            trigger.radius = 5.0f;
            trigger.isTrigger = true;
            // Target() adds a collider but no Rigidbody, so the sensor brings the one body of each
            // pair.
            root.AddComponent<engine::Rigidbody>();
            auto& sensor = root.AddComponent<DamageableSensorTrigger>();
            sensor.tag = "Enemy";
            sensor.targetTeams = teams;
        });
        return *object.GetComponent<DamageableSensorTrigger>();
    }

    // A target with a small collider; `withDamageable` false leaves the Damageable out.
    engine::SceneObject& Target(const std::string& name, Vector3 at, const TeamData* team,
                                const std::string& tag = "Enemy", bool withDamageable = true) {
        return Build(name, at, [&](engine::SceneObject& root) {
            root.SetTag(tag);
            // With the sensor's radius of 5, a target touches it while its centre is nearer than
            // 5.5. The tests place targets at 1 to 4 to be inside and at 20 or 30 to be clearly
            // outside.
            root.AddComponent<engine::SphereCollider>().radius = 0.5f;
            if (withDamageable) root.AddComponent<Damageable>().teamData = team;
        });
    }
    Damageable& Enemy(const std::string& name, Vector3 at) {
        // Target's defaults give the "Enemy" tag and a Damageable, so the lookup cannot come back
        // null here.
        return *Target(name, at, &enemies).GetComponent<Damageable>();
    }

    void Frame() { app->Step(combat_test::kStep); }

    const TeamData enemies = Named<TeamData>("Enemies");
    const TeamData players = Named<TeamData>("Players");
};

TEST_F(DamageableSensorTriggerTest, ListsOnlyTaggedDamageablesOfItsTeamsInOrderOfEntry) {
    DamageableSensorTrigger& enemySensor = Sensor({&enemies}, "EnemySensor");
    // A null entry is a team of its own in this list: it matches targets whose teamData is null
    // and does not mean "any team".
    DamageableSensorTrigger& neutralSensor = Sensor({nullptr}, "NeutralSensor");
    struct Row {
        const char* name;
        const TeamData* team;
        const char* tag;
        bool withDamageable;
    };
    // Each refused row misses one condition: "player" fails the enemy sensor on the team,
    // "untagged enemy" on the tag, "no damageable" on the component. "untagged neutral" shows that
    // a matching null team does not excuse a wrong tag.
    const Row rows[] = {
        {"enemy", &enemies, "Enemy", true},
        {"player", &players, "Enemy", true},
        {"untagged enemy", &enemies, "Untagged", true},
        {"no damageable", &enemies, "Enemy", false},
        {"neutral", nullptr, "Enemy", true},
        {"second enemy", &enemies, "Enemy", true},
        {"untagged neutral", nullptr, "Untagged", true},
    };
    // All targets share one point, so distance cannot explain the order in the list; only the
    // order of entry can.
    for (const Row& row : rows)
        Target(row.name, {1.0f, 0.0f, 0.0f}, row.team, row.tag, row.withDamageable);
    Frame();

    EXPECT_EQ(Names(enemySensor.GetDamageables()), (Lines{"enemy", "second enemy"}));
    EXPECT_EQ(Names(neutralSensor.GetDamageables()), (Lines{"neutral"}));
    Frame();  // staying contacts add nothing twice
    EXPECT_EQ(Names(enemySensor.GetDamageables()), (Lines{"enemy", "second enemy"}));
}

TEST_F(DamageableSensorTriggerTest, ATargetThatCannotBeDamagedIsListedOnceItCanWhileInside) {
    DamageableSensorTrigger& sensor = Sensor({&enemies});
    Damageable& shielded = Enemy("shielded", {1.0f, 0.0f, 0.0f});
    Damageable& dead = Enemy("dead", {2.0f, 0.0f, 0.0f});
    shielded.SetInvincible(true, 0.0f, 1.0f);
    dead.SetCurrentHealth(0.0f);
    Frame();
    // The second step matters: the first offers the targets as they enter, this one while they
    // stay, and both offers must be refused.
    Frame();
    EXPECT_TRUE(sensor.GetDamageables().empty());

    shielded.SetInvincible(false, 0.0f, 1.0f);
    Frame();
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"shielded"}));
    // Healing from 0 makes the target damageable again without any new entry. It is listed behind
    // "shielded" because the order follows when a target was accepted.
    dead.DoHeal(10.0f);
    Frame();
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"shielded", "dead"}));
}

TEST_F(DamageableSensorTriggerTest, LeavingForgetsATargetUnlessItCannotBeDamagedThenDeathDoes) {
    DamageableSensorTrigger& sensor = Sensor({&enemies});
    Damageable& runner = Enemy("runner", {1.0f, 0.0f, 0.0f});
    Damageable& shielded = Enemy("shielded", {2.0f, 0.0f, 0.0f});
    Frame();
    ASSERT_EQ(Names(sensor.GetDamageables()), (Lines{"runner", "shielded"}));

    // The flag must be set before the move. The exit of a target that cannot be damaged is
    // ignored, so "shielded" stays listed at distance 20 while "runner" is dropped.
    shielded.SetInvincible(true, 0.0f, 1.0f);
    runner.transform().SetPosition({20.0f, 0.0f, 0.0f});
    shielded.transform().SetPosition({-20.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"shielded"}));

    // Its death removes it at once, wherever it is.
    shielded.ForceKill();
    EXPECT_TRUE(sensor.GetDamageables().empty());
}

TEST_F(DamageableSensorTriggerTest, ADeathInsideRemovesTheTargetAtOnceAndItsSubscription) {
    DamageableSensorTrigger& sensor = Sensor({&enemies});
    Damageable& first = Enemy("first", {1.0f, 0.0f, 0.0f});
    Damageable& second = Enemy("second", {2.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(second.OnHealthEnd.Count(), 1);

    // The attacking team differs from the target's, so the unforced hit lands, and 500 is enough
    // to kill. No Frame() follows: the removal comes from the sensor's OnHealthEnd handler, which
    // also takes itself off the event.
    second.DoDamage(500.0f, nullptr, &players, nullptr);

    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"first"}));
    EXPECT_EQ(second.OnHealthEnd.Count(), 0);
    EXPECT_EQ(first.OnHealthEnd.Count(), 1);
}

TEST_F(DamageableSensorTriggerTest, DestroyedTargetsArePurgedByTheNextUpdatedDistances) {
    DamageableSensorTrigger& sensor = Sensor({&enemies});
    Enemy("a", {4.0f, 0.0f, 0.0f});
    Damageable& b = Enemy("b", {3.0f, 0.0f, 0.0f});
    Damageable& c = Enemy("c", {2.0f, 0.0f, 0.0f});
    Enemy("d", {1.0f, 0.0f, 0.0f});
    Frame();
    // Only the health components go: their colliders stay inside, so no exit tells of them.
    engine::Destroy(&b);
    engine::Destroy(&c);
    Frame();
    // The list keeps its four slots after the step; Names writes "<gone>" for an entry whose
    // component no longer exists. Code that walks this list must therefore expect dead entries
    // until GetUpdatedDistances has run.
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"a", "<gone>", "<gone>", "d"}));
    // Distances are given for the present ones only, in list order.
    EXPECT_EQ(sensor.GetDamageablesWithDistances(nullptr).size(), 2u);

    // This call drops the dead entries, sorts the sensor's own list by distance from the given
    // point and returns a pointer to that same list. From the origin "d" is at 1 and "a" at 4, so
    // their order of entry is reversed.
    const DamageableList* updated = sensor.GetUpdatedDistances({});
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(updated, &sensor.GetDamageables());
    EXPECT_EQ(Names(*updated), (Lines{"d", "a"}));
    // The ids of the purged ones went too: the survivors are still known as listed.
    Frame();
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"d", "a"}));
}

TEST_F(DamageableSensorTriggerTest, DistancesKeepListOrderAndUpdatedDistancesSortNearestFirst) {
    DamageableSensorTrigger& sensor = Sensor({&enemies});
    Enemy("far", {3.0f, 0.0f, 0.0f});
    Enemy("near", {0.0f, 1.0f, 0.0f});
    Enemy("middle", {0.0f, 0.0f, -2.0f});
    Frame();
    engine::SceneObject& probe = app->scenes().activeScene()->CreateObject("Probe");
    probe.transform().SetPosition({3.0f, 0.0f, 0.0f});

    struct Row {
        const char* from;
        const engine::Transform* transform;
        std::vector<float> sqDistances;
    };
    // Squared distances in list order. From the probe at (3, 0, 0), "far" is at 0, "near" at 9 + 1
    // = 10 and "middle" at 9 + 4 = 13. Whole numbers this small are exact in a float, so plain
    // equality works.
    const Row rows[] = {
        {"the sensor itself", nullptr, {9.0f, 1.0f, 4.0f}},
        {"another transform", &probe.transform(), {0.0f, 10.0f, 13.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from);
        // A null transform means measuring from the sensor itself.
        const auto& distances = sensor.GetDamageablesWithDistances(row.transform);
        std::vector<float> got;
        Lines names;
        for (const DamageableDistance& d : distances) {
            got.push_back(d.sqDistance);
            names.push_back(d.damageable->sceneObject().name());
        }
        EXPECT_EQ(names, (Lines{"far", "near", "middle"}));
        EXPECT_EQ(got, row.sqDistances);
    }

    // This has to come after the loop above, because it reorders the stored list that the loop
    // expects in order of entry. The next call sorts again from another point, where "far" is at
    // distance 0.
    EXPECT_EQ(Names(*sensor.GetUpdatedDistances({})), (Lines{"near", "middle", "far"}));
    EXPECT_EQ(Names(*sensor.GetUpdatedDistances({3.0f, 0.0f, 0.0f})),
              (Lines{"far", "near", "middle"}));
    // The differences are 1, 2 and 3, so the result is 1 + 4 + 9 = 14, with no square root taken.
    EXPECT_EQ(DamageableSensorTrigger::SqDistanceFromThis({1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f}),
              14.0f);
    EXPECT_TRUE(sensor.GetAllTags().empty());
}

TEST_F(DamageableSensorTriggerTest, AStoppedSensorForgetsAnswersNothingAndDropsItsSubscriptions) {
    DamageableSensorTrigger& sensor = Sensor({&enemies});
    Damageable& inside = Enemy("inside", {1.0f, 0.0f, 0.0f});
    Damageable& left = Enemy("left", {2.0f, 0.0f, 0.0f});
    Frame();
    left.transform().SetPosition({30.0f, 0.0f, 0.0f});
    Frame();
    // A target that left still holds its subscription until it dies.
    ASSERT_EQ(Names(sensor.GetDamageables()), (Lines{"inside"}));
    ASSERT_EQ(left.OnHealthEnd.Count(), 1);
    // The result is not used; the call makes sure the sensor has already answered a distance query
    // before it is stopped.
    sensor.GetDamageablesWithDistances(nullptr);

    sensor.StopSensor();

    EXPECT_TRUE(sensor.GetDamageables().empty());
    // Null means the sensor is stopped. A running sensor with nothing in range returns an empty
    // list instead, as the checks after StartSensor show, so callers must tell the two apart.
    EXPECT_EQ(sensor.GetUpdatedDistances({}), nullptr);
    EXPECT_FALSE(sensor.enabled());
    EXPECT_EQ(inside.OnHealthEnd.Count(), 0);
    EXPECT_EQ(left.OnHealthEnd.Count(), 0);
    Frame();  // the stopped sensor still hears the contact and refuses it
    EXPECT_TRUE(sensor.GetDamageables().empty());
    EXPECT_EQ(sensor.GetUpdatedDistances({}), nullptr);

    sensor.StartSensor();
    EXPECT_TRUE(sensor.enabled());
    ASSERT_NE(sensor.GetUpdatedDistances({}), nullptr);
    EXPECT_TRUE(sensor.GetUpdatedDistances({})->empty());
    Frame();
    // "inside" never left the trigger, so the contact that goes on is enough to list it again,
    // with one fresh subscription. "left" is still at 30 and stays off.
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"inside"}));
    EXPECT_EQ(inside.OnHealthEnd.Count(), 1);
}

TEST_F(DamageableSensorTriggerTest, EveryEntryHoldsASubscriptionAndADestroyedSensorTakesThemBack) {
    DamageableSensorTrigger& sensor = Sensor({&enemies});
    Damageable& pacer = Enemy("pacer", {1.0f, 0.0f, 0.0f});
    Damageable& other = Enemy("other", {2.0f, 0.0f, 0.0f});
    Frame();
    pacer.transform().SetPosition({30.0f, 0.0f, 0.0f});
    Frame();
    pacer.transform().SetPosition({1.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"other", "pacer"}));
    // Leaving took "pacer" off the list but kept its first subscription, and coming back added a
    // second. It is also listed behind "other" now, as a new entry.
    EXPECT_EQ(pacer.OnHealthEnd.Count(), 2);

    engine::Destroy(&sensor.sceneObject());
    Frame();

    EXPECT_EQ(pacer.OnHealthEnd.Count(), 0);
    EXPECT_EQ(other.OnHealthEnd.Count(), 0);
    // Deaths after the sensor is gone reach nothing of it.
    pacer.ForceKill();
    other.ForceKill();
    EXPECT_EQ(pacer.CurrentHealth(), 0.0f);
}

TEST_F(DamageableSensorTriggerTest, OneDeathNoticeTakesEveryEntrysSubscription) {
    DamageableSensorTrigger& sensor = Sensor({&enemies});
    Damageable& pacer = Enemy("pacer", {1.0f, 0.0f, 0.0f});
    Frame();
    pacer.transform().SetPosition({30.0f, 0.0f, 0.0f});
    Frame();
    pacer.transform().SetPosition({1.0f, 0.0f, 0.0f});
    Frame();
    ASSERT_EQ(pacer.OnHealthEnd.Count(), 2);

    // The event is raised once while two handlers of the same sensor are on it. Both must be gone
    // afterwards, not just the one that ran first.
    pacer.ForceKill();

    EXPECT_TRUE(sensor.GetDamageables().empty());
    EXPECT_EQ(pacer.OnHealthEnd.Count(), 0);
    // Nothing is left to take back when the sensor stops.
    sensor.StopSensor();
    EXPECT_EQ(pacer.OnHealthEnd.Count(), 0);
}

// A weapon striking a target off the list while it stays inside: the target comes back with the
// subscription it holds, however often it is struck.
TEST_F(DamageableSensorTriggerTest,
       ARemovalWhileInsideKeepsOneSubscriptionAndTheNextContactRelists) {
    DamageableSensorTrigger& sensor = Sensor({&enemies});
    Damageable& struck = Enemy("struck", {1.0f, 0.0f, 0.0f});
    Enemy("other", {2.0f, 0.0f, 0.0f});
    Frame();
    for (int strike = 0; strike < 3; ++strike) {
        sensor.RemoveDamageable(struck);
        // The second call finds the target already off the list and must change nothing, neither
        // the list nor the subscription.
        sensor.RemoveDamageable(struck);
        EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"other"}));
        // The target is still inside, so the next step's contact puts it back, behind "other". The
        // count stays 1 through all three rounds.
        Frame();
        EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"other", "struck"}));
        EXPECT_EQ(struck.OnHealthEnd.Count(), 1);
    }
    // Struck off, then out and back in: still the one it held.
    sensor.RemoveDamageable(struck);
    struck.transform().SetPosition({30.0f, 0.0f, 0.0f});
    Frame();
    struck.transform().SetPosition({1.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"other", "struck"}));
    // A listed target that leaves and returns ends up with two subscriptions; one that was struck
    // off before leaving keeps its single one.
    EXPECT_EQ(struck.OnHealthEnd.Count(), 1);

    // Dying while struck off the list ends it too.
    sensor.RemoveDamageable(struck);
    struck.ForceKill();
    EXPECT_EQ(struck.OnHealthEnd.Count(), 0);
    // The dead target's collider is still inside, so this step offers it again, and it must be
    // refused.
    Frame();
    EXPECT_EQ(Names(sensor.GetDamageables()), (Lines{"other"}));
}

}  // namespace
