// The weapons' projectile: its two flights, the branches of its hit, its explosions and its
// sub-projectiles.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/DamageEffect.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/DamageEffectDamageOverTime.hpp"
#include "combat/weapons/MultimodeProjectileWeapon.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "tests/combat/weapons/BulletTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using bullets_test::Hit;
using engine::Vector3;
using Hits = std::vector<Hit>;

// At this speed a projectile moves 0.25 units a frame, so the half-unit cast misses nothing.
constexpr float kSpeed = 2.0f;

// Notes where an object made from a template wakes and where it ends.
class Trace : public engine::Component {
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

class MultimodeProjectileTest : public bullets_test::BulletFixture {
protected:
    void SetUp() override {
        BulletFixture::SetUp();
        app->Step(bullets_test::kStep);
    }
    // Objects still standing go with the scene, after this fixture's notes.
    void TearDown() override {
        std::vector<Trace*> traces;
        app->scenes().activeScene()->FindComponents(traces, true);
        for (Trace* trace : traces) trace->onCreate = trace->onDestroy = nullptr;
        BulletFixture::TearDown();
    }

    MultimodeProjectileWeapon& Projectile(Vector3 at, int level = 1) {
        auto& projectile = Bullet<MultimodeProjectileWeapon>(projectileTemplate, at);
        projectile.Init(kSpeed, &players, subTemplates, vfx, sfx, nullptr, nullptr, sensor, level);
        return projectile;
    }
    MultimodeShootDataProjectile Data(float damage, Vector3 from = {}) const {
        MultimodeShootDataProjectile data;
        data.fromPos = from;
        data.weaponLevel = 1;
        data.damage = damage;
        return data;
    }
    static bullet_flight::SharedTargets List(std::initializer_list<Damageable*> entries) {
        auto list = std::make_shared<DamageableList>();
        for (Damageable* entry : entries) list->push_back(entry);
        return list;
    }
    // A template whose every making is counted.
    engine::ObjectTemplate Counted(const std::string& name, int& count) {
        return {name, [&count](engine::SceneObject& root) {
                    root.AddComponent<Trace>().onCreate = [&count](engine::Transform&) { ++count; };
                }};
    }
    // Frames until no projectile is left (at most `limit`).
    void RunOut(int limit = 400) {
        for (int i = 0; i < limit && Live<MultimodeProjectileWeapon>() > 0; ++i) Frames(1);
    }

    std::vector<Vector3> made;
    std::vector<Vector3> ended;
    std::vector<int> endFrames;
    int subsMade = 0;
    const engine::ObjectTemplate projectileTemplate{
        "Projectile", [this](engine::SceneObject& root) {
            auto& trace = root.AddComponent<Trace>();
            trace.onCreate = [this](engine::Transform& at) { made.push_back(at.position()); };
            trace.onDestroy = [this](engine::Transform& at) {
                ended.push_back(at.position());
                endFrames.push_back(frame);
            };
            auto& projectile = root.AddComponent<MultimodeProjectileWeapon>();
            for (int level = 1; level <= 3; ++level)
                projectile.weaponLevelVisuals.push_back(
                    &root.CreateChild("Level " + std::to_string(level)));
            projectile.subProjectileDirections = {
                {{{0.0f, 0.0f, 1.0f}}},
                {{{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}}},
                {{{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 3.0f, -4.0f}}}};
        }};
    const engine::ObjectTemplate subTemplate{
        "Sub", [this](engine::SceneObject& root) {
            root.AddComponent<Trace>().onCreate = [this](engine::Transform&) { ++subsMade; };
            root.AddComponent<MultimodeProjectileWeapon>();
        }};
    int hitFx = 0;
    int destroyFx = 0;
    int explosionFx = 0;
    int perEnemyFx = 0;
    int zoneFx = 0;
    const engine::ObjectTemplate hitTemplate = Counted("Hit", hitFx);
    const engine::ObjectTemplate destroyTemplate = Counted("Destroy", destroyFx);
    const engine::ObjectTemplate explosionTemplate = Counted("Explosion", explosionFx);
    const engine::ObjectTemplate perEnemyTemplate = Counted("PerEnemy", perEnemyFx);
    int zonesGone = 0;
    const engine::ObjectTemplate zoneTemplate{
        "Zone", [this](engine::SceneObject& root) {
            auto& trace = root.AddComponent<Trace>();
            trace.onCreate = [this](engine::Transform&) { ++zoneFx; };
            trace.onDestroy = [this](engine::Transform&) { ++zonesGone; };
        }};
    MultimodeVfxDataProjectile vfx{&hitTemplate, &explosionTemplate, &zoneTemplate,
                                   &perEnemyTemplate, &destroyTemplate};
    MultimodeSFXDataProjectile sfx;
    std::vector<const engine::ObjectTemplate*> subTemplates{&subTemplate};
    DamageableSensorBase* sensor = nullptr;
};

// How one shot ends: the targets it struck, the copies it sent and the effects it showed.
struct Branch {
    const char* name;
    bool direct;
    float ricochetLeft;
    float piercingLeft;
    float range;
    float distance;  // of a shot along a direction; 0 for one aimed at the list
    std::vector<std::string> struck;
    int copies;
    int destroyEffects;
};

TEST_F(MultimodeProjectileTest, HitBranches) {
    const std::vector<Branch> branches = {
        // Through the shared list in its order; only the last hit, with nothing to follow, ends.
        {"ricochet chain", true, 2, 0, 0, 0, {"A", "B", "C"}, 2, 1},
        {"no ricochet along a direction", false, 2, 0, 10, 10, {"A"}, 0, 1},
        {"pierce", false, 0, 1, 10, 0, {"A"}, 1, 0},
        // The pierce finds no range left: no copy, and still no destroy effect.
        {"spent range", false, 0, 1, 3, 10, {"A"}, 0, 0},
    };
    for (const Branch& branch : branches) {
        SCOPED_TRACE(branch.name);
        hits.clear();
        made.clear();
        hitFx = destroyFx = 0;
        const bool chain = branch.direct;
        Damageable& a = Enemy("A", chain ? Vector3{0, 0, 5} : Vector3{0, 0, 3.5f});
        Damageable& b = Enemy("B", chain ? Vector3{5, 0, 5} : Vector3{20, 0, 0});
        Damageable& c = Enemy("C", chain ? Vector3{10, 0, 5} : Vector3{-20, 0, 0});
        auto list = List({&a, &b, &c});
        MultimodeShootDataProjectile data = Data(10.0f);
        data.ricochetLeft = branch.ricochetLeft;
        data.piercingLeft = branch.piercingLeft;
        data.range = branch.range;
        auto& shot = Projectile({});
        if (branch.distance > 0.0f)
            shot.ShootAlongDirection({0, 0, 1}, branch.distance, data, {}, nullptr, nullptr);
        else
            shot.ShootToTarget(list, data, nullptr, branch.direct);
        RunOut();

        std::vector<std::string> struck;
        for (const Hit& hit : hits) {
            struck.push_back(hit.target);
            EXPECT_EQ(hit.amount, 10.0f);
        }
        EXPECT_EQ(struck, branch.struck);
        EXPECT_EQ(static_cast<int>(made.size()) - 1, branch.copies);
        EXPECT_EQ(hitFx, static_cast<int>(branch.struck.size()));
        EXPECT_EQ(destroyFx, branch.destroyEffects);
        if (chain) {
            EXPECT_TRUE(list->empty());
        }
        for (Damageable* enemy : {&a, &b, &c}) engine::Destroy(&enemy->sceneObject());
        Frames(1);
    }
}

// Each entry rolls on its own chance, in order; the blast rolls its list on the struck target
// too, a frame later.
TEST_F(MultimodeProjectileTest, EffectRollsOnHitAndBlast) {
    const DamageEffect poisonKind{"Poison", nullptr, "Poison"};
    targeting_test::TestStat never{"Never", 0.0f};
    targeting_test::TestStat sure{"Sure", 1.0f};
    targeting_test::TestStat five{"Five", 5.0f};
    const auto type = [&](const char* name) {
        DamageEffectType made;
        made.name = name;
        made.effect = &poisonKind;
        made.effectValueStat = &sure;
        made.effectDurationStat = &five;
        made.effectStackStat = &five;
        return made;
    };
    const DamageEffectType refused = type("Refused");
    const DamageEffectType always = type("Always");
    const DamageEffectType certain = type("Certain");
    const DamageEffectType blast = type("Blast");
    Damageable& target = Enemy("Target", {0, 0, 1});
    engine::SceneObject& object = target.sceneObject();
    auto& controller = object.AddComponent<DamageEffectController>();
    object.AddComponent<DamageEffectDamageOverTime>().effect = &poisonKind;
    target.damageEffectController = controller;
    Frames(1);
    MultimodeShootDataProjectile data = Data(10.0f);
    data.damageEffects = {{&never, &refused}, {nullptr, &always}, {&sure, &certain}};
    data.explosionDamage = 1;
    data.explosionRange = 1;
    data.explosionEffects = {{nullptr, &blast}};
    Projectile({}).ShootToTarget(List({&target}), data, nullptr, true);
    Frames(4);
    EXPECT_EQ(controller.AppliedEffectStack().size(), 2u);
    Frames(1);
    EXPECT_EQ(controller.AppliedEffectStack(),
              (std::vector<const DamageEffectType*>{&always, &certain, &blast}));
}

// Hit at 4 of a range of 10: the copy starts there, flies the 6 left, and passes the struck
// target, which it overlaps at once, without hitting it again.
TEST_F(MultimodeProjectileTest, PierceCopyFliesTheRangeLeftPastTheStruckTarget) {
    Damageable& a = Enemy("A", {0, 0, 3.5f});
    MultimodeShootDataProjectile data = Data(10.0f);
    data.piercingLeft = 1;
    data.range = 10;
    Projectile({}).ShootToTarget(List({&a}), data, nullptr, false);
    RunOut();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1], (Vector3{0, 0, 4}));
    EXPECT_EQ(hits, (Hits{{"A", 15, 10.0f, nullptr}}));
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_NEAR(ended[1].z, 10.0f, 1e-4f);
}

struct Arrival {
    const char* name;
    int change;  // 0 moved, 1 killed, 2 destroyed
    bool hit;
};

// A direct flight hits its target on time wherever it has gone; a target dead or gone by then
// takes nothing, and the projectile goes at the end of its flight without exploding.
TEST_F(MultimodeProjectileTest, DirectFlightArrival) {
    for (const Arrival& arrival :
         {Arrival{"moved", 0, true}, Arrival{"killed", 1, false}, Arrival{"destroyed", 2, false}}) {
        SCOPED_TRACE(arrival.name);
        hits.clear();
        endFrames.clear();
        explosionFx = 0;
        Damageable& target = Enemy("T", {0, 0, 5});
        const engine::Ref<engine::SceneObject> kept(target.sceneObject());
        MultimodeShootDataProjectile data = Data(10.0f);
        data.explosionDamage = 5;
        data.explosionRange = 1;
        const int start = frame;
        Projectile({}).ShootToTarget(List({&target}), data, nullptr, true);
        Frames(5);
        if (arrival.change == 0) target.transform().SetPosition({30, 0, 0});
        if (arrival.change == 1) target.ForceKill();
        if (arrival.change == 2) engine::Destroy(&target.sceneObject());
        hits.clear();
        RunOut();
        // 5 units at 2 a second: twenty steps of 0.125 s, the first in the frame of the shot, and
        // the arrival in the frame after the last.
        if (arrival.hit) {
            EXPECT_EQ(hits, (Hits{{"T", start + 20, 10.0f, nullptr}}));
            EXPECT_EQ(explosionFx, 1);
            EXPECT_EQ(endFrames, (std::vector<int>{start + 22}));
        } else {
            EXPECT_TRUE(hits.empty());
            EXPECT_EQ(explosionFx, 0);
            EXPECT_EQ(endFrames, (std::vector<int>{start + 20}));
        }
        if (engine::SceneObject* left = kept.Get()) engine::Destroy(left);
        Frames(1);
    }
}

// A missing list, an empty one and one whose only entry is gone all end the shot at once.
TEST_F(MultimodeProjectileTest, ShotWithoutTargetEndsAtOnce) {
    Damageable& gone = Enemy("Gone", {0, 0, 3});
    engine::Destroy(&gone.sceneObject());
    Frames(1);
    const std::vector<bullet_flight::SharedTargets> lists = {
        nullptr, List({}),
        std::make_shared<DamageableList>(DamageableList{engine::Ref<Damageable>()})};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(i);
        auto& projectile = Projectile({});
        projectile.ShootToTarget(lists[i], Data(10.0f), nullptr, true);
        EXPECT_TRUE(projectile.sceneObject().IsPendingDestroy());
        Frames(1);
    }
    EXPECT_EQ(hitFx + destroyFx + explosionFx, 0);
}

// An invincible damageable does not stop a flight; one of the shooter's own side takes the shot
// and refuses its damage.
TEST_F(MultimodeProjectileTest, FlightThroughInvincibleAndStoppedByOwnSide) {
    Enemy("Shielded", {0, 0, 2}).SetInvincible(true, 0.0f, 1.0f);
    Enemy("Behind", {0, 0, 5});
    Damageable& own = Enemy("Own", {4, 0, 2});
    own.teamData = &players;
    Enemy("BehindOwn", {4, 0, 5});
    Projectile({}).ShootAlongDirection({0, 0, 1}, 10, Data(10.0f), {}, nullptr, nullptr);
    Projectile({4, 0, 0}).ShootAlongDirection({0, 0, 1}, 10, Data(10.0f, {4, 0, 0}), {}, nullptr,
                                              nullptr);
    RunOut();
    // Nothing reaches the enemy behind the own side's damageable, which took nothing either.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].target, "Behind");
}

// An instant blast spares the struck target's health but shows its per-victim effect on it;
// the projectile goes two frames after the hit.
TEST_F(MultimodeProjectileTest, InstantExplosion) {
    Damageable& target = Enemy("Target", {0, 0, 5});
    Enemy("Near", {1, 0, 5.5f});
    Enemy("Far", {5, 0, 5});
    MultimodeShootDataProjectile data = Data(10.0f);
    data.explosionDamage = 4;
    data.explosionRange = 2;
    const int start = frame;
    Projectile({}).ShootToTarget(List({&target}), data, nullptr, true);
    RunOut();
    EXPECT_EQ(hits,
              (Hits{{"Target", start + 20, 10.0f, nullptr}, {"Near", start + 21, 4.0f, nullptr}}));
    EXPECT_EQ(perEnemyFx, 2);
    EXPECT_EQ(explosionFx, 1);
    EXPECT_EQ(endFrames, (std::vector<int>{start + 22}));
}

// Over time: every victim, the struck target too, takes damage × interval at each tick, the
// first in the frame the explosion starts; the zone and the projectile go after the end.
TEST_F(MultimodeProjectileTest, ExplosionOverTime) {
    Damageable& target = Enemy("Target", {0, 0, 1});
    Enemy("Near", {1, 0, 1});
    MultimodeShootDataProjectile data = Data(0.0f);
    data.explosionDamage = 10;
    data.explosionRange = 2;
    data.explosionDamageDuration = 1;
    auto& projectile = Projectile({});
    projectile.ShootToTarget(List({&target}), data, nullptr, true);
    while (Live<MultimodeProjectileWeapon>() > 0 && frame < 200) {
        ++frame;
        app->Step(0.02f);
    }
    int targetTicks = 0;
    int nearTicks = 0;
    for (const Hit& hit : hits) {
        if (hit.amount == 0.0f) continue;  // the direct hit of 0
        EXPECT_FLOAT_EQ(hit.amount, 1.0f);
        (hit.target == "Target" ? targetTicks : nearTicks) += 1;
    }
    EXPECT_EQ(targetTicks, 11);
    EXPECT_EQ(nearTicks, 11);
    EXPECT_EQ(zoneFx, 1);
    EXPECT_EQ(perEnemyFx, 22);
    EXPECT_EQ(zonesGone, 1);
}

// Sub-projectiles: at the nearest other listed enemies up to the count, or along the direction
// set of the count; a count that is no whole number of a set, or no templates, releases none.
TEST_F(MultimodeProjectileTest, SubProjectiles) {
    Damageable& struck = Enemy("Struck", {0, 0, 3});
    Enemy("Farther", {0, 0, 8});
    Enemy("Nearer", {3, 0, 3});
    sensor = &Sensor({0, 0, 3}, 10.0f);
    Frames(2);
    const auto shoot = [&](float count, bool closest) {
        hits.clear();
        subsMade = 0;
        MultimodeShootDataProjectile data = Data(10.0f);
        data.subProjectileCount = count;
        data.subProjectileDamage = 3;
        data.subTargetClosestEnemies = closest;
        Projectile({}).ShootToTarget(List({&struck}), data, nullptr, true);
        RunOut();
    };
    shoot(3, true);
    EXPECT_EQ(subsMade, 2);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].target, "Nearer");
    EXPECT_EQ(hits[2].target, "Farther");
    EXPECT_EQ(hits[2].amount, 3.0f);

    shoot(3, false);
    EXPECT_EQ(subsMade, 3);  // entry 2 of the direction sets
    shoot(2.5f, false);
    EXPECT_EQ(subsMade, 0);
    subTemplates.clear();
    shoot(3, true);
    EXPECT_EQ(subsMade, 0);
}

// The heading of a direction with a vertical part keeps its ground share: slower over ground.
TEST_F(MultimodeProjectileTest, SubProjectileHeadingIsNotRenormalised) {
    Damageable& struck = Enemy("Struck", {0, 0, 30});
    std::vector<MultimodeProjectileWeapon*> subs;
    // Aimed from where the target stands: it arrives at once, where it was made.
    MultimodeShootDataProjectile data = Data(10.0f, {0, 0, 30});
    data.subProjectileCount = 3;
    Projectile({0, 0, 29}).ShootToTarget(List({&struck}), data, nullptr, true);
    Frames(1);
    app->scenes().activeScene()->FindComponents(subs, false);
    ASSERT_EQ(subs.size(), 4u);
    // (0, 3, −4) flies (0, 0, −0.8) × speed: 0.2 units a frame over the ground.
    bool found = false;
    for (MultimodeProjectileWeapon* sub : subs) {
        const Vector3 at = sub->transform().position();
        if (at.z < 29.0f) {
            EXPECT_NEAR(at.z, 28.6f, 1e-4f);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(MultimodeProjectileTest, LevelVisuals) {
    const auto shown = [](MultimodeProjectileWeapon& p) {
        std::vector<bool> active;
        for (auto& visual : p.weaponLevelVisuals) active.push_back(visual->active());
        return active;
    };
    EXPECT_EQ(shown(Projectile({}, 2)), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(shown(Projectile({}, 5)), (std::vector<bool>{false, false, false}));
}

// Direct and along-direction flights, and explosions ticking on victims already rolled: frames
// in which no projectile is made or removed allocate nothing.
TEST_F(MultimodeProjectileTest, FlightsAndTicksAllocateNothingPerFrame) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    vfx.explosionVFXPerEnemy = nullptr;  // an effect object made per tick is a making
    Damageable& far = Enemy("Far", {0, 0, 200});
    for (int i = 0; i < 5; ++i) {
        Enemy("Shielded", {static_cast<float>(i), 0, 3}).SetInvincible(true, 0.0f, 1.0f);
        Projectile({static_cast<float>(i), 0, 0})
            .ShootAlongDirection({0, 0, 1}, 100, Data(1, {static_cast<float>(i), 0, 0}), {},
                                 nullptr, nullptr);
        Projectile({}).ShootToTarget(List({&far}), Data(1), nullptr, true);
    }
    Damageable& zoneTarget = Enemy("Zone", {-10, 0, 0.5f});
    MultimodeShootDataProjectile lasting = Data(0, {-10, 0, 0});
    lasting.explosionDamage = 1;
    lasting.explosionRange = 2;
    lasting.explosionDamageDuration = 30;
    Projectile({-10, 0, 0}).ShootToTarget(List({&zoneTarget}), lasting, nullptr, true);
    // Settled: the casts have passed the shielded row, the zone ticks on its victim.
    Frames(20);
    const std::size_t before = made.size();
    const std::size_t ticksBefore = hits.size();
    hits.reserve(hits.size() + 100);
    test_support::AllocationCounter counter;
    Frames(20);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(made.size(), before);
    EXPECT_GT(hits.size(), ticksBefore);
    EXPECT_EQ(Live<MultimodeProjectileWeapon>(), 11);
}

}  // namespace
