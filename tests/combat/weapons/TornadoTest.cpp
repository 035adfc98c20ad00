// The tornado and its attacker: its life in ticks, its reach on its layers, its jitter and its
// approach, the release at the muzzle and the frames that allocate nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DamageEffect.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/DamageEffectDamageOverTime.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/weapons/TornadoAttacker.hpp"
#include "combat/weapons/TornadoWeapon.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/combat/weapons/BulletTestSupport.hpp"
#include "tests/combat/weapons/WeaponTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using bullets_test::Hit;
using engine::Vector3;
using targeting_test::TestItem;
using targeting_test::TestItemType;
using targeting_test::TestStat;

constexpr int kEnemyLayer = 8;

class TornadoTest : public bullets_test::BulletFixture {
protected:
    void SetUp() override {
        BulletFixture::SetUp();
        app->Step(bullets_test::kStep);
    }

    // An enemy on the enemy layer.
    Damageable& Foe(const std::string& name, Vector3 at) {
        Damageable& foe = Enemy(name, at);
        foe.sceneObject().SetLayer(kEnemyLayer);
        return foe;
    }
    // A tornado made by hand at `at` with damage 10 every 0.5 s.
    TornadoWeapon& Tornado(Vector3 at, float range, float duration = 10.0f, float speed = 5.0f) {
        auto& tornado = Bullet<TornadoWeapon>(tornadoTemplate, at);
        tornado.moveSpeed = speed;
        TornadoShootData data;
        data.damage = 10.0f;
        data.interval = 0.5f;
        data.weaponLevel = 1;
        tornado.Init(range, duration, data, {}, {}, nullptr, nullptr);
        tornado.SetTeamData(&players);
        return tornado;
    }
    int HitsOn(const std::string& name) const {
        int count = 0;
        for (const Hit& hit : hits) count += hit.target == name ? 1 : 0;
        return count;
    }

    const engine::AudioClip howl{"Howl", 2.0f};
    const engine::ObjectTemplate tornadoTemplate{
        "Tornado", [this](engine::SceneObject& root) {
            auto& source = root.AddComponent<engine::AudioSource>();
            source.clip = &howl;
            auto& tornado = root.AddComponent<TornadoWeapon>();
            tornado.audioSource = source;
            tornado.enemyLayer = engine::LayerMask::Of(kEnemyLayer);
        }};
};

// With the defaults a tornado ticks 20 times, every 0.5 s (four frames), then goes. Each tick
// damages every collider of its layers within 3 that carries a damageable: once per collider,
// none on another layer, none beyond reach.
TEST_F(TornadoTest, TwentyTicksOnItsLayersWithinReach) {
    Foe("Near", {0, 0, 2.5f});
    Damageable& twice = Foe("Twice", {-2, 0, 0});
    twice.sceneObject().AddComponent<engine::SphereCollider>().radius = 0.25f;
    Foe("Beyond", {0, 0, 3.6f});
    Enemy("OtherLayer", {1, 0, 0});
    targeting_test::Build("Wall", {0, 0, 1}, [](engine::SceneObject& root) {
        root.SetLayer(kEnemyLayer);
        root.AddComponent<engine::SphereCollider>().radius = 0.5f;
    });
    Frames(1);
    const int start = frame;
    Tornado({}, 1.0f, 10.0f, 0.0f).StartTornado();
    std::vector<int> nearTicks;
    for (int i = 0; i < 85; ++i) {
        Frames(1);
        if (frame == start + 79) {
            EXPECT_EQ(Live<TornadoWeapon>(), 1);
        }
    }
    for (const Hit& hit : hits)
        if (hit.target == "Near") nearTicks.push_back(hit.frame - start);
    ASSERT_EQ(nearTicks.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(nearTicks[static_cast<std::size_t>(i)], 4 * i);
    EXPECT_EQ(HitsOn("Twice"), 40);
    EXPECT_EQ(HitsOn("Beyond"), 0);
    EXPECT_EQ(HitsOn("OtherLayer"), 0);
    EXPECT_EQ(Live<TornadoWeapon>(), 0);
}

// With no enemy in its search range it moves by a fresh point of the unit ball a frame, at 5
// units a second; once one is in range it goes straight at it, 0.625 a frame, and its ticks
// strike it when it is within reach.
TEST_F(TornadoTest, JittersWithoutEnemyAndApproachesOneInRange) {
    Damageable& foe = Foe("Foe", {0, 0, 40});
    auto& tornado = Tornado({}, 6.0f);
    constexpr std::uint32_t kScript = 9091u;
    engine::Random::Seed(kScript);
    engine::RandomGenerator script(kScript);
    Vector3 expected;
    const float step = 5.0f * bullets_test::kStep;
    tornado.StartTornado();
    expected = expected + script.PointInUnitBall() * step;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        expected = expected + script.PointInUnitBall() * step;
    }
    const Vector3 jittered = tornado.transform().position();
    EXPECT_NEAR(jittered.x, expected.x, 1e-5f);
    EXPECT_NEAR(jittered.y, expected.y, 1e-5f);
    EXPECT_NEAR(jittered.z, expected.z, 1e-5f);
    EXPECT_GT(jittered.Magnitude(), 0.0f);
    EXPECT_EQ(tornado.CurrentTarget(), nullptr);
    EXPECT_TRUE(hits.empty());

    foe.transform().SetPosition(jittered + Vector3(0, 0, 5.5f));
    float distance = (foe.transform().position() - jittered).Magnitude();
    const int start = frame;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        const float now = (foe.transform().position() - tornado.transform().position()).Magnitude();
        EXPECT_NEAR(distance - now, step, 1e-4f);
        EXPECT_EQ(tornado.CurrentTarget(), &foe);
        distance = now;
    }
    // 5.5 − 4 × 0.625 = 3: the collider of radius 0.5 is in reach from here on.
    Frames(8);
    ASSERT_FALSE(hits.empty());
    for (const Hit& hit : hits) EXPECT_EQ((hit.frame - start + 3) % 4, 0) << hit;
}

// The tornado's team is its template's; without one it takes its attacker's.
TEST_F(TornadoTest, NoTeamOfItsOwnTakesTheAttackers) {
    engine::SceneObject& owner =
        targeting_test::Build("Owner", {}, [this](engine::SceneObject& root) {
            root.AddComponent<StatNoModifier>();
            root.AddComponent<ItemAttackerDataHolder>();
            auto& attacker = root.AddComponent<TornadoAttacker>();
            attacker.teamData = &players;
            attacker.SetEnabled(false);
        });
    const auto& attacker = *owner.GetComponent<TornadoAttacker>();
    auto& bare = Bullet<TornadoWeapon>(tornadoTemplate);
    bare.Init(3.0f, 1.0f, {}, {}, {}, nullptr, &attacker);
    EXPECT_EQ(bare.TeamData(), &players);
    const TeamData own = combat_test::Named<TeamData>("Own");
    auto& teamed = Bullet<TornadoWeapon>(tornadoTemplate);
    teamed.SetTeamData(&own);
    teamed.Init(3.0f, 1.0f, {}, {}, {}, nullptr, &attacker);
    EXPECT_EQ(teamed.TeamData(), &own);
}

// Each tick rolls the effect list on every victim with the entry's own stack limit, so the
// effects land.
TEST_F(TornadoTest, TicksApplyTheirEffects) {
    const DamageEffect poisonKind{"Poison", nullptr, "Poison"};
    TestStat one{"One", 1.0f};
    TestStat three{"Three", 3.0f};
    DamageEffectType poison;
    poison.name = "Poison";
    poison.effect = &poisonKind;
    poison.effectValueStat = &one;
    poison.effectDurationStat = &three;
    poison.effectStackStat = &three;
    Damageable& foe = Foe("Foe", {0, 0, 1});
    engine::SceneObject& object = foe.sceneObject();
    auto& controller = object.AddComponent<DamageEffectController>();
    object.AddComponent<DamageEffectDamageOverTime>().effect = &poisonKind;
    foe.damageEffectController = controller;
    Frames(1);
    auto& tornado = Bullet<TornadoWeapon>(tornadoTemplate);
    tornado.moveSpeed = 0.0f;
    TornadoShootData data;
    data.damage = 1.0f;
    data.interval = 0.5f;
    data.weaponLevel = 1;
    data.damageEffects = {{nullptr, &poison}};
    tornado.SetTeamData(&players);
    tornado.Init(3.0f, 1.0f, data, {}, {}, nullptr, nullptr);
    tornado.StartTornado();
    Frames(4);
    EXPECT_EQ(controller.AppliedEffectStack(),
              (std::vector<const DamageEffectType*>{&poison, &poison}));
}

// The attacker at the origin for a level-1 item, damage 10, range 4, no cooldown.
class TornadoAttackerTest : public TornadoTest {
protected:
    void SetUp() override {
        TornadoTest::SetUp();
        app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
    }

    TornadoAttacker& Attacker(const DamageableList& listed) {
        engine::SceneObject& object =
            targeting_test::Build("Whirler", {}, [&](engine::SceneObject& root) {
                root.AddComponent<weapons_test::ListSensor>().listed = listed;
                auto& cooldown = root.AddComponent<StatNoModifier>();
                cooldown.stat = &cooldownStat;
                engine::SceneObject& muzzle = root.CreateChild("Muzzle");
                muzzle.transform().SetLocalPosition({0, 0, 1});
                auto& whirler = root.AddComponent<TornadoAttacker>();
                whirler.cooldownStat = engine::Ref<StatModifierBase>(cooldown);
                whirler.sensor = engine::Ref<DamageableSensorBase>(
                    root.GetComponent<weapons_test::ListSensor>());
                whirler.muzzlePoint = muzzle.transform();
                whirler.teamData = &players;
                whirler.tornadoPrefab = &tornadoTemplate;
                whirler.damageStat = &damage;
                whirler.rangeStat = &range;
                whirler.tornadoSpawnVFX = &spawnTemplate;
                root.AddComponent<ItemAttackerDataHolder>();
            });
        object.GetComponent<ItemAttackerDataHolder>()->Init(
            &item, object.GetComponent<weapons_test::ListSensor>(), nullptr);
        auto& whirler = *object.GetComponent<TornadoAttacker>();
        whirler.OnAttacked.Add([this] { ++attacks; });
        return whirler;
    }

    TestItemType itemType{"Whirl"};
    TestItem item{"Whirl", 1, &itemType};
    TestStat cooldownStat{"Cooldown", 0.0f};
    TestStat damage{"Damage", 10.0f};
    TestStat range{"Range", 4.0f};
    int attacks = 0;
    int spawnFx = 0;
    const engine::ObjectTemplate spawnTemplate{
        "Spawn", [this](engine::SceneObject& root) {
            root.AddComponent<bullets_test::SpawnNote>().onCreate = [this](engine::Transform&) {
                ++spawnFx;
            };
        }};
};

// Something strictly in range of the muzzle releases a tornado there: the spawn effect, the
// tornado with the attacker's team and the search range of the range stat, its howl looping,
// and an inactive copy of itself that goes with it. Nothing in range releases nothing.
TEST_F(TornadoAttackerTest, ReleasesATornadoAtTheMuzzleWhenSomethingIsInRange) {
    Damageable& edge = Foe("Edge", {0, 0, 5});
    auto& whirler = Attacker({&edge});
    Frames(2);
    EXPECT_EQ(attacks, 0);
    Damageable& foe = Foe("Foe", {0, 0, 4.5f});
    whirler.sceneObject().GetComponent<weapons_test::ListSensor>()->listed.emplace_back(&foe);
    Frames(1);
    whirler.SetEnabled(false);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(spawnFx, 1);
    std::vector<TornadoWeapon*> all;
    app->scenes().activeScene()->FindComponents(all, true);
    ASSERT_EQ(all.size(), 2u);
    TornadoWeapon& tornado = *all[0];
    const TornadoWeapon& copy = *all[1];
    EXPECT_TRUE(tornado.sceneObject().activeInHierarchy());
    EXPECT_FALSE(copy.sceneObject().active());
    EXPECT_EQ(copy.transform().parent(), &tornado.transform());
    EXPECT_EQ(tornado.TeamData(), &players);
    EXPECT_EQ(tornado.CurrentTarget(), &foe);
    EXPECT_TRUE(tornado.audioSource->loop);
    EXPECT_TRUE(tornado.audioSource->isPlaying());
    // Released at (0, 0, 1), it has moved one frame towards the foe.
    EXPECT_NEAR(tornado.transform().position().z, 1.625f, 1e-5f);
    Frames(100);
    std::vector<TornadoWeapon*> left;
    app->scenes().activeScene()->FindComponents(left, true);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(HitsOn("Foe"), 20);
    EXPECT_EQ(hits.front().amount, 10.0f);
}

// Tornadoes ticking, jittering and chasing: frames in which none is made or removed allocate
// nothing.
TEST_F(TornadoTest, TornadoesAllocateNothingPerFrame) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    for (int i = 0; i < 4; ++i) Foe("Foe", {10.0f * static_cast<float>(i), 0, 2});
    for (int i = 0; i < 8; ++i)
        Tornado({10.0f * static_cast<float>(i), 0, 0}, 6.0f, 60.0f).StartTornado();
    Frames(8);
    hits.reserve(hits.size() + 200);
    test_support::AllocationCounter counter;
    Frames(24);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(Live<TornadoWeapon>(), 8);
    EXPECT_FALSE(hits.empty());
}

}  // namespace
