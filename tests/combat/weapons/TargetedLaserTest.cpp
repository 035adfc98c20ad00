// The targeted beams and their attacker: ticks over a duration, retargeting from the beam,
// the end of a beam, the count of live beams, the first beams' log line and the frames that
// allocate nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DamageEffect.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/DamageEffectDamageOverTime.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/weapons/TargetedLaserAttacker.hpp"
#include "combat/weapons/TargetedLaserWeapon.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/LineRenderer.hpp"
#include "tests/combat/weapons/BulletTestSupport.hpp"
#include "tests/combat/weapons/WeaponTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using bullets_test::Hit;
using engine::Vector3;
using targeting_test::TestItem;
using targeting_test::TestItemType;
using targeting_test::TestStat;
using Hits = std::vector<Hit>;

class TargetedLaserTest : public bullets_test::BulletFixture {
protected:
    void SetUp() override {
        BulletFixture::SetUp();
        app->Step(bullets_test::kStep);
    }
    // Beams left at the end go with the scene, after this fixture's notes.
    void TearDown() override {
        std::vector<TargetedLaserWeapon*> beams;
        app->scenes().activeScene()->FindComponents(beams, true);
        for (TargetedLaserWeapon* beam : beams) beam->OnDestroyed.Clear();
        BulletFixture::TearDown();
    }

    // A beam made by hand at `at`, listening to `sensor`, with damage 10 at 0.25 s.
    TargetedLaserWeapon& Beam(Vector3 at, Damageable& target, float duration,
                              DamageableSensorBase* sensor = nullptr, float range = 10.0f,
                              const AttackerBase* attacker = nullptr) {
        auto& beam = Bullet<TargetedLaserWeapon>(beamTemplate, at);
        TargetedLaserShootData data;
        data.damage = 10.0f;
        data.interval = 0.25f;
        data.weaponLevel = 1;
        data.target = &target;
        beam.Init(range, duration, data, {}, {}, sensor, nullptr, attacker);
        beam.OnDestroyed.Add([this](TargetedLaserWeapon*) { endFrames.push_back(frame); });
        beam.StartLaser(&target);
        return beam;
    }
    weapons_test::ListSensor& Listing(const DamageableList& listed, Vector3 at = {}) {
        engine::SceneObject& object = targeting_test::Build(
            "Listing", at,
            [](engine::SceneObject& root) { root.AddComponent<weapons_test::ListSensor>(); });
        auto& sensor = *object.GetComponent<weapons_test::ListSensor>();
        sensor.listed = listed;
        return sensor;
    }
    std::vector<std::string> Held(const TargetedLaserAttacker& attacker) const {
        std::vector<std::string> names;
        for (const engine::Ref<TargetedLaserWeapon>& beam : attacker.ActiveLasers())
            names.push_back(beam && beam->CurrentTarget()
                                ? beam->CurrentTarget()->sceneObject().name()
                                : "<none>");
        return names;
    }

    std::vector<int> endFrames;
    const engine::ObjectTemplate beamTemplate{
        "Beam", [](engine::SceneObject& root) {
            auto& line = root.AddComponent<engine::LineRenderer>();
            root.AddComponent<TargetedLaserWeapon>().lineRenderer = line;
        }};
};

struct TickRow {
    float duration;
    std::vector<int> frames;
    int end;
};

// The duration counts ticks, not frames: ⌈duration ÷ interval⌉ of them, the first at once, then
// every 0.25 s (two frames); the beam goes when the next step finds its time spent.
TEST_F(TargetedLaserTest, BeamTicksTheDurationOverTheInterval) {
    // Made between frames, a beam of duration 0 goes at the end of the next one.
    for (const TickRow& row : {TickRow{1.0f, {0, 2, 4, 6}, 8}, TickRow{0.9f, {0, 2, 4, 6}, 8},
                               TickRow{1.1f, {0, 2, 4, 6, 8}, 10}, TickRow{0.0f, {}, 1}}) {
        SCOPED_TRACE(row.duration);
        Damageable& target = Enemy("T", {0, 0, 3});
        hits.clear();
        endFrames.clear();
        const int start = frame;
        Beam({}, target, row.duration);
        Frames(12);
        std::vector<int> ticks;
        for (const Hit& hit : hits) {
            EXPECT_EQ(hit.amount, 10.0f);
            ticks.push_back(hit.frame - start);
        }
        EXPECT_EQ(ticks, row.frames);
        ASSERT_EQ(endFrames.size(), 1u);
        EXPECT_EQ(endFrames[0] - start, row.end);
        EXPECT_EQ(Live<TargetedLaserWeapon>(), 0);
        engine::Destroy(&target.sceneObject());
        Frames(1);
    }
}

// The line runs from the beam to its target, drawn again on each tick; the target may move.
TEST_F(TargetedLaserTest, LineFollowsTheTargetOnEachTick) {
    Damageable& target = Enemy("T", {0, 0, 3});
    auto& beam = Beam({1, 0, 0}, target, 1.0f);
    const engine::LineRenderer& line = *beam.lineRenderer;
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.GetPosition(0), Vector3(1, 0, 0));
    EXPECT_EQ(line.GetPosition(1), Vector3(0, 0, 3));
    target.transform().SetPosition({0, 0, 4});
    Frames(1);
    EXPECT_EQ(line.GetPosition(1), Vector3(0, 0, 3));
    Frames(1);
    EXPECT_EQ(line.GetPosition(1), Vector3(0, 0, 4));
}

// A target lost takes the first of the sensor, measured from the beam, strictly in range and
// damageable, whoever holds it; with none left the beam ends at that step.
TEST_F(TargetedLaserTest, LostTargetRetargetsFromTheBeamOrEnds) {
    Damageable& first = Enemy("First", {0, 0, 2});
    Damageable& far = Enemy("Far", {0, 0, 20});
    Damageable& dead = Enemy("Dead", {0, 0, 3}, 1.0f);
    Damageable& edge = Enemy("Edge", {10, 0, 0});
    Damageable& next = Enemy("Next", {0, 0, 9});
    dead.DoDamage(5.0f, nullptr, &players, nullptr);
    auto& sensor = Listing({&far, &dead, &edge, &next, &first}, {0, 0, -50});
    // The beam stands at (0, 0, 0): Edge lies exactly 10 away, Next 9.
    const engine::Ref<TargetedLaserWeapon> beam = Beam({}, first, 5.0f, &sensor, 10.0f);
    hits.clear();
    first.ForceKill();
    Frames(2);
    EXPECT_EQ(beam->CurrentTarget(), &next);
    EXPECT_EQ(hits, (Hits{{"Next", frame, 10.0f, nullptr}}));
    next.ForceKill();
    Frames(2);
    EXPECT_FALSE(beam);
    EXPECT_EQ(endFrames, std::vector<int>{frame});
    EXPECT_EQ(hits.size(), 1u);
}

// Each tick rolls the effect list with the entry's own stack limit, so the effects land.
TEST_F(TargetedLaserTest, TicksApplyTheirEffects) {
    const DamageEffect poisonKind{"Poison", nullptr, "Poison"};
    TestStat one{"One", 1.0f};
    TestStat three{"Three", 3.0f};
    DamageEffectType poison;
    poison.name = "Poison";
    poison.effect = &poisonKind;
    poison.effectValueStat = &one;
    poison.effectDurationStat = &three;
    poison.effectStackStat = &three;
    Damageable& target = Enemy("T", {0, 0, 3});
    engine::SceneObject& object = target.sceneObject();
    auto& controller = object.AddComponent<DamageEffectController>();
    object.AddComponent<DamageEffectDamageOverTime>().effect = &poisonKind;
    target.damageEffectController = controller;
    Frames(1);
    auto& beam = Bullet<TargetedLaserWeapon>(beamTemplate);
    TargetedLaserShootData data;
    data.damage = 1.0f;
    data.interval = 0.25f;
    data.weaponLevel = 1;
    data.damageEffects = {{nullptr, &poison}};
    beam.Init(10.0f, 0.5f, data, {}, {}, nullptr, nullptr, nullptr);
    beam.SetTeamData(&players);
    beam.StartLaser(&target);
    Frames(2);
    EXPECT_EQ(controller.AppliedEffectStack(),
              (std::vector<const DamageEffectType*>{&poison, &poison}));
}

// The attacker at the origin for a level-1 item whose picker takes the closest to the player,
// with no cooldown (ready from the first frame), damage 10, range 10 and beams of 1 s.
class TargetedLaserAttackerTest : public TargetedLaserTest {
protected:
    void SetUp() override {
        TargetedLaserTest::SetUp();
        app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
        itemType.targetType = &closest;
    }

    TargetedLaserAttacker& Attacker(const DamageableList& listed, float count) {
        countStat.defaultValue = countStat.currentValue = count;
        engine::SceneObject& object =
            targeting_test::Build("Laser", {}, [&](engine::SceneObject& root) {
                root.AddComponent<weapons_test::ListSensor>().listed = listed;
                auto& cooldown = root.AddComponent<StatNoModifier>();
                cooldown.stat = &cooldownStat;
                auto& laser = root.AddComponent<TargetedLaserAttacker>();
                laser.cooldownStat = engine::Ref<StatModifierBase>(cooldown);
                laser.sensor = engine::Ref<DamageableSensorBase>(
                    root.GetComponent<weapons_test::ListSensor>());
                laser.teamData = &players;
                laser.targetedLaserPrefab = &beamTemplate;
                laser.targetedLaserDurationStat = &duration;
                laser.damageStat = &damage;
                laser.rangeStat = &range;
                laser.concurrentLaserCountStat = &countStat;
                root.AddComponent<ItemAttackerDataHolder>();
            });
        object.GetComponent<ItemAttackerDataHolder>()->Init(
            &item, object.GetComponent<weapons_test::ListSensor>(), nullptr);
        auto& laser = *object.GetComponent<TargetedLaserAttacker>();
        laser.OnAttackReady.Add([this] { ++notices; });
        laser.OnAttacked.Add([this] { ++notices; });
        return laser;
    }

    // Dies and leaves the sensor, as a unit that dies does.
    static void Kill(TargetedLaserAttacker& laser, Damageable& enemy) {
        enemy.ForceKill();
        laser.sensor->RemoveDamageable(enemy);
    }

    TestItemType itemType{"Laser"};
    TestItem item{"Laser", 1, &itemType};
    TestStat cooldownStat{"Cooldown", 0.0f};
    TestStat damage{"Damage", 10.0f};
    TestStat range{"Range", 10.0f};
    TestStat duration{"Duration", 1.0f};
    TestStat countStat{"Count", 2.0f};
    int notices = 0;
};

// Two beams, one a frame, on the two nearest; out of range is never picked. A beam whose
// enemy dies takes the first in range, here the other beam's; a beam that ends is replaced
// the next frame on an enemy no beam holds. Nothing goes through Attack.
TEST_F(TargetedLaserAttackerTest, KeepsItsCountOfBeamsOnDifferentTargets) {
    Damageable& a = Enemy("A", {0, 0, 2});
    Damageable& b = Enemy("B", {0, 0, 4});
    Damageable& c = Enemy("C", {0, 0, 6});
    Damageable& out = Enemy("Out", {0, 0, 10});
    auto& laser = Attacker({&out, &c, &b, &a}, 2.0f);
    Frames(1);
    EXPECT_EQ(Held(laser), (std::vector<std::string>{"A"}));
    Frames(1);
    EXPECT_EQ(Held(laser), (std::vector<std::string>{"A", "B"}));
    Frames(1);
    EXPECT_EQ(Live<TargetedLaserWeapon>(), 2);
    // The beams stand at the muzzle: the first in the sensor's order in range is C.
    Kill(laser, b);
    Frames(2);
    EXPECT_EQ(Held(laser), (std::vector<std::string>{"A", "C"}));
    Kill(laser, a);
    Frames(2);
    EXPECT_EQ(Held(laser), (std::vector<std::string>{"C", "C"}));
    Kill(laser, c);
    // Both beams end at their next step; then no one is left in range.
    Frames(4);
    EXPECT_TRUE(laser.ActiveLasers().empty());
    EXPECT_TRUE(laser.IsAttackTime());
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(out.CurrentHealth(), 1000.0f);
}

// A beam that ends by its duration is replaced in the next frame, on the target no beam holds.
TEST_F(TargetedLaserAttackerTest, EndedBeamIsReplacedTheNextFrame) {
    Damageable& a = Enemy("A", {0, 0, 2});
    Attacker({&a}, 1.0f);
    Frames(19);
    // A beam lives for frames F to F + 8 (four ticks, then its end); the next is made at F + 9.
    std::vector<int> ticks;
    for (const Hit& hit : hits) ticks.push_back(hit.frame);
    EXPECT_EQ(ticks, (std::vector<int>{1, 3, 5, 7, 10, 12, 14, 16, 19}));
}

struct CountRow {
    float count;
    int beams;
};

// The count is truncated: 0 makes no beam, 2.7 two, and one enemy takes only one beam however
// many are allowed.
TEST_F(TargetedLaserAttackerTest, CountOfBeams) {
    for (const CountRow& row : {CountRow{0.0f, 0}, CountRow{-1.0f, 0}, CountRow{2.7f, 2}}) {
        SCOPED_TRACE(row.count);
        Damageable& a = Enemy("A", {0, 0, 2});
        Damageable& b = Enemy("B", {0, 0, 4});
        Damageable& c = Enemy("C", {0, 0, 6});
        auto& laser = Attacker({&a, &b, &c}, row.count);
        Frames(4);
        EXPECT_EQ(static_cast<int>(laser.ActiveLasers().size()), row.beams);
        engine::Destroy(&laser.sceneObject());
        for (Damageable* enemy : {&a, &b, &c}) engine::Destroy(&enemy->sceneObject());
        Frames(3);
    }
    Damageable& lone = Enemy("Lone", {0, 0, 2});
    auto& laser = Attacker({&lone}, 3.0f);
    Frames(4);
    EXPECT_EQ(Held(laser), (std::vector<std::string>{"Lone"}));
}

// Once the attacker is gone its beams keep their own targets but find no new one, and their
// end reaches no one.
TEST_F(TargetedLaserAttackerTest, BeamsOfAGoneAttackerFindNoNewTarget) {
    Damageable& a = Enemy("A", {0, 0, 2});
    Damageable& b = Enemy("B", {0, 0, 4});
    auto& laser = Attacker({&a, &b}, 1.0f);
    Frames(1);
    ASSERT_EQ(laser.ActiveLasers().size(), 1u);
    engine::Ref<TargetedLaserWeapon> beam = laser.ActiveLasers()[0];
    // The attacker alone: its sensor stays and still lists B.
    engine::Destroy(&laser);
    Frames(2);
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->CurrentTarget(), &a);
    a.ForceKill();
    Frames(2);
    EXPECT_FALSE(beam);
    EXPECT_EQ(b.CurrentHealth(), 1000.0f);
}

// The first beams: one on each of the first `count` picked targets, whatever beams live, after
// the attacked notice, each logging the attack direction towards the first pick, turned by
// half a degree, with two decimals.
TEST_F(TargetedLaserAttackerTest, InitialLasersLogTheirDirection) {
    Damageable& a = Enemy("A", {0, 0, 2});
    Damageable& b = Enemy("B", {0, 0, 4});
    Damageable& c = Enemy("C", {0, 0, 6});
    auto& laser = Attacker({&c, &b, &a}, 2.0f);
    laser.SetEnabled(false);
    laser.ExecuteAttack();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Held(laser), (std::vector<std::string>{"A", "B"}));
    laser.SpawnInitialLasers();
    EXPECT_EQ(Held(laser), (std::vector<std::string>{"A", "B", "A", "B"}));
    std::vector<std::string> lines = InfoLines();
    std::erase_if(lines, [](const std::string& line) { return !line.starts_with("Attack"); });
    EXPECT_EQ(lines, std::vector<std::string>(4, "Attack Direction: (-0.01, 0.00, 1.00)"));
    const Vector3 aim = laser.GetAttackDirection();
    EXPECT_NEAR(aim.x, 0.0087265f, 1e-6f);
    EXPECT_FLOAT_EQ(aim.z, -0.9999619f);
}

// The template's team is kept; a template without one takes its attacker's, so the beam never
// hurts the attacker's side.
TEST_F(TargetedLaserAttackerTest, TemplateTeamWinsAndAnEmptyOneTakesTheAttackers) {
    const auto& attacker = Attacker({}, 0.0f);
    Damageable& ally = Enemy("Ally", {0, 0, 3});
    ally.teamData = &players;
    EXPECT_EQ(Beam({}, ally, 1.0f, nullptr, 10.0f, &attacker).TeamData(), &players);
    EXPECT_EQ(ally.CurrentHealth(), 1000.0f);
    const TeamData own = combat_test::Named<TeamData>("Own");
    const engine::ObjectTemplate teamed{
        "Teamed", [&own](engine::SceneObject& root) {
            root.AddComponent<TargetedLaserWeapon>().SetTeamData(&own);
        }};
    auto& beam = Bullet<TargetedLaserWeapon>(teamed);
    beam.Init(10.0f, 1.0f, {}, {}, {}, nullptr, nullptr, &attacker);
    EXPECT_EQ(beam.TeamData(), &own);
}

// Beams ticking and an attacker that tops up every frame but finds every target held: frames
// that make and remove no beam allocate nothing.
TEST_F(TargetedLaserAttackerTest, TickingBeamsAllocateNothingPerFrame) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    duration.defaultValue = duration.currentValue = 60.0f;
    Damageable& a = Enemy("A", {0, 0, 2});
    Damageable& b = Enemy("B", {0, 0, 4});
    Attacker({&a, &b}, 3.0f);
    Frames(4);
    hits.reserve(hits.size() + 100);
    test_support::AllocationCounter counter;
    const std::size_t before = hits.size();
    Frames(20);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(hits.size(), before + 20);
    EXPECT_EQ(Live<TargetedLaserWeapon>(), 2);
}

}  // namespace
