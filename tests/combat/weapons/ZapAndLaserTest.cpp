// The electric zap and the laser: whom a zap takes and when it lands, the laser's ticks along
// the line it was made on, the drawn beam, and their attackers' aim.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/DamageEffect.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/DamageEffectDamageOverTime.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/weapons/ElectricZapAttacker.hpp"
#include "combat/weapons/LaserAttacker.hpp"
#include "combat/weapons/LaserWeapon.hpp"
#include "combat/weapons/SciFiBeamScriptCustom.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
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

// Counts the objects made from a template while they stand, and notes where each was made.
class Part : public engine::Component {
public:
    int* live = nullptr;
    std::vector<Vector3>* madeAt = nullptr;
    void OnCreate() override {
        if (live) ++*live;
        if (madeAt) madeAt->push_back(transform().position());
    }
    void OnDestroy() override {
        if (live) --*live;
    }
};

struct Counted {
    int live = 0;
    std::vector<Vector3> madeAt;
    engine::ObjectTemplate recipe;
    explicit Counted(const std::string& name)
        : recipe{name, [this](engine::SceneObject& root) {
                     auto& part = root.AddComponent<Part>();
                     part.live = &live;
                     part.madeAt = &madeAt;
                 }} {}
};

class ZapAndLaserTest : public bullets_test::BulletFixture {
protected:
    void SetUp() override {
        BulletFixture::SetUp();
        manager =
            &app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
        itemType.targetType = &closest;
        Frames(1);
    }
    void TearDown() override {
        // The parts' counters live in the test; objects still standing must not reach them.
        std::vector<Part*> parts;
        app->scenes().activeScene()->FindComponents(parts, true);
        for (Part* part : parts) part->live = nullptr, part->madeAt = nullptr;
        BulletFixture::TearDown();
    }

    // The attacker at the origin with its muzzle 1 unit up, fighting for a level-1 item whose
    // picker takes the closest; cooldown 2 s, damage 10, range 10.
    template <class A>
    A& Attacker(const DamageableList& listed) {
        engine::SceneObject& object =
            targeting_test::Build("Weapon", {}, [&](engine::SceneObject& root) {
                root.AddComponent<weapons_test::ListSensor>().listed = listed;
                auto& cooldown = root.AddComponent<StatNoModifier>();
                cooldown.stat = &cooldownStat;
                auto& attacker = root.AddComponent<A>();
                attacker.cooldownStat = engine::Ref<StatModifierBase>(cooldown);
                attacker.sensor = engine::Ref<DamageableSensorBase>(
                    root.GetComponent<weapons_test::ListSensor>());
                attacker.teamData = &players;
                attacker.damageStat = &damage;
                attacker.rangeStat = &range;
                attacker.muzzlePoint = &root.CreateChild("Muzzle").transform();
                attacker.muzzlePoint->SetLocalPosition({0, 1, 0});
                root.AddComponent<ItemAttackerDataHolder>();
            });
        object.GetComponent<ItemAttackerDataHolder>()->Init(
            &item, object.GetComponent<weapons_test::ListSensor>(), nullptr);
        auto& attacker = *object.GetComponent<A>();
        attacker.OnAttacked.Add([this] { attackedFrames.push_back(frame); });
        return attacker;
    }
    void UntilAttacked() {
        for (int i = 0; i < 100 && attackedFrames.empty(); ++i) Frames(1);
        ASSERT_EQ(attackedFrames.size(), 1u);
    }
    std::vector<std::string> HitNames() const {
        std::vector<std::string> names;
        for (const Hit& hit : hits) names.push_back(hit.target);
        return names;
    }

    ItemsCombatManager* manager = nullptr;
    TestItemType itemType{"Coil"};
    TestItem item{"Coil", 1, &itemType};
    TestStat cooldownStat{"Cooldown", 2.0f};
    TestStat damage{"Damage", 10.0f};
    TestStat range{"Range", 10.0f};
    std::vector<int> attackedFrames;
};

// ---- The zap ----------------------------------------------------------------------------

struct CountRow {
    const char* name;
    float count;
    std::vector<std::string> zapped;
};

// The first zap-count damageables in range, in the sensor's order (not by distance), all in
// one frame; one out of range is passed over; a count of 0 still takes one, a fraction is cut.
TEST_F(ZapAndLaserTest, ZapTakesTheFirstInRangeInTheSensorsOrder) {
    Counted above("Above");
    for (const CountRow& row :
         {CountRow{"three of five", 3.0f, {"A", "B", "C"}}, CountRow{"zero gives one", 0.0f, {"A"}},
          CountRow{"cut to two", 2.9f, {"A", "B"}}}) {
        SCOPED_TRACE(row.name);
        hits.clear();
        attackedFrames.clear();
        above.madeAt.clear();
        Damageable& far = Enemy("Far", {0, 0, 30});
        Damageable& a = Enemy("A", {0, 0, 8});
        Damageable& b = Enemy("B", {0, 0, 2});
        Damageable& c = Enemy("C", {3, 0, 0});
        Damageable& d = Enemy("D", {0, 0, 5});
        Damageable& e = Enemy("E", {-4, 0, 0});
        TestStat count{"Count", row.count};
        auto& zap = Attacker<ElectricZapAttacker>({&far, &a, &b, &c, &d, &e});
        zap.zapCountStat = &count;
        zap.zapVFXPrefab = &above.recipe;
        UntilAttacked();
        const int at = attackedFrames[0];
        EXPECT_EQ(static_cast<int>(above.madeAt.size()), static_cast<int>(row.zapped.size()));
        ASSERT_FALSE(above.madeAt.empty());
        EXPECT_EQ(above.madeAt[0], (Vector3{0, 1, 8}));
        Frames(4);
        EXPECT_EQ(HitNames(), row.zapped);
        for (const Hit& hit : hits) EXPECT_EQ(hit, (Hit{hit.target, at + 4, 10.0f, nullptr}));
        engine::Destroy(&zap.sceneObject());
        for (Damageable* enemy : {&far, &a, &b, &c, &d, &e}) engine::Destroy(&enemy->sceneObject());
        Frames(1);
    }
}

// The effects show at once and the start effect at the muzzle lasts the delay; the damage
// comes 0.5 s later at the stat's value then. A target dead by then, and every target of an
// attacker gone by then, takes nothing.
TEST_F(ZapAndLaserTest, ZapDamageComesLaterAtTheValueThen) {
    Counted start("Start");
    Counted impact("Impact");
    Damageable& a = Enemy("A", {0, 0, 3});
    Damageable& b = Enemy("B", {0, 0, 4});
    Damageable& c = Enemy("C", {0, 0, 5});
    TestStat count{"Count", 3.0f};
    auto& zap = Attacker<ElectricZapAttacker>({&a, &b, &c});
    zap.zapCountStat = &count;
    zap.zapOnStart = &start.recipe;
    zap.zapVFXOnImpactPrefab = &impact.recipe;
    UntilAttacked();
    const int at = attackedFrames[0];
    EXPECT_EQ(start.madeAt, (std::vector<Vector3>(3, {0, 1, 0})));
    EXPECT_EQ(impact.live, 3);
    damage.currentValue = 25.0f;
    b.ForceKill();
    hits.clear();
    Frames(3);
    EXPECT_EQ(start.live, 3);
    EXPECT_TRUE(hits.empty());
    Frames(1);
    EXPECT_EQ(hits, (Hits{{"A", at + 4, 25.0f, nullptr}, {"C", at + 4, 25.0f, nullptr}}));
    EXPECT_EQ(start.live, 0);

    // The next attack, with the attacker destroyed before its zaps land.
    attackedFrames.clear();
    hits.clear();
    UntilAttacked();
    engine::Destroy(&zap.sceneObject());
    Frames(6);
    EXPECT_TRUE(hits.empty());
}

// The aimer reads the last zap's heading from the muzzle, turned 0.5° about the vertical and
// negated.
TEST_F(ZapAndLaserTest, ZapAimIsTheLastHeadingTurnedAndNegated) {
    const Vector3 turned = ElectricZapAttacker::RotateVector({1, 2, 0}, 90.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_EQ(turned.y, 2.0f);
    EXPECT_NEAR(turned.z, 1.0f, 1e-6f);

    Damageable& a = Enemy("A", {0, 1, 4});
    Damageable& b = Enemy("B", {3, 1, 0});
    TestStat count{"Count", 2.0f};
    auto& zap = Attacker<ElectricZapAttacker>({&a, &b});
    zap.zapCountStat = &count;
    UntilAttacked();
    const Vector3 aim = zap.GetAttackDirection();
    const float radians = 0.5f * 3.14159265f / 180.0f;
    EXPECT_NEAR(aim.x, -std::cos(radians), 1e-6f);
    EXPECT_EQ(aim.y, 0.0f);
    EXPECT_NEAR(aim.z, -std::sin(radians), 1e-6f);
}

// ---- The laser --------------------------------------------------------------------------

class LaserTest : public ZapAndLaserTest {
protected:
    void SetUp() override {
        ZapAndLaserTest::SetUp();
        muzzle = &app->scenes().activeScene()->CreateObject("Muzzle").transform();
    }

    // A laser made at `at` shooting along +z from the muzzle (which stands there too).
    LaserWeapon& Laser(Vector3 at, float duration, float length = 20.0f,
                       Vector3 direction = {0, 0, 1}) {
        muzzle->SetPosition(at);
        auto& laser = Bullet<LaserWeapon>(laserTemplate, at);
        LaserShootData data;
        data.damage = 3.0f;
        data.interval = 0.25f;
        data.direction = direction;
        data.weaponLevel = 1;
        data.muzzlePointTransform = muzzle;
        laser.Init(length, duration, data, {&startFx.recipe, nullptr, &impactFx.recipe}, {},
                   nullptr);
        return laser;
    }
    SciFiBeamScriptCustom* Beam() {
        std::vector<SciFiBeamScriptCustom*> found;
        app->scenes().activeScene()->FindComponents(found, false);
        return found.empty() ? nullptr : found[0];
    }
    engine::LineRenderer* Line() {
        SciFiBeamScriptCustom* beam = Beam();
        return beam ? beam->line.Get() : nullptr;
    }
    engine::SceneObject& Wall(Vector3 at) {
        return targeting_test::Build("Wall", at, [](engine::SceneObject& root) {
            root.AddComponent<engine::BoxCollider>().size = {4, 4, 1};
        });
    }
    void RunOut(int limit = 100) {
        for (int i = 0; i < limit && Live<LaserWeapon>() > 0; ++i) Frames(1);
    }
    std::vector<int> FramesOf(const std::string& name) const {
        std::vector<int> at;
        for (const Hit& hit : hits)
            if (hit.target == name) at.push_back(hit.frame);
        return at;
    }

    engine::Transform* muzzle = nullptr;
    engine::Material beamMaterial{"Beam"};
    Counted startFx{"LaserStart"};
    Counted impactFx{"LaserImpact"};
    Counted beamStart{"BeamStart"};
    Counted beamEnd{"BeamEnd"};
    int lines = 0;
    const engine::ObjectTemplate lineTemplate{
        "BeamLine", [this](engine::SceneObject& root) {
            root.AddComponent<Part>().live = &lines;
            root.AddComponent<engine::LineRenderer>().sharedMaterial = &beamMaterial;
        }};
    const engine::ObjectTemplate laserTemplate{
        "Laser", [this](engine::SceneObject& root) {
            auto& laser = root.AddComponent<LaserWeapon>();
            auto& beam = root.CreateChild("Beam").AddComponent<SciFiBeamScriptCustom>();
            beam.beamLineRendererPrefab = &lineTemplate;
            beam.beamStartPrefab = &beamStart.recipe;
            beam.beamEndPrefab = &beamEnd.recipe;
            laser.beamVFX = beam;
        }};
};

// Duration 1 s at 0.25 s: four ticks (0, 0.25, 0.5, 0.75 s) on both enemies in a row behind a
// wall, which shields neither; the drawn beam stops 1 short of the wall. Then the beam's parts
// and the laser go.
TEST_F(LaserTest, TicksOnEverythingOnItsLine) {
    Damageable& near = Enemy("Near", {0, 0, 6});
    Damageable& far = Enemy("Far", {0, 0, 9});
    Enemy("Aside", {3, 0, 8});
    Enemy("Beyond", {0, 0, 25});
    Wall({0, 0, 4});
    Frames(1);
    const int at = frame;
    Laser({}, 1.0f).StartLaser({0, 0, 1});
    EXPECT_EQ(startFx.madeAt, (std::vector<Vector3>{{0, 0, 0}}));
    EXPECT_EQ(beamStart.live, 1);
    EXPECT_EQ(beamEnd.live, 1);
    EXPECT_EQ(lines, 1);
    ASSERT_NE(Line(), nullptr);
    EXPECT_EQ(Line()->GetPosition(0), (Vector3{0, 0, 0}));
    EXPECT_EQ(Line()->GetPosition(1), (Vector3{0, 0, 2.5f}));
    RunOut();
    const std::vector<int> ticks{at, at + 2, at + 4, at + 6};
    EXPECT_EQ(FramesOf("Near"), ticks);
    EXPECT_EQ(FramesOf("Far"), ticks);
    EXPECT_EQ(hits.size(), 8u);
    for (const Hit& hit : hits) EXPECT_EQ(hit.amount, 3.0f);
    EXPECT_EQ(near.CurrentHealth(), 1000.0f - 12.0f);
    EXPECT_EQ(far.CurrentHealth(), 1000.0f - 12.0f);
    // Impacts where the ray enters each enemy.
    ASSERT_EQ(impactFx.madeAt.size(), 8u);
    EXPECT_EQ(impactFx.madeAt[0].z + impactFx.madeAt[1].z, 5.5f + 8.5f);
    EXPECT_EQ(beamStart.live, 0);
    EXPECT_EQ(beamEnd.live, 0);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(Beam(), nullptr);
}

// A laser of duration 0 shows its start effect and its beam and removes them at once without
// damage.
TEST_F(LaserTest, DurationZeroEndsAtOnce) {
    Enemy("Near", {0, 0, 3});
    Frames(1);
    Laser({}, 0.0f).StartLaser({0, 0, 1});
    EXPECT_EQ(startFx.live, 1);
    EXPECT_EQ(Live<LaserWeapon>(), 0);
    Frames(1);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(beamStart.live, 0);
    EXPECT_TRUE(hits.empty());
}

// The damage stays on the line where the laser was made; the drawn beam follows the muzzle at
// every tick.
TEST_F(LaserTest, DamageStaysWhereMadeWhileTheBeamFollowsTheMuzzle) {
    Enemy("Old", {0, 0, 6});
    Enemy("New", {5, 0, 6});
    Frames(1);
    LaserWeapon& laser = Laser({}, 1.0f);
    laser.StartLaser({0, 0, 1});
    muzzle->SetPosition({5, 0, 0});
    Frames(2);
    engine::LineRenderer* line = Line();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPosition(0), (Vector3{5, 0, 0}));
    EXPECT_EQ(line->GetPosition(1), (Vector3{5, 0, 4.5f}));
    RunOut();
    EXPECT_EQ(FramesOf("Old").size(), 4u);
    EXPECT_TRUE(FramesOf("New").empty());
}

// The template's side is kept; a template without one fights for its attacker's. A damageable
// of the laser's own side on its line takes nothing.
TEST_F(LaserTest, LaserFightsForItsSide) {
    Damageable& enemy = Enemy("Enemy", {0, 1, 6});
    Damageable& friendly = Enemy("Friend", {0, 1, 5});
    friendly.teamData = &players;
    Frames(1);
    auto& attacker = Attacker<LaserAttacker>({&enemy});
    TestStat duration{"Duration", 0.5f};
    attacker.laserWeaponPrefab = &laserTemplate;
    attacker.laserDurationStat = &duration;
    attacker.laserRangeStat = &range;
    UntilAttacked();
    RunOut();
    EXPECT_EQ(FramesOf("Enemy").size(), 2u);
    EXPECT_TRUE(FramesOf("Friend").empty());

    // A laser of the enemies' side spares them and burns the other.
    hits.clear();
    LaserWeapon& hostile = Laser({0, 1, 0}, 0.5f);
    hostile.SetTeamData(&enemies);
    hostile.StartLaser({0, 0, 1});
    RunOut();
    EXPECT_TRUE(FramesOf("Enemy").empty());
    EXPECT_EQ(FramesOf("Friend").size(), 2u);
}

// Each tick rolls the effects on each damaged target with the entry's own stack limit, so an
// effect of stack 2 takes two ticks and refuses the third.
TEST_F(LaserTest, EffectsRollOnEveryTick) {
    const DamageEffect poisonKind{"Poison", nullptr, "Poison"};
    TestStat one{"One", 1.0f};
    TestStat two{"Two", 2.0f};
    TestStat five{"Five", 5.0f};
    DamageEffectType poison;
    poison.name = "Poison";
    poison.effect = &poisonKind;
    poison.effectValueStat = &one;
    poison.effectDurationStat = &five;
    poison.effectStackStat = &two;
    Damageable& target = Enemy("Target", {0, 0, 3});
    engine::SceneObject& object = target.sceneObject();
    auto& controller = object.AddComponent<DamageEffectController>();
    object.AddComponent<DamageEffectDamageOverTime>().effect = &poisonKind;
    target.damageEffectController = controller;
    Frames(1);
    muzzle->SetPosition({});
    auto& laser = Bullet<LaserWeapon>(laserTemplate, {});
    LaserShootData data;
    data.damage = 1.0f;
    data.interval = 0.25f;
    data.direction = {0, 0, 1};
    data.weaponLevel = 1;
    data.damageEffects = {{nullptr, &poison}};
    laser.SetTeamData(&players);
    laser.Init(10.0f, 1.0f, data, {}, {}, nullptr);
    laser.StartLaser({0, 0, 1});
    EXPECT_EQ(controller.AppliedEffectStack().size(), 1u);
    RunOut();
    EXPECT_EQ(controller.AppliedEffectStack(),
              (std::vector<const DamageEffectType*>{&poison, &poison}));
}

// The attacker fires along the flat heading to the picked target (the closest in range of
// the muzzle), not renormalised once the climb is taken off; the aimer reads it negated. With
// no one in range of the muzzle it does not attack.
TEST_F(LaserTest, AttackerFiresAlongTheFlatHeadingToThePick) {
    Damageable& far = Enemy("Far", {0, 1, 9});
    Damageable& close = Enemy("Close", {0, 5, 5});
    Frames(1);
    auto& attacker = Attacker<LaserAttacker>({&far, &close});
    TestStat duration{"Duration", 1.0f};
    attacker.laserWeaponPrefab = &laserTemplate;
    attacker.laserDurationStat = &duration;
    attacker.laserRangeStat = &range;
    UntilAttacked();
    std::vector<LaserWeapon*> lasers;
    app->scenes().activeScene()->FindComponents(lasers, false);
    ASSERT_EQ(lasers.size(), 1u);
    const LaserShootData& data = lasers[0]->ShootData();
    const float side = 5.0f / std::sqrt(16.0f + 25.0f);
    EXPECT_NEAR(data.direction.z, side, 1e-6f);
    EXPECT_EQ(data.direction.x, 0.0f);
    EXPECT_EQ(data.direction.y, 0.0f);
    EXPECT_EQ(data.damage, 10.0f);
    EXPECT_EQ(data.interval, 0.25f);
    EXPECT_EQ(lasers[0]->Range(), 10.0f);
    EXPECT_EQ(lasers[0]->Duration(), 1.0f);
    EXPECT_EQ(lasers[0]->transform().position(), (Vector3{0, 1, 0}));
    EXPECT_EQ(attacker.GetAttackDirection(), -data.direction);
    EXPECT_FALSE(attacker.GetCritStatus());
    // The line at the muzzle's height runs under Close and through Far.
    RunOut();
    EXPECT_EQ(FramesOf("Far").size(), 4u);
    EXPECT_TRUE(FramesOf("Close").empty());

    // Out of reach of the muzzle (though within range of the attacker's own origin).
    auto& other = Attacker<LaserAttacker>({&far});
    engine::Destroy(&attacker.sceneObject());
    other.MuzzlePoint()->SetLocalPosition({0, 0, -5});
    attackedFrames.clear();
    Frames(40);
    EXPECT_TRUE(attackedFrames.empty());
}

// The drawn beam on its own: made once, ending 1 short of what its ray meets or 100 times
// the (unnormalised) direction out; its texture repeats along its length and scrolls a step
// per shot.
TEST_F(LaserTest, BeamEndsShortOfAHitOrFarOut) {
    Wall({0, 0, 10});
    Frames(1);
    engine::SceneObject& object = app->scenes().activeScene()->CreateObject("Beam");
    auto& beam = object.AddComponent<SciFiBeamScriptCustom>();
    beam.beamLineRendererPrefab = &lineTemplate;
    beam.beamStartPrefab = &beamStart.recipe;
    beam.beamEndPrefab = &beamEnd.recipe;
    beam.ShootBeamInDir({}, {0, 0, 1});
    EXPECT_EQ(lines, 0);
    beam.ActivateBeam({}, {0, 0, 2});
    ASSERT_NE(beam.line.Get(), nullptr);
    EXPECT_EQ(beam.line->GetPosition(1), (Vector3{0, 0, 8.5f}));
    EXPECT_EQ(beam.beamEnd->transform().position(), (Vector3{0, 0, 8.5f}));
    EXPECT_EQ(beamMaterial.mainTextureScale.x, 8.5f / 3.0f);
    EXPECT_EQ(beamMaterial.mainTextureOffset.x, -bullets_test::kStep * 8.0f);
    beam.ActivateBeam({1, 0, 0}, {0, 0, -2});
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(beamStart.live, 1);
    EXPECT_EQ(beam.line->GetPosition(0), (Vector3{1, 0, 0}));
    EXPECT_EQ(beam.line->GetPosition(1), (Vector3{1, 0, -200}));
    EXPECT_EQ(beam.beamStart->transform().position(), (Vector3{1, 0, 0}));
    EXPECT_NEAR(beam.beamStart->transform().forward().z, -1.0f, 1e-6f);
    EXPECT_NEAR(beam.beamEnd->transform().forward().z, 1.0f, 1e-6f);
    beam.DeactivateBeam();
    EXPECT_FALSE(beam.isActive);
    Frames(1);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(beamStart.live + beamEnd.live, 0);
    // The parts also go with the visual itself.
    beam.ActivateBeam({}, {0, 0, 1});
    engine::Destroy(&object);
    Frames(1);
    EXPECT_EQ(lines + beamStart.live + beamEnd.live, 0);
}

// Lasers ticking on a crowded line and zaps waiting to land: frames in which nothing is made
// or removed allocate nothing.
TEST_F(LaserTest, TicksAndPendingZapsAllocateNothingPerFrame) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    for (int i = 0; i < 6; ++i) Enemy("On", {0, 0, 2.0f + static_cast<float>(i)});
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        auto& laser = Bullet<LaserWeapon>(laserTemplate, {});
        LaserShootData data;
        data.damage = 1.0f;
        data.interval = 0.25f;
        data.direction = {0, 0, 1};
        laser.Init(20.0f, 30.0f, data, {}, {}, nullptr);
        laser.StartLaser({0, 0, 1});
    }
    Damageable& a = Enemy("A", {5, 0, 3});
    TestStat count{"Count", 1.0f};
    auto& zap = Attacker<ElectricZapAttacker>({&a});
    zap.zapCountStat = &count;
    zap.zapDelay = 1.5f;
    UntilAttacked();
    Frames(2);
    const std::size_t before = hits.size();
    hits.reserve(hits.size() + 200);
    test_support::AllocationCounter counter;
    Frames(8);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(hits.size(), before + 4u * 6u * 4u);
    Frames(4);
    EXPECT_EQ(FramesOf("A").size(), 1u);
}

}  // namespace
