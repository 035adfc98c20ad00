// The lobbing weapons: the area attacker, its item version and the point attacker.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerHealth.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/weapons/AreaAttacker.hpp"
#include "combat/weapons/ItemAreaAttacker.hpp"
#include "combat/weapons/ProjectilePointAttacker.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "tests/combat/weapons/WeaponTestSupport.hpp"

namespace {

using engine::Vector3;
using targeting_test::Build;
using targeting_test::TestItem;
using targeting_test::TestItemType;
using targeting_test::TestStat;
using weapons_test::kFine;
using weapons_test::kShell;
using weapons_test::ListSensor;

// Holds the stats and the one indicator that its attackers are given by address, so a test tunes a
// weapon by setting a stat's currentValue. The fixtures for the item and point attackers build on
// it and share the same indicator.
class LobbedAttackersTest : public weapons_test::WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        // The frame counts in the tests rest on this step of 1/64 s: 32 frames make up a flight of
        // 0.5 s.
        app->SetFrameStep(kFine);
        indicator = &Indicator();
    }

    // An area attacker at the origin with its muzzle one unit up, its sensor listing `listed`.
    // Disabled unless `cooldown` is given, so the test fires it.
    AreaAttacker& Area(std::vector<Damageable*> listed, const Stat* cooldown = nullptr) {
        engine::SceneObject& object = Build("Mortar", {}, [&](engine::SceneObject& root) {
            auto& sensor = root.AddComponent<ListSensor>();
            for (Damageable* entry : listed) sensor.listed.emplace_back(entry);
            auto& attacker = root.AddComponent<AreaAttacker>();
            attacker.sensor = engine::Ref<DamageableSensorBase>(sensor);
            attacker.SetMuzzlePoint(&root.CreateChild("Muzzle").transform());
            attacker.muzzlePoint->SetLocalPosition({0.0f, 1.0f, 0.0f});
            attacker.teamData = &players;
            attacker.attackTarget = &closest;
            attacker.damageStat = &damage;
            attacker.damageRadiusStat = &radius;
            attacker.rangeStat = &range;
            attacker.weaponPrefab = &kShell;
            attacker.sphereIndicator = indicator;
            if (cooldown) {
                auto& modifier = root.AddComponent<StatNoModifier>();
                modifier.stat = cooldown;
                // The attacker takes its cooldown through a modifier component, not as a plain
                // stat, so the stat is wrapped in one on the same object.
                attacker.cooldownStat = engine::Ref<StatModifierBase>(modifier);
            } else {
                attacker.SetEnabled(false);
            }
        });
        return *object.GetComponent<AreaAttacker>();
    }
    // The frames, after the indicator appeared, that its growth takes.
    static int GrowthFrames(float step = kFine) {
        // Rounds up to the first whole frame that reaches the growth time. For 0.15 s, steps of
        // 1/64 s give 10 frames (9 reach only 0.140625 s), and steps of 1/512 s give 77.
        int frames = 0;
        while (static_cast<float>(frames) * step < lobbed_shell::kIndicatorGrowth) ++frames;
        return frames;
    }

    engine::Transform* indicator = nullptr;
    TestStat damage{"Damage", 30.0f};
    TestStat radius{"Radius", 3.0f};
    TestStat range{"Range", 20.0f};
};

// The blast centre is (6, 0, 8) with a radius of 3. The stayer stands 1.5 from it and is hit; the
// one beyond stands 4.5 away and is not. Both stay put, so they show where the blast really
// landed.
TEST_F(LobbedAttackersTest,
       TheShellArcsOverTheMidpointAndTheBlastLandsWhereTheTargetStoodAtLaunch) {
    Damageable& runner = Target("Runner", {6.0f, 0.0f, 8.0f});
    Damageable& stayer = Target("Stayer", {6.0f, 0.0f, 9.5f});
    Damageable& beyond = Target("Beyond", {6.0f, 0.0f, 12.5f});
    AreaAttacker& mortar = Area({&runner});
    ASSERT_TRUE(mortar.CanAttack());
    mortar.Attack();
    EXPECT_EQ(Shells(), 1);
    // Moved only after the launch: a shell that followed its target, or a blast that looked it up
    // again, would hit the runner and miss the stayer.
    runner.transform().SetPosition({6.0f, 0.0f, 30.0f});

    // Fine frames, so that the trace passes close to the top of the arc.
    constexpr float kStep = 1.0f / 512.0f;
    app->SetFrameStep(kStep);
    Frames(256);  // the shell's 0.5 s
    const auto peak = std::max_element(trace.begin(), trace.end(),
                                       [](Vector3 a, Vector3 b) { return a.y < b.y; });
    // On an empty trace max_element returns end, which must not be dereferenced below.
    ASSERT_NE(peak, trace.end());
    // The midpoint of the muzzle (0, 1, 0) and the target (6, 0, 8), raised by 10.
    EXPECT_NEAR(peak->y, 10.5f, 0.05f);
    EXPECT_NEAR(peak->x, 3.0f, 0.5f);
    EXPECT_NEAR(peak->z, 4.0f, 0.5f);
    EXPECT_EQ(Shells(), 0);
    ASSERT_TRUE(indicator->sceneObject().active());
    EXPECT_EQ(indicator->position(), Vector3(6.0f, 0.0f, 8.0f));
    // Still at scale one in the frame the shell lands, so the growth is counted in full from the
    // next frame.
    EXPECT_EQ(indicator->localScale(), Vector3::one());

    // A radius of 3 grows the indicator to 6 in 0.15 s; the damage waits for it.
    Frames(GrowthFrames(kStep) - 1);
    // 76 of the 77 growth frames have run, about 0.148 s, so the scale must lie strictly between
    // its start and its end.
    EXPECT_GT(indicator->localScale().x, 1.0f);
    EXPECT_LT(indicator->localScale().x, 6.0f);
    EXPECT_EQ(stayer.CurrentHealth(), 100.0f);
    Frames(1);
    EXPECT_EQ(indicator->localScale(), Vector3(6.0f, 6.0f, 6.0f));
    EXPECT_FALSE(indicator->sceneObject().active());
    // The full 30 is taken at 1.5 units from the centre: the damage does not fall off with
    // distance.
    EXPECT_EQ(stayer.CurrentHealth(), 70.0f);
    EXPECT_EQ(runner.CurrentHealth(), 100.0f);
    EXPECT_EQ(beyond.CurrentHealth(), 100.0f);
    EXPECT_EQ(player->CurrentHealth(), 100.0f);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// These mortars are given a cooldown and so stay enabled: they fire by themselves and the test
// only counts the attacks. The mortar stands at the origin, so a row's distance is the target's x.
// With a range of 5, a target at 4.5 is fired at and one at exactly 5 is not.
TEST_F(LobbedAttackersTest, TheAreaAttackerFiresWhenReadyOnlyAtDamageablesStrictlyInRange) {
    range.currentValue = 5.0f;
    TestStat cooldown{"Cooldown", 1.0f};
    struct Row {
        const char* name;
        float distance;
        bool fires;
    };
    const Row rows[] = {
        {"inside", 4.5f, true},
        {"on the edge", 5.0f, false},
        {"outside", 6.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Damageable& target = Target("Target", {row.distance, 0.0f, 0.0f});
        AreaAttacker& mortar = Area({&target}, &cooldown);
        int attacks = 0;
        mortar.OnAttackReady.Add([&] { ++attacks; });
        // Long enough for the cooldown of 1 s to run out once, so a count of zero means the target
        // was refused and not that the weapon was still waiting.
        app->Advance(1.5f);
        EXPECT_EQ(attacks > 0, row.fires);
        // The handler refers to this row's local counter, so the mortar has to go before the row
        // ends. The second that follows also lets a shell still in flight finish before the next
        // row uses the shared indicator.
        engine::Destroy(&mortar.sceneObject());
        engine::Destroy(&target.sceneObject());
        app->Advance(1.0f);
    }
}

// The shell's completion and the indicator's are the attacker's; once it is gone they do nothing
// to it, and its shell still goes.
TEST_F(LobbedAttackersTest, AnAreaAttackerDestroyedBeforeItsBlastDealsNothingAndLeavesNoShell) {
    struct Row {
        const char* name;
        int framesBeforeDestroy;
    };
    // At 1/64 s a frame, 16 frames are 0.25 s, half of the flight. 35 frames are 3 past the
    // landing at 32, inside the 10 frames of growth.
    const Row rows[] = {{"during the flight", 16}, {"while the indicator grows", 35}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Damageable& target = Target("Target", {0.0f, 0.0f, 8.0f});
        AreaAttacker& mortar = Area({&target});
        ASSERT_TRUE(mortar.CanAttack());
        mortar.Attack();
        Frames(row.framesBeforeDestroy);
        engine::Destroy(&mortar.sceneObject());
        // Longer than the flight and the growth together (0.65 s), so a blast that was still
        // pending would have shown by now.
        app->Advance(1.0f);
        EXPECT_EQ(target.CurrentHealth(), 100.0f);
        EXPECT_EQ(Shells(), 0);
        engine::Destroy(&target.sceneObject());
        // Lets the destroyed target leave the scene before the next row puts a new one in the same
        // place.
        Frames(1);
    }
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// Adds what an item's damage depends on: the manager that holds the attack talent and keeps the
// damage totals, and an item whose type names the targeting rule. The damage stat is raised to 40,
// so a blast deals 40 × 1.2 + 3 = 51.
class ItemAreaAttackerTest : public LobbedAttackersTest {
protected:
    void SetUp() override {
        LobbedAttackersTest::SetUp();
        Spawn<PlayerHealth>("Base");
        manager =
            &app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
        manager->playerAttackTalent = &talent;
        type.targetType = &closest;
        damage.currentValue = 40.0f;
    }

    // Unlike the plain area attacker, this one gets no attackTarget here; the rule sits in the
    // item's type, and the data holder is initialised with the item and the sensor once the object
    // is built.
    ItemAreaAttacker& Item(Damageable& target) {
        engine::SceneObject& object = Build("Catapult", {}, [&](engine::SceneObject& root) {
            auto& sensor = root.AddComponent<ListSensor>();
            sensor.listed.emplace_back(&target);
            auto& attacker = root.AddComponent<ItemAreaAttacker>();
            attacker.sensor = engine::Ref<DamageableSensorBase>(sensor);
            attacker.SetMuzzlePoint(&root.CreateChild("Muzzle").transform());
            attacker.muzzlePoint->SetLocalPosition({0.0f, 1.0f, 0.0f});
            attacker.teamData = &players;
            attacker.damageStat = &damage;
            attacker.damageRadiusStat = &radius;
            attacker.rangeStat = &range;
            attacker.weaponPrefab = &kShell;
            attacker.sphereIndicator = indicator;
            auto& effect = root.CreateChild("Blast").AddComponent<engine::ParticleSystem>();
            // Kept from starting by itself, so that a playing effect can only mean the blast set
            // it off.
            effect.main.playOnEnable = false;
            attacker.particle = engine::Ref<engine::ParticleSystem>(effect);
            attacker.SetEnabled(false);
            root.AddComponent<ItemAttackerDataHolder>();
        });
        object.GetComponent<ItemAttackerDataHolder>()->Init(
            &item, object.GetComponent<ListSensor>(), nullptr);
        return *object.GetComponent<ItemAreaAttacker>();
    }

    ItemsCombatManager* manager = nullptr;
    TestStat talent{"Attack talent", 3.0f};
    TestItemType type{"Catapult"};
    TestItem item{"Catapult 2", 2, &type};
};

// The fifth is of a second, not of the duration: 0.5 − 0.2 = 0.3 s. With the game paused, only
// what runs on unscaled time moves on, which separates the countdown to the blast from the shell's
// flight and the indicator's growth.
TEST_F(ItemAreaAttackerTest,
       TheBlastComesAfterDurationLessAFifthOnUnscaledTimeAndIsBookedToTheItem) {
    Damageable& target = Target("Target", {0.0f, 0.0f, 8.0f});
    ItemAreaAttacker& catapult = Item(target);
    engine::ParticleSystem& effect = *catapult.particle;
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(catapult.CanAttack());
    catapult.Attack();

    Frames(19);  // 0.296875 s
    EXPECT_EQ(Shells(), 1);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(indicator->sceneObject().active());
    Frames(1);  // 0.3125 s: past the 0.3 s of a 0.5 s path
    EXPECT_EQ(Shells(), 0);
    EXPECT_TRUE(effect.isPlaying());
    // The effect goes to the target's place, while the indicator goes to the shell's. In an
    // unpaused game the two would lie close together; the pause pulls them apart.
    EXPECT_EQ(effect.transform().position(), Vector3(0.0f, 0.0f, 8.0f));
    // The paused shell never left the muzzle, and the indicator shows where the shell was.
    ASSERT_TRUE(indicator->sceneObject().active());
    EXPECT_EQ(indicator->position(), Vector3(0.0f, 1.0f, 0.0f));
    // Its growth is game time, so the damage waits for the game to go on.
    app->Advance(1.0f);
    EXPECT_EQ(target.CurrentHealth(), 100.0f);

    engine::Time::SetTimeScale(1.0f);
    Frames(GrowthFrames());
    // 40 grown by a fifth for level 2, plus the talent's 3.
    EXPECT_FLOAT_EQ(target.CurrentHealth(), 100.0f - 51.0f);
    EXPECT_FLOAT_EQ(manager->ItemDamage(&type), 51.0f);
    EXPECT_FALSE(indicator->sceneObject().active());
}

// The countdown to the blast ends with the attacker, but the shell's flight does not. After 8 + 12
// = 20 frames (0.3125 s) the blast is overdue and the shell still flies; after 32 frames (0.5 s)
// its path is done and it removes itself.
TEST_F(ItemAreaAttackerTest, ABlastDueAfterTheAttackerIsDestroyedNeverComesAndTheShellStillGoes) {
    Damageable& target = Target("Target", {0.0f, 0.0f, 8.0f});
    ItemAreaAttacker& catapult = Item(target);
    ASSERT_TRUE(catapult.CanAttack());
    catapult.Attack();
    Frames(8);
    engine::Destroy(&catapult.sceneObject());
    Frames(12);  // past the blast's 0.3 s
    EXPECT_EQ(Shells(), 1);
    EXPECT_FALSE(indicator->sceneObject().active());
    Frames(12);  // past the path's 0.5 s
    EXPECT_EQ(Shells(), 0);
    app->Advance(1.0f);
    EXPECT_EQ(target.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(manager->ItemDamage(&type), 0.0f);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

class ProjectilePointAttackerTest : public LobbedAttackersTest {
protected:
    // A point attacker whose own sensor lists `listed`; the inherited sensor lists `decoy`.
    ProjectilePointAttacker& Point(std::vector<Damageable*> listed, Damageable* decoy) {
        engine::SceneObject& object = Build("Launcher", {}, [&](engine::SceneObject& root) {
            auto& own = root.AddComponent<ListSensor>();
            for (Damageable* entry : listed) own.listed.emplace_back(entry);
            auto& inherited = root.AddComponent<ListSensor>();
            if (decoy) inherited.listed.emplace_back(decoy);
            auto& attacker = root.AddComponent<ProjectilePointAttacker>();
            attacker.sensor = engine::Ref<DamageableSensorBase>(own);
            // The derived class declares its own sensor, which hides the base's field of the same
            // name, so the cast is needed to reach the inherited one. Giving the two different
            // lists shows which of them the attack reads.
            static_cast<AttackerBase&>(attacker).sensor =
                engine::Ref<DamageableSensorBase>(inherited);
            attacker.muzzlePoint = &root.CreateChild("Muzzle").transform();
            attacker.teamData = &players;
            attacker.bulletPrefab = &kShell;
            // At 1/64 s a frame this flight takes the 64 frames that the tests wait before the
            // growth.
            attacker.duration = 1.0f;
            attacker.damageStat = &damage;
            attacker.damageRadiusStat = &radius;
            attacker.sphereIndicator = indicator;
            attacker.SetEnabled(false);
        });
        return *object.GetComponent<ProjectilePointAttacker>();
    }
};

// The blast is centred on the first target at (4, 0, 4) with a radius of 3. The near, invincible
// and dead ones all stand within 1.5 of it, so only their state decides whether they are hurt. The
// second target and the decoy are more than 7 away and would lose health only if the shell were
// aimed at them.
TEST_F(ProjectilePointAttackerTest,
       BlastsAroundTheFirstOfItsOwnSensorsListHittingOnlyWhatCanBeHit) {
    Damageable& first = Target("First", {4.0f, 0.0f, 4.0f});
    Damageable& near = Target("Near", {5.0f, 0.0f, 5.0f});
    Damageable& invincible = Target("Invincible", {3.0f, 0.0f, 4.0f});
    invincible.SetInvincible(true, 0.0f, 1.0f);
    Damageable& dead = Target("Dead", {4.0f, 0.0f, 3.0f});
    dead.SetCurrentHealth(0.0f);
    Damageable& second = Target("Second", {-10.0f, 0.0f, 0.0f});
    Damageable& decoy = Target("Decoy", {10.0f, 0.0f, 0.0f});
    ProjectilePointAttacker& launcher = Point({&first, &second}, &decoy);
    launcher.Attack();
    Frames(64 + GrowthFrames());
    EXPECT_EQ(first.CurrentHealth(), 70.0f);
    EXPECT_EQ(near.CurrentHealth(), 70.0f);
    EXPECT_EQ(invincible.CurrentHealth(), 100.0f);
    // A hit would have taken this below zero or been refused; either way the health must stay
    // where it was set.
    EXPECT_EQ(dead.CurrentHealth(), 0.0f);
    EXPECT_EQ(second.CurrentHealth(), 100.0f);
    EXPECT_EQ(decoy.CurrentHealth(), 100.0f);
    EXPECT_EQ(Shells(), 0);

    // With nobody listed there is nothing to launch.
    Point({}, &decoy).Attack();
    // The inherited sensor still lists the decoy, so a shell here would mean the attacker fell
    // back on that list.
    EXPECT_EQ(Shells(), 0);
}

// The 55 targets stand in rows of eight, half a unit apart, and the farthest is about 4.3 from the
// first, where the blast lands. A radius of 6 covers them all, so only the limit on colliders can
// spare five.
TEST_F(ProjectilePointAttackerTest, ABlastHitsAtMostFiftyColliders) {
    radius.currentValue = 6.0f;
    std::vector<Damageable*> crowd;
    for (int i = 0; i < 55; ++i)
        crowd.push_back(&Target(
            "Crowd", {static_cast<float>(i % 8) * 0.5f, 0.0f, static_cast<float>(i / 8) * 0.5f}));
    Point({crowd.front()}, nullptr).Attack();
    Frames(64 + GrowthFrames());
    const auto hit = std::count_if(crowd.begin(), crowd.end(),
                                   [](Damageable* d) { return d->CurrentHealth() < 100.0f; });
    // Only the number is checked, since which of the targets are left out is not part of the rule.
    EXPECT_EQ(hit, lobbed_shell::kBlastColliders);
}

}  // namespace
