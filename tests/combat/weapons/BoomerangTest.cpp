// The boomerang and its attacker: the legs and where it goes, the hit list within a leg and
// across a turn, the first collider met, the critical roll, the moving lasting explosion, the
// sub-boomerangs and the extra throws.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/DamageEffect.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/DamageEffectDamageOverTime.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/weapons/BoomerangAttacker.hpp"
#include "combat/weapons/BoomerangWeapon.hpp"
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
using Hits = std::vector<Hit>;

// A seed whose first draw is exactly 0.
constexpr std::uint32_t kZeroDrawSeed = 7343654u;

// Notes when an object made from a template wakes and where it ends.
class Note : public engine::Component {
public:
    std::function<void(engine::Transform&)> onCreate;
    std::function<void(engine::Transform&)> onDestroy;
    void OnCreate() override {
        if (onCreate) onCreate(transform());
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(transform());
    }
};

// Where and in which frame a boomerang ended.
struct End {
    int frame;
    Vector3 at;
};

class BoomerangTest : public bullets_test::BulletFixture {
protected:
    void SetUp() override {
        BulletFixture::SetUp();
        app->Step(bullets_test::kStep);
    }
    void TearDown() override {
        std::vector<Note*> notes;
        app->scenes().activeScene()->FindComponents(notes, true);
        for (Note* note : notes) note->onCreate = note->onDestroy = nullptr;
        BulletFixture::TearDown();
    }

    BoomerangWeapon& Boomerang(Vector3 at, float speed) {
        auto& boomerang = Bullet<BoomerangWeapon>(boomerangTemplate, at);
        boomerang.Init(speed, &players, subTemplates, vfx, {}, nullptr, nullptr, sensor);
        return boomerang;
    }
    static MultimodeShootDataBoomerang Data(float damage, float range, float bounces = 0.0f) {
        MultimodeShootDataBoomerang data;
        data.weaponLevel = 1;
        data.damage = damage;
        data.range = range;
        data.bounceLeft = bounces;
        return data;
    }
    engine::ObjectTemplate Counted(const std::string& name, int& count) {
        return {name, [&count](engine::SceneObject& root) {
                    root.AddComponent<Note>().onCreate = [&count](engine::Transform&) { ++count; };
                }};
    }
    template <class T>
    int LiveOf(const std::string& name) {
        std::vector<T*> found;
        app->scenes().activeScene()->FindComponents(found, false);
        int live = 0;
        for (T* component : found)
            if (!component->sceneObject().IsPendingDestroy() && component->name() == name) ++live;
        return live;
    }
    void RunOut(int limit = 400) {
        for (int i = 0; i < limit && Live<BoomerangWeapon>() > 0; ++i) Frames(1);
    }

    std::vector<End> ends;
    std::vector<End> subEnds;
    int destroyFx = 0;
    int explosionFx = 0;
    int zoneFx = 0;
    const engine::ObjectTemplate boomerangTemplate{
        "Boomerang", [this](engine::SceneObject& root) {
            root.AddComponent<Note>().onDestroy = [this](engine::Transform& at) {
                ends.push_back({frame, at.position()});
            };
            root.AddComponent<BoomerangWeapon>().subProjectileDirections = {
                {{{1, 0, 0}}}, {{{1, 0, 0}, {-1, 0, 0}}}, {{{3, 0, 4}, {-1, 0, 0}, {0, 0, -1}}}};
        }};
    const engine::ObjectTemplate subTemplate{
        "Sub", [this](engine::SceneObject& root) {
            root.AddComponent<Note>().onDestroy = [this](engine::Transform& at) {
                subEnds.push_back({frame, at.position()});
            };
            root.AddComponent<BoomerangWeapon>();
        }};
    const engine::ObjectTemplate destroyTemplate = Counted("Destroy", destroyFx);
    const engine::ObjectTemplate explosionTemplate = Counted("Explosion", explosionFx);
    const engine::ObjectTemplate zoneTemplate = Counted("Zone", zoneFx);
    MultimodeVfxDataProjectile vfx{nullptr, &explosionTemplate, &zoneTemplate, nullptr,
                                   &destroyTemplate};
    std::vector<const engine::ObjectTemplate*> subTemplates{&subTemplate};
    DamageableSensorBase* sensor = nullptr;
};

struct Legs {
    float bounces;
    int steps;  // flight steps until it goes, the first one at the throw
    float endZ;
    int hits;
};

// At 10 a step of 1.25 and a range of 5: a leg is four steps. Each bounce turns it back along
// the line (the vertical part of the aim dropped), the enemy on the line is hit on every leg,
// and it goes with its destroy effect at the end of the last one. A count is truncated.
TEST_F(BoomerangTest, FliesOneLegPerBounceAndGoesAtTheEndOfTheLast) {
    Damageable& aim = Enemy("Aim", {0, 3, 40});
    Enemy("OnTheLine", {0, 0, 2.5f});
    for (const Legs& row :
         {Legs{0.0f, 4, 5.0f, 1}, Legs{1.0f, 8, 0.0f, 2}, Legs{2.9f, 12, 5.0f, 3}}) {
        SCOPED_TRACE(row.bounces);
        hits.clear();
        ends.clear();
        destroyFx = 0;
        const int start = frame;
        Boomerang({}, 10.0f).ShootToTarget({&aim}, Data(10.0f, 5.0f, row.bounces), nullptr);
        RunOut();
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].frame, start + row.steps - 1);
        EXPECT_NEAR((ends[0].at - Vector3{0, 0, row.endZ}).Magnitude(), 0.0f, 1e-4f);
        EXPECT_EQ(static_cast<int>(hits.size()), row.hits);
        // Out at the throw's frame, back four steps later.
        if (row.hits > 1) {
            EXPECT_EQ(hits[1].frame, start + 4);
        }
        EXPECT_EQ(destroyFx, 1);
    }
    // No target at all: it goes at once, with nothing shown.
    destroyFx = 0;
    Boomerang({}, 10.0f).ShootToTarget({}, Data(10.0f, 5.0f), nullptr);
    Frames(1);
    EXPECT_EQ(Live<BoomerangWeapon>(), 0);
    EXPECT_EQ(destroyFx, 0);
}

struct Stuck {
    const char* name;
    Vector3 heading;
    float speed;
};

// A boomerang with no ground heading or no speed would stand where it is for good: it goes at
// once, with its destroy effect and a warning.
TEST_F(BoomerangTest, WithoutAHeadingOrASpeedItGoesAtOnce) {
    for (const Stuck& row :
         {Stuck{"straight up", {0, 1, 0}, 10.0f}, Stuck{"no speed", {0, 0, 1}, 0.0f}}) {
        SCOPED_TRACE(row.name);
        destroyFx = 0;
        const std::size_t warned = Problems().size();
        Boomerang({}, row.speed)
            .ShootTowardsTarget(row.heading, Data(10.0f, 5.0f), nullptr, nullptr);
        Frames(1);
        EXPECT_EQ(Live<BoomerangWeapon>(), 0);
        EXPECT_EQ(destroyFx, 1);
        EXPECT_EQ(Problems().size(), warned + 1);
    }
}

// At 0.5 a step of 1/16: an enemy stays in the cast for 16 steps, and is hit at its first and
// again exactly one second (eight steps) later, not in between.
TEST_F(BoomerangTest, HitAgainOnOneLegOnlyAfterTheDelistingTimeout) {
    Enemy("Long", {0, 0, 2});
    const int start = frame;
    Boomerang({}, 0.5f).ShootTowardsTarget({0, 0, 1}, Data(10.0f, 10.0f), nullptr, nullptr);
    Frames(30);
    EXPECT_EQ(hits,
              (Hits{{"Long", start + 5, 10.0f, nullptr}, {"Long", start + 13, 10.0f, nullptr}}));
}

// Hit on the way out, then, after the turn, met again ahead: hit at once, as the turn empties
// the list, and not again on that leg, though a second has passed since the first hit before
// the leg ends.
TEST_F(BoomerangTest, TurnEndsTheDelistingsOfTheLegBefore) {
    Damageable& runner = Enemy("Runner", {0, 0, 1.5f});
    const int start = frame;
    auto& boomerang = Boomerang({}, 1.0f);
    boomerang.ShootTowardsTarget({0, 0, 1}, Data(10.0f, 0.625f, 1.0f), nullptr, nullptr);
    Frames(4);  // five steps: turned at z = 0.625
    EXPECT_EQ(boomerang.ListedTargets(), 0);
    runner.transform().SetPosition({0, 0, -1.1f});
    RunOut();
    EXPECT_EQ(hits,
              (Hits{{"Runner", start, 10.0f, nullptr}, {"Runner", start + 5, 10.0f, nullptr}}));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].frame, start + 9);
}

// Two overlapping enemies: the first met shields the second while it is met, listed or not;
// the second is hit once the boomerang is inside the first. One to ignore is never hit.
TEST_F(BoomerangTest, OnlyTheFirstColliderMetCounts) {
    Damageable& front = Enemy("Front", {0, 0, 2});
    Enemy("Behind", {0, 0, 2.6f});
    const int start = frame;
    Boomerang({}, 1.0f).ShootTowardsTarget({0, 0, 1}, Data(10.0f, 4.0f), nullptr, nullptr);
    Frames(12);
    EXPECT_EQ(hits,
              (Hits{{"Front", start + 2, 10.0f, nullptr}, {"Behind", start + 10, 10.0f, nullptr}}));
    RunOut();
    hits.clear();
    const int again = frame;
    Boomerang({}, 1.0f).ShootTowardsTarget({0, 0, 1}, Data(10.0f, 4.0f), nullptr, &front);
    RunOut();
    EXPECT_EQ(hits, (Hits{{"Behind", again + 10, 10.0f, nullptr}}));
}

// A target that cannot be damaged takes nothing at all: no explosion, no sub-boomerangs.
TEST_F(BoomerangTest, AHitOnADeadTargetDoesNothing) {
    Damageable& dead = Enemy("Dead", {0, 0, 1.5f});
    dead.ForceKill();
    hits.clear();
    MultimodeShootDataBoomerang data = Data(10.0f, 1.0f);
    data.explosionDamage = 4;
    data.explosionRange = 2;
    data.subProjectileCount = 1;
    data.subProjectileDamage = 3;
    Boomerang({}, 1.0f).ShootTowardsTarget({0, 0, 1}, data, nullptr, nullptr);
    RunOut();
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(explosionFx, 0);
    EXPECT_TRUE(subEnds.empty());
}

struct CritRow {
    const char* name;
    bool zeroDraw;
    float chance;
    float multiplier;
    float damage;
    bool typed;
    bool critEffects;
};

// Critical when the draw is not above the chance, so a draw of exactly 0 is critical at chance
// 0; the damage is multiplied, and the type passed, only for a multiplier above 1, but a
// critical roll brings its effects in any case.
TEST_F(BoomerangTest, CriticalRollEdges) {
    ASSERT_EQ(engine::RandomGenerator(kZeroDrawSeed).Value(), 0.0f);
    const DamageEffect poisonKind{"Poison", nullptr, "Poison"};
    TestStat one{"One", 1.0f};
    TestStat five{"Five", 5.0f};
    const auto type = [&](const char* name) {
        DamageEffectType made;
        made.name = name;
        made.effect = &poisonKind;
        made.effectValueStat = &one;
        made.effectDurationStat = &one;
        made.effectStackStat = &five;
        return made;
    };
    const DamageEffectType normal = type("Normal");
    const DamageEffectType critOnly = type("CritOnly");
    for (const CritRow& row :
         {CritRow{"draw of 0 at chance 0", true, 0.0f, 5.0f, 50.0f, true, true},
          CritRow{"chance 0", false, 0.0f, 5.0f, 10.0f, false, false},
          CritRow{"multiplier 1", false, 1.0f, 1.0f, 10.0f, false, true}}) {
        SCOPED_TRACE(row.name);
        hits.clear();
        Damageable& target = Enemy("T", {0, 0, 1.5f});
        engine::SceneObject& object = target.sceneObject();
        auto& controller = object.AddComponent<DamageEffectController>();
        object.AddComponent<DamageEffectDamageOverTime>().effect = &poisonKind;
        target.damageEffectController = controller;
        Frames(1);
        MultimodeShootDataBoomerang data = Data(10.0f, 1.0f);
        data.critPossibility = row.chance;
        data.critMultiplier = row.multiplier;
        data.damageEffects = {{nullptr, &normal}};
        data.critDamageEffects = {{nullptr, &critOnly}};
        engine::Random::Seed(row.zeroDraw ? kZeroDrawSeed : 1u);
        Boomerang({}, 1.0f).ShootTowardsTarget({0, 0, 1}, data, &critical, nullptr);
        // The poison may tick later; the hit comes first.
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits[0], (Hit{"T", frame, row.damage, row.typed ? &critical : nullptr}));
        std::vector<const DamageEffectType*> applied{&normal};
        if (row.critEffects) applied.push_back(&critOnly);
        EXPECT_EQ(controller.AppliedEffectStack(), applied);
        RunOut();
        engine::Destroy(&object);
        Frames(1);
    }
}

struct Lasting {
    const char* name;
    float range;  // the boomerang's
    int targetTicks;
    bool sideReached;
};

// 10 over 1 s at 0.1 s ticks: 1 a tick, eleven ticks, the first a frame after the hit. The zone
// moves with the boomerang, so it reaches an enemy beside the line far from the hit; its
// effect objects go at its end, or with the boomerang when it goes first.
TEST_F(BoomerangTest, LastingExplosionMovesWithTheBoomerang) {
    for (const Lasting& row :
         {Lasting{"flying on", 5.0f, 11, true}, Lasting{"boomerang gone first", 1.3f, 6, false}}) {
        SCOPED_TRACE(row.name);
        hits.clear();
        explosionFx = zoneFx = 0;
        Damageable& target = Enemy("Target", {0, 0, 1.5f});
        Damageable& side = Enemy("Side", {1.2f, 0, 2.5f});
        MultimodeShootDataBoomerang data = Data(5.0f, row.range);
        data.explosionDamage = 10;
        data.explosionRange = 1;
        data.explosionDamageDuration = 1;
        Boomerang({}, 2.0f).ShootTowardsTarget({0, 0, 1}, data, nullptr, nullptr);
        bool effectsLive = false;
        for (int i = 0; i < 150; ++i) {
            ++frame;
            app->Step(0.02f);
            if (i == 10) effectsLive = LiveOf<Note>("Explosion") == 1 && LiveOf<Note>("Zone") == 1;
        }
        int targetTicks = 0;
        int sideTicks = 0;
        for (const Hit& hit : hits) {
            if (hit.target == "Target" && hit.amount == 5.0f) continue;  // the hit itself
            EXPECT_FLOAT_EQ(hit.amount, 1.0f) << hit;
            (hit.target == "Target" ? targetTicks : sideTicks) += 1;
        }
        EXPECT_EQ(targetTicks, row.targetTicks);
        EXPECT_EQ(sideTicks > 0, row.sideReached);
        EXPECT_LT(sideTicks, 11);
        EXPECT_EQ(explosionFx, 1);
        EXPECT_EQ(zoneFx, 1);
        EXPECT_TRUE(effectsLive);
        EXPECT_EQ(LiveOf<Note>("Explosion"), 0);
        EXPECT_EQ(LiveOf<Note>("Zone"), 0);
        EXPECT_EQ(Live<BoomerangWeapon>(), 0);
        engine::Destroy(&target.sceneObject());
        engine::Destroy(&side.sceneObject());
        Frames(1);
    }
}

// An instant explosion spares the struck target's health and damages the others once.
TEST_F(BoomerangTest, InstantExplosionSparesTheStruckTarget) {
    Enemy("Target", {0, 0, 1.5f});
    Enemy("Near", {1.0f, 0, 0.5f});
    MultimodeShootDataBoomerang data = Data(5.0f, 0.5f);
    data.explosionDamage = 4;
    data.explosionRange = 1.5f;
    const int start = frame;
    Boomerang({}, 1.0f).ShootTowardsTarget({0, 0, 1}, data, nullptr, nullptr);
    RunOut();
    EXPECT_EQ(hits, (Hits{{"Target", start, 5.0f, nullptr}, {"Near", start + 1, 4.0f, nullptr}}));
    EXPECT_EQ(explosionFx, 1);
}

// Count 3 uses the third direction set: three sub-boomerangs from the hit point, each flying
// the main range once along its flat heading and hitting what lies on its way, never the
// struck target. A count of 2.5 names no set and releases none.
TEST_F(BoomerangTest, SubBoomerangsAlongTheDirectionSetOfTheirCount) {
    Enemy("Struck", {0, 0, 1.5f});
    Enemy("West", {-2.0f, 0, 0.125f});
    MultimodeShootDataBoomerang data = Data(10.0f, 2.0f);
    data.subProjectileCount = 3;
    data.subProjectileDamage = 3;
    const int start = frame;
    Boomerang({}, 1.0f).ShootTowardsTarget({0, 0, 1}, data, nullptr, nullptr);
    RunOut();
    EXPECT_EQ(hits, (Hits{{"Struck", start, 10.0f, nullptr}, {"West", start + 2, 3.0f, nullptr}}));
    ASSERT_EQ(subEnds.size(), 3u);
    const Vector3 from{0, 0, 0.125f};
    std::vector<Vector3> expected{from + Vector3{1.2f, 0, 1.6f}, from + Vector3{-2, 0, 0},
                                  from + Vector3{0, 0, -2}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(subEnds[i].frame, start + 15);
        EXPECT_NEAR((subEnds[i].at - expected[i]).Magnitude(), 0.0f, 1e-4f) << i;
    }

    subEnds.clear();
    data.subProjectileCount = 2.5f;
    Boomerang({}, 1.0f).ShootTowardsTarget({0, 0, 1}, data, nullptr, nullptr);
    RunOut();
    EXPECT_TRUE(subEnds.empty());
}

// Closest mode: at the nearest of the sensor's damageables but the struck one, one each up to
// the count.
TEST_F(BoomerangTest, SubBoomerangsAtTheClosestEnemies) {
    Damageable& struck = Enemy("Struck", {0, 0, 1.5f});
    Damageable& far = Enemy("Far", {0, 0, -1.5f});
    Damageable& near = Enemy("Near", {1.5f, 0, 0.125f});
    auto& listing = *targeting_test::Build("Sensor", {}, [](engine::SceneObject& root) {
                         root.AddComponent<weapons_test::ListSensor>();
                     }).GetComponent<weapons_test::ListSensor>();
    listing.listed = {&struck, &far, &near};
    sensor = &listing;
    MultimodeShootDataBoomerang data = Data(10.0f, 3.0f);
    data.subProjectileCount = 1;
    data.subProjectileDamage = 3;
    data.subTargetClosestEnemies = true;
    Boomerang({}, 1.0f).ShootTowardsTarget({0, 0, 1}, data, nullptr, nullptr);
    RunOut();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].target, "Near");
    EXPECT_EQ(hits[1].amount, 3.0f);
    EXPECT_EQ(subEnds.size(), 1u);
    EXPECT_EQ(listing.listed.size(), 3u);
}

// Boomerangs flying back and forth through enemies they keep hitting, and a lasting explosion
// ticking on a victim already rolled: frames that make and remove nothing allocate nothing.
TEST_F(BoomerangTest, FlightsHitsAndTicksAllocateNothingPerFrame) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    const engine::ObjectTemplate plain{
        "Plain", [](engine::SceneObject& root) { root.AddComponent<BoomerangWeapon>(); }};
    for (int i = 0; i < 5; ++i) {
        const float x = 3.0f * static_cast<float>(i);
        Enemy("Crossed", {x, 0, 2});
        auto& boomerang = Bullet<BoomerangWeapon>(plain, {x, 0, 0});
        boomerang.Init(1.0f, &players, {}, {}, {}, nullptr, nullptr, nullptr);
        boomerang.ShootTowardsTarget({0, 0, 1}, Data(0.01f, 1.5f, 1000.0f), nullptr, nullptr);
    }
    // Hit once, then grown so that the zone keeps it while the cast, inside it, meets nothing.
    Damageable& zoneTarget = Enemy("Zone", {-100, 0, 1.5f});
    MultimodeShootDataBoomerang lasting = Data(0.0f, 100.0f);
    lasting.explosionDamage = 1;
    lasting.explosionRange = 2;
    lasting.explosionDamageDuration = 30;
    auto& ticking = Bullet<BoomerangWeapon>(plain, {-100, 0, 0});
    ticking.Init(1.0f, &players, {}, {}, {}, nullptr, nullptr, nullptr);
    ticking.ShootTowardsTarget({0, 0, 1}, lasting, nullptr, nullptr);
    Frames(1);
    zoneTarget.sceneObject().GetComponent<engine::SphereCollider>()->radius = 20.0f;
    Frames(20);
    hits.clear();
    hits.reserve(400);
    test_support::AllocationCounter counter;
    Frames(40);
    EXPECT_EQ(counter.Stop(), 0);
    int crossed = 0;
    int ticks = 0;
    for (const Hit& hit : hits) (hit.target == "Crossed" ? crossed : ticks) += 1;
    EXPECT_GE(crossed, 5);
    EXPECT_EQ(ticks, 40);
    EXPECT_EQ(Live<BoomerangWeapon>(), 6);
}

// The attacker at the origin for a level-1 item whose picker takes the closest, with a
// cooldown of 2 s, damage 10 and range 10; its boomerangs fly at 4 (half a unit a step).
class BoomerangAttackerTest : public BoomerangTest {
protected:
    void SetUp() override {
        BoomerangTest::SetUp();
        app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
        itemType.targetType = &closest;
    }

    BoomerangAttacker& Attacker(const DamageableList& listed) {
        engine::SceneObject& object =
            targeting_test::Build("Thrower", {}, [&](engine::SceneObject& root) {
                root.AddComponent<weapons_test::ListSensor>().listed = listed;
                auto& cooldown = root.AddComponent<StatNoModifier>();
                cooldown.stat = &cooldownStat;
                auto& thrower = root.AddComponent<BoomerangAttacker>();
                thrower.cooldownStat = engine::Ref<StatModifierBase>(cooldown);
                thrower.sensor = engine::Ref<DamageableSensorBase>(
                    root.GetComponent<weapons_test::ListSensor>());
                thrower.teamData = &players;
                thrower.multimodeProjectilePrefab = &boomerangTemplate;
                thrower.projectileSpeed = 4.0f;
                thrower.damageStat = &damage;
                thrower.rangeStat = &range;
                thrower.critDamageType = &critical;
                root.AddComponent<ItemAttackerDataHolder>();
            });
        object.GetComponent<ItemAttackerDataHolder>()->Init(
            &item, object.GetComponent<weapons_test::ListSensor>(), nullptr);
        auto& thrower = *object.GetComponent<BoomerangAttacker>();
        thrower.OnAttacked.Add([this] { attackedFrames.push_back(frame); });
        return thrower;
    }

    TestItemType itemType{"Boomerang"};
    TestItem item{"Boomerang", 1, &itemType};
    TestStat cooldownStat{"Cooldown", 2.0f};
    TestStat damage{"Damage", 10.0f};
    TestStat range{"Range", 10.0f};
    std::vector<int> attackedFrames;
};

// Ready with no one in range of its sensor, it waits; the moment one comes within range it
// throws, at the closest, and then twice more 0.25 s apart at half damage.
TEST_F(BoomerangAttackerTest, ThrowsAtOnceInRangeThenTheExtraThrowsAtHalfDamage) {
    Damageable& first = Enemy("First", {0, 0, 12});
    Damageable& far = Enemy("Far", {0, 0, 30});
    TestStat extra{"Extra", 2.0f};
    BoomerangAttacker& thrower = Attacker({&far, &first});
    thrower.additionalShootCountStat = &extra;
    for (int i = 0; i < 20 && !thrower.IsAttackTime(); ++i) Frames(1);
    ASSERT_TRUE(thrower.IsAttackTime());
    Frames(4);
    EXPECT_TRUE(attackedFrames.empty());
    EXPECT_EQ(Live<BoomerangWeapon>(), 0);
    first.transform().SetPosition({0, 0, 3});
    Frames(1);
    ASSERT_EQ(attackedFrames.size(), 1u);
    const int at = attackedFrames[0];
    EXPECT_EQ(targeting_test::Names(thrower.Damageables()), (std::vector<std::string>{"First"}));
    Frames(7);
    EXPECT_EQ(hits, (Hits{{"First", at + 2, 10.0f, nullptr},
                          {"First", at + 4, 5.0f, nullptr},
                          {"First", at + 6, 5.0f, nullptr}}));
    EXPECT_EQ(attackedFrames.size(), 1u);
}

// Extra throws are bound to their attacker: once it is gone they never come, while the
// boomerang in the air flies on.
TEST_F(BoomerangAttackerTest, ExtraThrowsGoWithTheirAttacker) {
    Damageable& first = Enemy("First", {0, 0, 3});
    TestStat extra{"Extra", 2.0f};
    BoomerangAttacker& thrower = Attacker({&first});
    thrower.additionalShootCountStat = &extra;
    for (int i = 0; i < 20 && attackedFrames.empty(); ++i) Frames(1);
    ASSERT_EQ(attackedFrames.size(), 1u);
    engine::Destroy(&thrower.sceneObject());
    Frames(10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].amount, 10.0f);
}

// The throw comes first and the attacked notice after it, so a bounce-back written on the
// notice of one attack is read by the next throw.
TEST_F(BoomerangAttackerTest, BounceBackWrittenOnTheNoticeIsReadByTheNextThrow) {
    Damageable& first = Enemy("First", {0, 0, 3});
    TestStat bounce{"Bounce", 0.0f};
    BoomerangAttacker& thrower = Attacker({&first});
    thrower.bounceBackStat = &bounce;
    thrower.OnAttacked.Add([&bounce] { bounce.currentValue = 1.0f; });
    for (int i = 0; i < 40 && attackedFrames.size() < 2; ++i) Frames(1);
    ASSERT_EQ(attackedFrames.size(), 2u);
    thrower.SetEnabled(false);
    RunOut();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0].at.z, 10.0f, 1e-4f);
    EXPECT_NEAR(ends[1].at.z, 0.0f, 1e-4f);
}

}  // namespace
