// The weapons' throwable and its attacker: the jump, the landing on a target alive, dead or gone,
// ricochets, sub-throwables, the explosions, the critical roll and the volleys.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/MultimodeThrowableAttacker.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/weapons/MultimodeThrowableWeapon.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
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

// Notes where a thrown object wakes and where it ends, and its state after every frame.
class Note : public engine::Component {
public:
    std::function<void(engine::Transform&)> onCreate;
    std::function<void(engine::Transform&)> onLate;
    std::function<void(engine::Transform&)> onDestroy;
    void OnCreate() override {
        if (onCreate) onCreate(transform());
    }
    void OnLateUpdate() override {
        if (onLate) onLate(transform());
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(transform());
    }
};

// A sensor that answers "nothing".
class StoppedSensor : public weapons_test::ListSensor {
public:
    const DamageableList* GetUpdatedDistances(engine::Vector3) override { return nullptr; }
};

// One frame of a thrown object: the frame, its position and its scale.
struct Sample {
    int frame;
    Vector3 position;
    Vector3 scale;
    Vector3 forward;
};

class MultimodeThrowableTest : public bullets_test::BulletFixture {
protected:
    void SetUp() override {
        BulletFixture::SetUp();
        app->Step(bullets_test::kStep);
    }
    void TearDown() override {
        std::vector<Note*> notes;
        app->scenes().activeScene()->FindComponents(notes, true);
        for (Note* note : notes) note->onCreate = note->onLate = note->onDestroy = nullptr;
        BulletFixture::TearDown();
    }

    MultimodeThrowableWeapon& Throwable(Vector3 at, float speed = 60.0f) {
        auto& throwable = Bullet<MultimodeThrowableWeapon>(throwableTemplate, at);
        throwable.Init(speed, &players, subTemplates, vfx, {}, nullptr, nullptr, sensor);
        return throwable;
    }
    static MultimodeShootDataThrowable Data(float damage, Vector3 from = {}) {
        MultimodeShootDataThrowable data;
        data.fromPos = from;
        data.weaponLevel = 1;
        data.damage = damage;
        return data;
    }
    engine::ObjectTemplate Counted(const std::string& name, int& count) {
        return {name, [&count](engine::SceneObject& root) {
                    root.AddComponent<Note>().onCreate = [&count](engine::Transform&) { ++count; };
                }};
    }
    std::vector<std::string> RicochetLines() const {
        std::vector<std::string> lines = InfoLines();
        std::erase_if(lines, [](const std::string& line) { return !line.starts_with("Ricochet"); });
        return lines;
    }
    void RunOut(int limit = 400) {
        for (int i = 0; i < limit && Live<MultimodeThrowableWeapon>() > 0; ++i) Frames(1);
    }
    // Each thrown object's samples, in the order the objects were made.
    std::vector<std::vector<Sample>> samples;
    std::vector<Vector3> made;
    std::vector<int> madeFrames;
    std::vector<int> endFrames;
    int subsMade = 0;

    const engine::ObjectTemplate throwableTemplate{
        "Throwable", [this](engine::SceneObject& root) {
            auto& note = root.AddComponent<Note>();
            auto index = std::make_shared<std::size_t>(0);
            note.onCreate = [this, index](engine::Transform& at) {
                made.push_back(at.position());
                madeFrames.push_back(frame);
                *index = samples.size();
                samples.emplace_back();
            };
            note.onLate = [this, index](engine::Transform& at) {
                samples[*index].push_back({frame, at.position(), at.localScale(), at.forward()});
            };
            note.onDestroy = [this](engine::Transform&) { endFrames.push_back(frame); };
            root.AddComponent<MultimodeThrowableWeapon>().subProjectileDirections = {
                {{{3.0f, 0.0f, 4.0f}}}, {{{0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 0.0f}}}};
        }};
    std::vector<Sample> subSamples;
    const engine::ObjectTemplate subTemplate{
        "Sub", [this](engine::SceneObject& root) {
            auto& note = root.AddComponent<Note>();
            note.onCreate = [this](engine::Transform&) { ++subsMade; };
            note.onLate = [this](engine::Transform& at) {
                subSamples.push_back({frame, at.position(), at.localScale(), at.forward()});
            };
            root.AddComponent<MultimodeThrowableWeapon>();
        }};
    int hitFx = 0;
    int destroyFx = 0;
    int explosionFx = 0;
    int zoneFx = 0;
    const engine::ObjectTemplate hitTemplate = Counted("Hit", hitFx);
    const engine::ObjectTemplate destroyTemplate = Counted("Destroy", destroyFx);
    const engine::ObjectTemplate explosionTemplate = Counted("Explosion", explosionFx);
    const engine::ObjectTemplate zoneTemplate = Counted("Zone", zoneFx);
    MultimodeVfxDataProjectile vfx{&hitTemplate, &explosionTemplate, &zoneTemplate, nullptr,
                                   &destroyTemplate};
    std::vector<const engine::ObjectTemplate*> subTemplates{&subTemplate};
    DamageableSensorBase* sensor = nullptr;
};

// 15 units at 60: half a second in the air, 16.5 above the line at the top, swollen to 1.5
// times its size after a quarter of a second and back to it on landing, where it vanishes.
TEST_F(MultimodeThrowableTest, JumpsOntoItsTarget) {
    Damageable& target = Enemy("Target", {0, 0, 15});
    const int start = frame;
    auto& throwable = Throwable({});
    throwable.transform().SetLocalScale(Vector3::one() * 2.0f);
    throwable.ShootToTarget({&target}, Data(10.0f), nullptr);
    Frames(4);
    ASSERT_EQ(samples.size(), 1u);
    const std::vector<Sample>& arc = samples[0];
    ASSERT_EQ(arc.size(), 4u);
    EXPECT_EQ(arc[1].frame, start + 2);
    EXPECT_NEAR(arc[1].position.y, 16.5f, 1e-4f);
    EXPECT_NEAR(arc[1].position.z, 7.5f, 1e-5f);
    EXPECT_EQ(arc[1].scale, Vector3::one() * 3.0f);
    EXPECT_EQ(hits, (Hits{{"Target", start + 4, 10.0f, nullptr}}));
    EXPECT_EQ(arc[3].position, (Vector3{0, 0, 15}));
    EXPECT_EQ(arc[3].scale, Vector3::zero());
    // No explosion: it goes two frames after the landing.
    RunOut();
    EXPECT_EQ(endFrames, (std::vector<int>{start + 6}));
}

struct InFlight {
    const char* name;
    int change;  // 0 moved, 1 killed, 2 destroyed
};

// The landing is on the target wherever it has gone; one dead or gone by then takes no hit,
// and the throwable still lands where the target stood, explodes and releases its
// sub-throwables.
TEST_F(MultimodeThrowableTest, TargetChangedInFlight) {
    for (const InFlight& row :
         {InFlight{"moved", 0}, InFlight{"killed", 1}, InFlight{"destroyed", 2}}) {
        SCOPED_TRACE(row.name);
        hits.clear();
        explosionFx = subsMade = 0;
        Damageable& target = Enemy("T", {0, 0, 15});
        Damageable& near = Enemy("Near", {1, 0, 15});
        const engine::Ref<engine::SceneObject> kept(target.sceneObject());
        MultimodeShootDataThrowable data = Data(10.0f);
        data.explosionDamage = 4;
        data.explosionRange = 2;
        data.subProjectileCount = 1;  // one along (3, 0, 4)
        Throwable({}).ShootToTarget({&target}, data, nullptr);
        Frames(2);
        if (row.change == 0) target.transform().SetPosition({30, 0, 0});
        if (row.change == 1) target.ForceKill();
        if (row.change == 2) engine::Destroy(&target.sceneObject());
        hits.clear();
        Frames(3);
        EXPECT_EQ(subsMade, 1);
        EXPECT_EQ(explosionFx, 1);
        Hits expected;
        if (row.change == 0) expected.push_back({"T", frame - 1, 10.0f, nullptr});
        expected.push_back({"Near", frame, 4.0f, nullptr});
        EXPECT_EQ(hits, expected);
        RunOut();
        if (engine::SceneObject* left = kept.Get()) engine::Destroy(left);
        engine::Destroy(&near.sceneObject());
        Frames(1);
    }
}

// With one ricochet and two targets the second is struck by a copy thrown from the first
// landing point, at the size the first was thrown at, swelling as a first throw does.
TEST_F(MultimodeThrowableTest, RicochetThrowsACopyOnToTheNextTarget) {
    Damageable& a = Enemy("A", {0, 0, 15});
    Damageable& b = Enemy("B", {15, 0, 15});
    MultimodeShootDataThrowable data = Data(10.0f);
    data.ricochetLeft = 1;
    const int start = frame;
    auto& first = Throwable({});
    first.transform().SetLocalScale(Vector3::one() * 2.0f);
    first.ShootToTarget({&a, &b}, data, nullptr);
    RunOut();
    EXPECT_EQ(RicochetLines(), (std::vector<std::string>{"Ricochet: 0 left."}));
    // The copy, made in the landing frame, starts on the next.
    EXPECT_EQ(hits, (Hits{{"A", start + 4, 10.0f, nullptr}, {"B", start + 8, 10.0f, nullptr}}));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1], (Vector3{0, 0, 15}));
    // Made in the frame start + 4, it flies from the next and tops its arc a frame later.
    ASSERT_GE(samples[1].size(), 2u);
    EXPECT_EQ(samples[1][1].frame, start + 6);
    EXPECT_EQ(samples[1][1].scale, Vector3::one() * 3.0f);
    EXPECT_NEAR(samples[1][1].position.y, 16.5f, 1e-4f);
    // Only the last landing, with nothing to follow, shows the destroy effect.
    EXPECT_EQ(hitFx, 2);
    EXPECT_EQ(destroyFx, 1);
}

// A ricochet skips the entries that are gone, but throws at one that is dead.
TEST_F(MultimodeThrowableTest, RicochetListDropsGoneEntriesOnly) {
    Damageable& a = Enemy("A", {0, 0, 15});
    Damageable& gone = Enemy("Gone", {5, 0, 15});
    Damageable& dead = Enemy("Dead", {15, 0, 15});
    MultimodeShootDataThrowable data = Data(10.0f);
    data.ricochetLeft = 2;
    Throwable({}).ShootToTarget({&a, &gone, &dead}, data, nullptr);
    engine::Destroy(&gone.sceneObject());
    dead.ForceKill();
    hits.clear();
    RunOut();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].target, "A");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(RicochetLines(), (std::vector<std::string>{"Ricochet: 1 left."}));
    // The copy lands on the dead one: no hit, so its own ricochet is not spent.
    EXPECT_EQ(destroyFx, 1);
}

// Closest mode: the nearest listed enemies but the struck one and the gone ones, up to the
// count; no templates, none.
TEST_F(MultimodeThrowableTest, SubThrowablesAtTheClosestEnemies) {
    Damageable& struck = Enemy("Struck", {0, 0, 15});
    Damageable& far = Enemy("Far", {0, 0, 25});
    Damageable& gone = Enemy("Gone", {0, 0, 16});
    Damageable& nearer = Enemy("Nearer", {3, 0, 15});
    auto& listing = *targeting_test::Build("Sensor", {}, [](engine::SceneObject& root) {
                         root.AddComponent<weapons_test::ListSensor>();
                     }).GetComponent<weapons_test::ListSensor>();
    listing.listed = {&struck, &far, &gone, &nearer};
    sensor = &listing;
    engine::Destroy(&gone.sceneObject());
    Frames(1);
    const auto land = [&](float count) {
        hits.clear();
        subsMade = 0;
        MultimodeShootDataThrowable data = Data(10.0f);
        data.subProjectileCount = count;
        data.subProjectileDamage = 3;
        data.subTargetClosestEnemies = true;
        Throwable({}).ShootToTarget({&struck}, data, nullptr);
        RunOut();
    };
    land(3);
    EXPECT_EQ(subsMade, 2);
    std::vector<std::string> struckNames;
    for (const Hit& hit : hits)
        struckNames.push_back(hit.target + " " + std::to_string(hit.amount));
    EXPECT_EQ(struckNames,
              (std::vector<std::string>{"Struck 10.000000", "Nearer 3.000000", "Far 3.000000"}));
    EXPECT_EQ(listing.listed.size(), 4u);  // the sensor's own list is not changed
    subTemplates.clear();
    land(3);
    EXPECT_EQ(subsMade, 0);
}

// Direction mode: the vector is the offset. (3, 0, 4) from the landing point lands 5 away after
// 5 / speed × 2 seconds (1 s at 10), the sub-throwable facing its flat heading from the start;
// a count with no direction set releases none.
TEST_F(MultimodeThrowableTest, SubThrowableAlongADirectionLandsAtTheOffset) {
    Damageable& struck = Enemy("Struck", {0, 0, 5});
    Enemy("There", {3, 0, 9});
    MultimodeShootDataThrowable data = Data(10.0f);
    data.subProjectileCount = 1;
    data.subProjectileExplosionDamage = 2;
    data.subProjectileExplosionRange = 0.5f;
    // 5 units at 10: the parent lands after 8 frames.
    const int start = frame;
    Throwable({}, 10.0f).ShootToTarget({&struck}, data, nullptr);
    RunOut();
    ASSERT_EQ(subsMade, 1);
    // Made in the landing frame, it flies from the next: 8 frames to land, then a frame to blast.
    EXPECT_EQ(hits,
              (Hits{{"Struck", start + 8, 10.0f, nullptr}, {"There", start + 17, 2.0f, nullptr}}));
    ASSERT_GE(subSamples.size(), 8u);
    EXPECT_EQ(subSamples[7].frame, start + 16);
    EXPECT_NEAR((subSamples[7].position - Vector3{3, 0, 9}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((subSamples[0].forward - Vector3{0.6f, 0, 0.8f}).Magnitude(), 0.0f, 1e-5f);
    // Half-way: 2.5 above the line (0.5 × its length).
    EXPECT_EQ(subSamples[3].frame, start + 12);
    EXPECT_NEAR(subSamples[3].position.y, 2.5f, 1e-5f);

    subsMade = 0;
    data.subProjectileCount = 3;
    Throwable({}, 10.0f).ShootToTarget({&struck}, data, nullptr);
    RunOut();
    EXPECT_EQ(subsMade, 0);
}

struct Blast {
    const char* name;
    float duration;
    int targetTicks;  // explosion damage the struck target takes
    int nearTicks;
};

// An instant explosion spares the struck target's health; one over time ticks it and every
// victim (about eleven ticks for 1 s at 0.1), the thrown object invisible meanwhile, and goes
// with its zone after the end.
TEST_F(MultimodeThrowableTest, Explosions) {
    for (const Blast& row : {Blast{"instant", 0.0f, 0, 1}, Blast{"over time", 1.0f, 11, 11}}) {
        SCOPED_TRACE(row.name);
        hits.clear();
        samples.clear();
        explosionFx = zoneFx = 0;
        Damageable& target = Enemy("Target", {0, 0, 1});
        Damageable& near = Enemy("Near", {1, 0, 1});
        MultimodeShootDataThrowable data = Data(5.0f);
        data.explosionDamage = 10;
        data.explosionRange = 2;
        data.explosionDamageDuration = row.duration;
        Throwable({}, 10.0f).ShootToTarget({&target}, data, nullptr);
        for (int i = 0; i < 200 && Live<MultimodeThrowableWeapon>() > 0; ++i) {
            ++frame;
            app->Step(0.02f);
        }
        int targetTicks = 0;
        int nearTicks = 0;
        for (const Hit& hit : hits) {
            if (hit.target == "Target" && hit.amount == 5.0f) continue;  // the landing
            EXPECT_FLOAT_EQ(hit.amount, row.duration > 0.0f ? 1.0f : 10.0f) << hit;
            (hit.target == "Target" ? targetTicks : nearTicks) += 1;
        }
        EXPECT_EQ(targetTicks, row.targetTicks);
        EXPECT_EQ(nearTicks, row.nearTicks);
        EXPECT_EQ(explosionFx, 1);
        EXPECT_EQ(zoneFx, row.duration > 0.0f ? 1 : 0);
        ASSERT_EQ(samples.size(), 1u);
        ASSERT_GE(samples[0].size(), 3u);
        EXPECT_EQ(samples[0][samples[0].size() - 2].scale, Vector3::zero());
        engine::Destroy(&target.sceneObject());
        engine::Destroy(&near.sceneObject());
        Frames(1);
    }
}

// A throwable destroyed in flight never lands; one destroyed while its explosion ticks stops
// ticking.
TEST_F(MultimodeThrowableTest, DestroyedThrowableStopsItsWork) {
    Damageable& target = Enemy("Target", {0, 0, 15});
    MultimodeShootDataThrowable data = Data(10.0f);
    data.explosionDamage = 10;
    data.explosionRange = 2;
    data.explosionDamageDuration = 5;
    data.subProjectileCount = 1;
    auto& inFlight = Throwable({});
    inFlight.ShootToTarget({&target}, data, nullptr);
    Frames(2);
    engine::Destroy(&inFlight.sceneObject());
    Frames(6);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(subsMade, 0);

    auto& ticking = Throwable({});
    ticking.ShootToTarget({&target}, data, nullptr);
    Frames(6);
    EXPECT_GE(hits.size(), 2u);
    // Destroyed at the end of the next frame.
    engine::Destroy(&ticking.sceneObject());
    Frames(1);
    const std::size_t ticked = hits.size();
    Frames(10);
    EXPECT_EQ(hits.size(), ticked);
    EXPECT_EQ(Live<MultimodeThrowableWeapon>(), 0);
}

// Throwables in the air and an explosion ticking on a victim already rolled: frames in which
// no throwable is made or removed allocate nothing.
TEST_F(MultimodeThrowableTest, FlightsAndTicksAllocateNothingPerFrame) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    const engine::ObjectTemplate plain{
        "Plain", [](engine::SceneObject& root) { root.AddComponent<MultimodeThrowableWeapon>(); }};
    Damageable& far = Enemy("Far", {0, 0, 200});
    for (int i = 0; i < 5; ++i) {
        auto& throwable = Bullet<MultimodeThrowableWeapon>(plain, {static_cast<float>(i), 0, 0});
        throwable.Init(10.0f, &players, {}, {}, {}, nullptr, nullptr, nullptr);
        throwable.ShootToTarget({&far}, Data(1, {static_cast<float>(i), 0, 0}), nullptr);
    }
    Damageable& zoneTarget = Enemy("Zone", {-10, 0, 0.5f});
    MultimodeShootDataThrowable lasting = Data(0, {-10, 0, 0});
    lasting.explosionDamage = 1;
    lasting.explosionRange = 2;
    lasting.explosionDamageDuration = 30;
    auto& ticking = Bullet<MultimodeThrowableWeapon>(plain, {-10, 0, 0});
    ticking.Init(10.0f, &players, {}, {}, {}, nullptr, nullptr, nullptr);
    ticking.ShootToTarget({&zoneTarget}, lasting, nullptr);
    Frames(4);
    const std::size_t ticksBefore = hits.size();
    hits.reserve(hits.size() + 100);
    test_support::AllocationCounter counter;
    Frames(20);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_GT(hits.size(), ticksBefore);
    EXPECT_EQ(Live<MultimodeThrowableWeapon>(), 6);
}

// The attacker at the origin fighting for a level-1 item whose picker takes the closest, with a
// cooldown of 2 s, damage 10 and range 100.
class MultimodeThrowableAttackerTest : public MultimodeThrowableTest {
protected:
    void SetUp() override {
        MultimodeThrowableTest::SetUp();
        manager =
            &app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
        itemType.targetType = &closest;
    }

    template <class Sensor = weapons_test::ListSensor>
    MultimodeThrowableAttacker& Attacker(const DamageableList& listed) {
        engine::SceneObject& object =
            targeting_test::Build("Thrower", {}, [&](engine::SceneObject& root) {
                root.AddComponent<Sensor>().listed = listed;
                auto& cooldown = root.AddComponent<StatNoModifier>();
                cooldown.stat = &cooldownStat;
                auto& thrower = root.AddComponent<MultimodeThrowableAttacker>();
                thrower.cooldownStat = engine::Ref<StatModifierBase>(cooldown);
                thrower.sensor = engine::Ref<DamageableSensorBase>(root.GetComponent<Sensor>());
                thrower.teamData = &players;
                thrower.multimodeProjectilePrefab = &throwableTemplate;
                thrower.damageStat = &damage;
                thrower.rangeStat = &range;
                thrower.critDamageType = &critical;
                root.AddComponent<ItemAttackerDataHolder>();
            });
        object.GetComponent<ItemAttackerDataHolder>()->Init(&item, object.GetComponent<Sensor>(),
                                                            nullptr);
        auto& thrower = *object.GetComponent<MultimodeThrowableAttacker>();
        thrower.OnAttacked.Add([this] { attackedFrames.push_back(frame); });
        return thrower;
    }
    void UntilAttacked() {
        for (int i = 0; i < 100 && attackedFrames.empty(); ++i) Frames(1);
        ASSERT_EQ(attackedFrames.size(), 1u);
    }

    ItemsCombatManager* manager = nullptr;
    TestItemType itemType{"Bomb"};
    TestItem item{"Bomb", 1, &itemType};
    TestStat cooldownStat{"Cooldown", 2.0f};
    TestStat damage{"Damage", 10.0f};
    TestStat range{"Range", 100.0f};
    std::vector<int> attackedFrames;
};

// Two extra volleys: throws at 0, 0.25 and 0.5 s, all at the first target, the extra ones at
// half damage. The candidates are the sensor's list (this one keeps its own order); the
// picker puts the closest first.
TEST_F(MultimodeThrowableAttackerTest, VolleysThrowAtTheFirstTarget) {
    Damageable& far = Enemy("Far", {0, 0, 20});
    Damageable& first = Enemy("First", {0, 0, 15});
    TestStat extra{"Extra", 2.0f};
    auto& thrower = Attacker({&far, &first});
    thrower.additionalShootCountStat = &extra;
    UntilAttacked();
    const int at = attackedFrames[0];
    EXPECT_EQ(targeting_test::Names(thrower.Damageables()),
              (std::vector<std::string>{"Far", "First"}));
    Frames(10);
    EXPECT_EQ(madeFrames, (std::vector<int>{at, at + 2, at + 4}));
    EXPECT_EQ(hits, (Hits{{"First", at + 4, 10.0f, nullptr},
                          {"First", at + 6, 5.0f, nullptr},
                          {"First", at + 8, 5.0f, nullptr}}));
    EXPECT_EQ(attackedFrames.size(), 1u);
}

// Later volleys are bound to their attacker: once it is destroyed they never come, while the
// throwable already in the air still lands.
TEST_F(MultimodeThrowableAttackerTest, LaterVolleysGoWithTheirAttacker) {
    Damageable& first = Enemy("First", {0, 0, 15});
    TestStat extra{"Extra", 2.0f};
    auto& thrower = Attacker({&first});
    thrower.additionalShootCountStat = &extra;
    UntilAttacked();
    engine::Destroy(&thrower.sceneObject());
    Frames(10);
    EXPECT_EQ(madeFrames.size(), 1u);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].amount, 10.0f);
}

// A sensor that answers nothing gives no target: the attack throws at an empty list, which
// ends the throwable at once.
TEST_F(MultimodeThrowableAttackerTest, StoppedSensorGivesNoTarget) {
    Damageable& first = Enemy("First", {0, 0, 15});
    auto& thrower = Attacker<StoppedSensor>({&first});
    UntilAttacked();
    EXPECT_TRUE(thrower.Damageables().empty());
    Frames(6);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(Live<MultimodeThrowableWeapon>(), 0);
}

struct CritRow {
    const char* name;
    float multiplier;
    float critDamage;
};

// Every throw draws one value from the shared source; it is critical when the draw is not above
// the chance: damage × max(multiplier, 1) with the critical type and effects. The throwable
// carries the marker of each normal effect whose stats give something.
TEST_F(MultimodeThrowableAttackerTest, CriticalRollPerThrow) {
    TestStat chance{"Chance", 0.25f};
    TestStat one{"One", 1.0f};
    const engine::ObjectTemplate marker = Counted("Marker", hitFx);
    DamageEffectType marked;
    marked.name = "Marked";
    marked.effectWeaponVFX = &marker;
    marked.effectValueStat = &one;
    marked.effectDurationStat = &one;
    DamageEffectType critOnly;
    critOnly.name = "CritOnly";
    critOnly.effectWeaponVFX = &marker;
    critOnly.effectValueStat = &one;
    critOnly.effectDurationStat = &one;
    for (const CritRow& row : {CritRow{"five", 5.0f, 50.0f}, CritRow{"half", 0.5f, 10.0f}}) {
        SCOPED_TRACE(row.name);
        Damageable& target = Enemy("T", {0, 0, 15});
        auto& thrower = Attacker({&target});
        // Thrown by hand only, so no attack of its own draws from the source.
        thrower.SetEnabled(false);
        thrower.criticalPossibilityStat = &chance;
        thrower.criticalDamageMultiplier = row.multiplier;
        thrower.normalDamageEffects = {{nullptr, &marked}};
        thrower.critDamageEffects = {{nullptr, &critOnly}};
        hits.clear();
        hitFx = 0;
        constexpr std::uint32_t kScript = 4242u;
        engine::Random::Seed(kScript);
        engine::RandomGenerator script(kScript);
        Hits expected;
        int crits = 0;
        for (int i = 0; i < 12; ++i) {
            const bool crit = script.Value() <= 0.25f;
            crits += crit ? 1 : 0;
            thrower.ThrowAmmo({}, {&target}, {}, {}, 1.0f);
            expected.push_back(
                {"T", frame + 4, crit ? row.critDamage : 10.0f, crit ? &critical : nullptr});
            Frames(1);
        }
        RunOut();
        EXPECT_GT(crits, 0);
        EXPECT_LT(crits, 12);
        EXPECT_EQ(hits, expected);
        // The marker of the normal effect only, once per throw.
        EXPECT_EQ(hitFx, 12);
        engine::Destroy(&thrower.sceneObject());
        engine::Destroy(&target.sceneObject());
        Frames(1);
    }
}

}  // namespace
