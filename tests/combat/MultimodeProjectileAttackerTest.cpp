// The multimode projectile attackers: their fans, volleys, trail shots, critical shots and
// muzzles, the critical flag's life and what outlives a destroyed attacker.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "combat/DamageEffect.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/DamageEffectDamageOverTime.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/MultimodeProjectileAttacker.hpp"
#include "combat/MultimodeProjectileAttackers.hpp"
#include "combat/StatNoModifier.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/MathUtil.hpp"
#include "tests/combat/weapons/BulletTestSupport.hpp"
#include "tests/combat/weapons/WeaponTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using bullets_test::Hit;
using engine::Vector3;
using targeting_test::Build;
using targeting_test::TestItem;
using targeting_test::TestItemType;
using targeting_test::TestStat;
using Hits = std::vector<Hit>;

// Twenty frames a second: the trail's 0.1 s is two frames, a volley's 0.25 s five.
constexpr float kStep = 0.05f;

// Tells the test when a projectile is made.
class ShotNote : public engine::Component {
public:
    std::function<void(ShotNote&)> onCreate;
    void OnCreate() override {
        if (onCreate) onCreate(*this);
    }
};

// A sensor that has stopped: it lists its targets but answers "nothing" for their order.
class StoppedSensor : public weapons_test::ListSensor {
public:
    const DamageableList* GetUpdatedDistances(Vector3) override { return nullptr; }
};

// One projectile as it was made.
struct Shot {
    std::string kind;
    int frame = 0;
    Vector3 from;
    engine::Ref<MultimodeProjectileWeapon> projectile;
};

// The heading's turn from world forward in degrees, as RotateVector counts it.
float Degrees(Vector3 heading) {
    return std::atan2(-heading.x, heading.z) / engine::kDeg2Rad;
}

class MultimodeProjectileAttackerTest : public bullets_test::BulletFixture {
protected:
    void SetUp() override {
        BulletFixture::SetUp();
        app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
        spearType.targetType = &closest;
        Frames(1);
    }
    void TearDown() override {
        std::vector<ShotNote*> notes;
        app->scenes().activeScene()->FindComponents(notes, true);
        for (ShotNote* note : notes) note->onCreate = nullptr;
        BulletFixture::TearDown();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            app->Step(kStep);
        }
    }

    // The attacker's cycle is off (it is disabled): the tests attack. Its muzzle is a child at
    // `muzzle`, its sensor lists `targets`.
    template <class T>
    T& Weapon(std::vector<Damageable*> targets, Vector3 muzzle = {},
              weapons_test::ListSensor* withSensor = nullptr) {
        weapons_test::ListSensor* listing = withSensor ? withSensor : &Sensor();
        for (Damageable* target : targets) listing->listed.push_back(target);
        engine::SceneObject& object = Build("Weapon", {}, [&](engine::SceneObject& root) {
            auto& weapon = root.AddComponent<T>();
            weapon.teamData = &players;
            weapon.projectileSpeed = 10.0f;
            weapon.damageStat = &damage;
            weapon.rangeStat = &range;
            engine::SceneObject& point = root.CreateChild("Muzzle");
            point.transform().SetLocalPosition(muzzle);
            weapon.SetMuzzlePoint(&point.transform());
            root.AddComponent<ItemAttackerDataHolder>();
        });
        object.GetComponent<ItemAttackerDataHolder>()->Init(&spear, listing, nullptr);
        T& weapon = *object.GetComponent<T>();
        weapon.SetEnabled(false);
        return weapon;
    }
    MultimodeProjectileAttacker& Single(std::vector<Damageable*> targets, Vector3 muzzle = {}) {
        auto& weapon = Weapon<MultimodeProjectileAttacker>(std::move(targets), muzzle);
        weapon.multimodeProjectilePrefab = &mainTemplate;
        weapon.multimodeTrailProjectilePrefab = &trailTemplate;
        return weapon;
    }
    weapons_test::ListSensor& Sensor() {
        return *Build("Sensor", {}, [](engine::SceneObject& root) {
                    root.AddComponent<weapons_test::ListSensor>();
                }).GetComponent<weapons_test::ListSensor>();
    }
    engine::ObjectTemplate Projectile(const std::string& kind) {
        return {kind, [this, kind](engine::SceneObject& root) {
                    root.AddComponent<ShotNote>().onCreate = [this, kind](ShotNote& note) {
                        shots.push_back({kind, frame, note.transform().position(),
                                         note.GetComponent<MultimodeProjectileWeapon>()});
                    };
                    root.AddComponent<MultimodeProjectileWeapon>();
                }};
    }
    std::vector<float> Headings() const {
        std::vector<float> headings;
        for (const Shot& shot : shots)
            headings.push_back(shot.projectile ? Degrees(shot.projectile->transform().forward())
                                               : NAN);
        return headings;
    }
    std::vector<int> ShotFrames() const {
        std::vector<int> frames;
        for (const Shot& shot : shots) frames.push_back(shot.frame);
        return frames;
    }
    void RunOut(int limit = 200) {
        for (int i = 0; i < limit && Live<MultimodeProjectileWeapon>() > 0; ++i) Frames(1);
    }
    void Clear() {
        shots.clear();
        hits.clear();
    }

    TestStat damage{"Damage", 10.0f};
    TestStat range{"Range", 100.0f};
    TestItemType spearType{"Spear"};
    TestItem spear{"Spear 1", 1, &spearType};
    std::vector<Shot> shots;
    const engine::ObjectTemplate mainTemplate = Projectile("main");
    const engine::ObjectTemplate trailTemplate = Projectile("trail");
};

void ExpectHeadings(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f);
}

TEST_F(MultimodeProjectileAttackerTest, AVolleyIsAFanAroundTheTargetOrOneDirectFlight) {
    struct Row {
        const char* name;
        float ammo;
        float spread;
        bool straightOnly;
        Vector3 target;
        std::vector<float> headings;
    };
    const std::vector<Row> rows = {
        {"five at 60", 5, 60, false, {0, 0, 10}, {-30, -15, 0, 15, 30}},
        {"two at 60", 2, 60, false, {0, 0, 10}, {-30, 30}},
        // Along world forward, whatever the target's side.
        {"straight only", 3, 60, true, {10, 0, 10}, {0, 0, 0}},
        {"one at the target", 1, 60, false, {-10, 0, 10}, {45}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        TestStat ammo{"Ammo", row.ammo};
        TestStat spread{"Spread", row.spread};
        Damageable& target = Enemy("Target", row.target);
        MultimodeProjectileAttacker& weapon = Single({&target});
        weapon.shootStraightOnly = row.straightOnly;
        weapon.ammoCountStat = &ammo;
        weapon.ammoSpreadAngleStat = &spread;
        weapon.ExecuteAttack();
        ExpectHeadings(Headings(), row.headings);
        for (const Shot& shot : shots) {
            ASSERT_TRUE(shot.projectile);
            // Only a lone projectile flies down the attack's target list.
            EXPECT_EQ(shot.projectile->Targets() != nullptr, row.ammo == 1);
        }
        if (row.ammo == 1) {
            // A direct flight: it strikes its target on time though the target has moved on.
            Frames(1);
            target.transform().SetPosition({30, 0, 0});
            RunOut();
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits[0].target, "Target");
        }
        engine::Destroy(&weapon.sceneObject());
        engine::Destroy(&target.sceneObject());
        Frames(1);
    }
}

TEST_F(MultimodeProjectileAttackerTest, ExtraVolleysFollowEveryQuarterSecondAtHalfDamage) {
    TestStat extra{"Extra", 2.0f};
    Damageable& target = Enemy("Target", {0, 0, 10});
    MultimodeProjectileAttacker& weapon = Single({&target});
    weapon.additionalShootCountStat = &extra;
    const int start = frame;
    weapon.ExecuteAttack();
    RunOut();
    EXPECT_EQ(ShotFrames(), (std::vector<int>{start, start + 5, start + 10}));
    // Ten units at 10 a second each.
    EXPECT_EQ(hits, (Hits{{"Target", start + 20, 10.0f, nullptr},
                          {"Target", start + 25, 5.0f, nullptr},
                          {"Target", start + 30, 5.0f, nullptr}}));
}

// What the shot and its blast take from the enemies is booked to the item that shot it.
TEST_F(MultimodeProjectileAttackerTest, HitsAndBlastsAreBookedToTheItem) {
    TestStat blast{"Blast", 3.0f};
    TestStat radius{"Radius", 2.0f};
    Damageable& target = Enemy("Target", {0, 0, 10});
    Enemy("Beside", {1, 0, 10});
    MultimodeProjectileAttacker& weapon = Single({&target});
    weapon.explosionOnHitDamageStat = &blast;
    weapon.explosionOnHitRangeStat = &radius;
    weapon.ExecuteAttack();
    RunOut();
    std::vector<ItemsCombatManager*> managers;
    app->scenes().activeScene()->FindComponents(managers, true);
    ASSERT_EQ(managers.size(), 1u);
    std::vector<ItemsCombatManager::ItemDamageTotal> ranked;
    managers.front()->RankItemDamage(ranked);
    ASSERT_EQ(ranked.size(), 1u);
    EXPECT_EQ(ranked.front().itemType, &spearType);
    EXPECT_FLOAT_EQ(ranked.front().total, 13.0f);
}

// Damage 10, and every effect entry sure to apply: a critical shot deals max(multiplier, 1)
// times as much with the critical type and gives the critical effects after the normal ones.
TEST_F(MultimodeProjectileAttackerTest, CriticalShots) {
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
    const DamageEffectType onCrit = type("OnCrit");
    struct Row {
        const char* name;
        bool crit;
        float multiplier;
        Hit hit;
        std::vector<const DamageEffectType*> effects;
    };
    const std::vector<Row> rows = {
        {"normal", false, 5, {"Target", 0, 10, nullptr}, {&normal}},
        {"critical", true, 5, {"Target", 0, 50, &critical}, {&normal, &onCrit}},
        {"multiplier below 1", true, 0.5f, {"Target", 0, 10, &critical}, {&normal, &onCrit}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        Damageable& target = Enemy("Target", {0, 0, 2});
        engine::SceneObject& object = target.sceneObject();
        auto& controller = object.AddComponent<DamageEffectController>();
        object.AddComponent<DamageEffectDamageOverTime>().effect = &poisonKind;
        target.damageEffectController = controller;
        MultimodeProjectileAttacker& weapon = Single({&target});
        weapon.critDamageType = &critical;
        weapon.criticalDamageMultiplier = row.multiplier;
        weapon.normalDamageEffects = {{nullptr, &normal}};
        weapon.critDamageEffects = {{nullptr, &onCrit}};
        weapon.isNextAttackCrit = row.crit;
        weapon.ExecuteAttack();
        RunOut();
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].amount, row.hit.amount);
        EXPECT_EQ(hits[0].type, row.hit.type);
        EXPECT_EQ(controller.AppliedEffectStack(), row.effects);
        engine::Destroy(&weapon.sceneObject());
        engine::Destroy(&object);
        Frames(1);
    }
}

// Three trail projectiles 0.1 s after the attack at −10, 0 and +10 degrees, each dealing
// revised(0.5 × revised(10) × critical factor); no main projectile (ammo 0) to get in the way.
TEST_F(MultimodeProjectileAttackerTest, TheTrailShotFollowsAsAWeakerFan) {
    TestStat none{"Ammo", 0.0f};
    TestStat count{"Trail", 3.0f};
    TestStat spread{"Trail spread", 20.0f};
    for (const bool crit : {false, true}) {
        SCOPED_TRACE(crit ? "critical" : "normal");
        Clear();
        std::vector<Damageable*> targets;
        for (const float degrees : {-10.0f, 0.0f, 10.0f})
            targets.push_back(
                &Enemy(std::to_string(static_cast<int>(degrees)),
                       MultimodeProjectileAttackerBase::RotateVector({0, 0, 8}, degrees)));
        MultimodeProjectileAttacker& weapon = Single({targets[1]});
        weapon.ammoCountStat = &none;
        weapon.trailProjectileCountStat = &count;
        weapon.trailProjectileSpreadAngleStat = &spread;
        weapon.critDamageType = &critical;
        weapon.isNextAttackCrit = crit;
        const int start = frame;
        weapon.ExecuteAttack();
        Frames(2);
        EXPECT_EQ(ShotFrames(), (std::vector<int>{start + 2, start + 2, start + 2}));
        ExpectHeadings(Headings(), {-10, 0, 10});
        RunOut();
        const float each = crit ? 25.0f : 5.0f;
        const DamageType* type = crit ? &critical : nullptr;
        std::vector<float> amounts;
        for (const Hit& hit : hits) {
            amounts.push_back(hit.amount);
            EXPECT_EQ(hit.type, type);
        }
        EXPECT_EQ(amounts, (std::vector<float>{each, each, each}));
        engine::Destroy(&weapon.sceneObject());
        for (Damageable* target : targets) engine::Destroy(&target->sceneObject());
        Frames(1);
    }
}

// Each muzzle's volley carries one projectile of every template from that muzzle; with more
// than one per volley all of a muzzle's fly along its fan's first direction.
TEST_F(MultimodeProjectileAttackerTest, TheMultiMuzzleVariantShootsEveryTemplateFromEachMuzzle) {
    const engine::ObjectTemplate left = Projectile("A");
    const engine::ObjectTemplate right = Projectile("B");
    struct Row {
        float ammo;
        std::vector<std::string> kinds;
        std::vector<float> xs;
        std::vector<float> headings;
    };
    const std::vector<Row> rows = {
        {1, {"A", "B", "A", "B"}, {-1, -1, 1, 1}, {}},
        // Each muzzle turns its own heading to the target (5.71 degrees off forward) by -30.
        {2,
         {"A", "B", "A", "B", "A", "B", "A", "B"},
         {-1, -1, -1, -1, 1, 1, 1, 1},
         {-35.7106f, -35.7106f, -35.7106f, -35.7106f, -24.2894f, -24.2894f, -24.2894f, -24.2894f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ammo);
        Clear();
        TestStat ammo{"Ammo", row.ammo};
        TestStat spread{"Spread", 60.0f};
        Damageable& target = Enemy("Target", {0, 0, 10});
        auto& weapon = Weapon<MultimodeProjectileAttackers>({&target});
        weapon.ammoCountStat = &ammo;
        weapon.ammoSpreadAngleStat = &spread;
        for (const auto& [prefab, x] : {std::pair{&left, -1.0f}, std::pair{&right, 1.0f}}) {
            engine::SceneObject& muzzle = weapon.sceneObject().CreateChild("Muzzle");
            muzzle.transform().SetLocalPosition({x, 0, 0});
            weapon.multimodeProjectilePrefabs.push_back({prefab, &muzzle.transform()});
        }
        ASSERT_TRUE(weapon.CanAttack());
        int attacked = 0;
        weapon.OnAttacked.Add([&] { ++attacked; });
        weapon.Attack();
        std::vector<std::string> kinds;
        std::vector<float> xs;
        for (const Shot& shot : shots) {
            kinds.push_back(shot.kind);
            xs.push_back(shot.from.x);
            EXPECT_EQ(shot.projectile && shot.projectile->Targets() != nullptr, row.ammo == 1);
        }
        EXPECT_EQ(kinds, row.kinds);
        EXPECT_EQ(xs, row.xs);
        if (!row.headings.empty()) ExpectHeadings(Headings(), row.headings);
        // It shoots at once; the notice comes with the attack's execution.
        EXPECT_EQ(attacked, 0);
        Frames(1);
        EXPECT_EQ(attacked, 1);
        engine::Destroy(&weapon.sceneObject());
        engine::Destroy(&target.sceneObject());
        Frames(1);
    }
}

// A target nearer the front than the muzzle is aimed at along the line from the player (at
// (0, 0, -1)) rather than from the muzzle.
TEST_F(MultimodeProjectileAttackerTest, TheMultiMuzzleVariantAimsFromThePlayerAtATargetBehind) {
    TestStat ammo{"Ammo", 2.0f};
    Damageable& target = Enemy("Target", {3, 0, 4});
    auto& weapon = Weapon<MultimodeProjectileAttackers>({&target});
    weapon.ammoCountStat = &ammo;
    engine::SceneObject& muzzle = weapon.sceneObject().CreateChild("Muzzle");
    muzzle.transform().SetLocalPosition({0, 0, 5});
    weapon.multimodeProjectilePrefabs.push_back({&mainTemplate, &muzzle.transform()});
    ASSERT_TRUE(weapon.CanAttack());
    weapon.Attack();
    const float fromPlayer = std::atan2(-3.0f, 5.0f) / engine::kDeg2Rad;
    ExpectHeadings(Headings(), {fromPlayer, fromPlayer});
    EXPECT_EQ(shots[0].from, (Vector3{0, 0, 5}));
}

// A projectile carries the weapon visual of each effect it may give: one whose chance is not
// above 0, or whose value or duration is not, shows none.
TEST_F(MultimodeProjectileAttackerTest, ProjectilesCarryTheirEffectMarkers) {
    const DamageEffect poisonKind{"Poison", nullptr, "Poison"};
    TestStat zero{"Zero", 0.0f};
    TestStat one{"One", 1.0f};
    int markers = 0;
    std::vector<engine::Transform*> parents;
    const engine::ObjectTemplate marker{
        "Marker", [&](engine::SceneObject& root) {
            root.AddComponent<ShotNote>().onCreate = [&](ShotNote& note) {
                ++markers;
                parents.push_back(note.transform().parent());
            };
        }};
    const auto type = [&](TestStat& value, TestStat& duration) {
        DamageEffectType made;
        made.effect = &poisonKind;
        made.effectWeaponVFX = &marker;
        made.effectValueStat = &value;
        made.effectDurationStat = &duration;
        return made;
    };
    const DamageEffectType shown = type(one, one);
    const DamageEffectType noValue = type(zero, one);
    const DamageEffectType noDuration = type(one, zero);
    DamageEffectType noVisual = type(one, one);
    noVisual.effectWeaponVFX = nullptr;
    Damageable& target = Enemy("Target", {0, 0, 10});
    MultimodeProjectileAttacker& weapon = Single({&target});
    weapon.normalDamageEffects = {{nullptr, &shown},      {&zero, &shown},
                                  {&one, &shown},         {nullptr, &noValue},
                                  {nullptr, &noDuration}, {nullptr, &noVisual}};
    weapon.ExecuteAttack();
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_TRUE(shots[0].projectile);
    EXPECT_EQ(markers, 2);
    EXPECT_EQ(parents, (std::vector<engine::Transform*>(2, &shots[0].projectile->transform())));
}

// Through the cycle: the single variant's attack notice comes at its execution and again at the
// start of every volley.
TEST_F(MultimodeProjectileAttackerTest, AnAttackAnnouncesItselfOnceAndAgainPerVolley) {
    TestStat cooldown{"Cooldown", 1.0f};
    for (const float extra : {0.0f, 2.0f}) {
        SCOPED_TRACE(extra);
        TestStat extraStat{"Extra", extra};
        Damageable& target = Enemy("Target", {0, 0, 10});
        MultimodeProjectileAttacker& weapon = Single({&target});
        auto& timer = weapon.sceneObject().AddComponent<StatNoModifier>();
        timer.stat = &cooldown;
        weapon.cooldownStat = engine::Ref<StatModifierBase>(timer);
        weapon.additionalShootCountStat = &extraStat;
        int ready = 0;
        int attacked = 0;
        weapon.OnAttackReady.Add([&] { ++ready; });
        weapon.OnAttacked.Add([&] { ++attacked; });
        weapon.SetEnabled(true);
        for (int i = 0; i < 40 && ready == 0; ++i) Frames(1);
        ASSERT_EQ(ready, 1);
        Frames(12);
        EXPECT_EQ(ready, 1);
        EXPECT_EQ(attacked, extra == 0.0f ? 2 : 4);
        engine::Destroy(&weapon.sceneObject());
        engine::Destroy(&target.sceneObject());
        Frames(1);
    }
}

// A card that sets the flag on every third notice: the attack that used the flag clears it, so
// the attacks it makes critical follow its count (notices 3, 6, 9, 12 fall in attacks 2, 3, 5
// and 6).
TEST_F(MultimodeProjectileAttackerTest, TheAttackThatUsedTheCriticalFlagClearsIt) {
    Damageable& target = Enemy("Target", {0, 0, 2}, 1e6f);
    MultimodeProjectileAttacker& weapon = Single({&target});
    weapon.critDamageType = &critical;
    int notices = 0;
    weapon.OnAttacked.Add([&] {
        if (++notices % 3 == 0) weapon.isNextAttackCrit = true;
    });
    std::vector<bool> critical;
    for (int attack = 0; attack < 6; ++attack) {
        hits.clear();
        weapon.ExecuteAttack();
        EXPECT_FALSE(weapon.GetCritStatus());
        RunOut();
        ASSERT_EQ(hits.size(), 1u);
        critical.push_back(hits[0].type != nullptr);
    }
    EXPECT_EQ(critical, (std::vector<bool>{false, true, true, false, true, true}));
}

// The flag holds through the attack's later volleys and its trail, and goes after the last.
TEST_F(MultimodeProjectileAttackerTest, TheCriticalFlagLastsTheWholeAttack) {
    TestStat extra{"Extra", 2.0f};
    TestStat trail{"Trail", 1.0f};
    Damageable& target = Enemy("Target", {0, 0, 10}, 1e6f);
    MultimodeProjectileAttacker& weapon = Single({&target});
    weapon.critDamageType = &critical;
    weapon.additionalShootCountStat = &extra;
    weapon.trailProjectileCountStat = &trail;
    weapon.isNextAttackCrit = true;
    weapon.ExecuteAttack();
    Frames(9);
    EXPECT_TRUE(weapon.GetCritStatus());
    Frames(1);
    EXPECT_FALSE(weapon.GetCritStatus());
    RunOut();
    ASSERT_EQ(hits.size(), 4u);
    for (const Hit& hit : hits) EXPECT_EQ(hit.type, &critical) << hit;
}

// Later volleys and the trail are the attacker's: destroyed with it, they never come, while
// what it shot flies on.
TEST_F(MultimodeProjectileAttackerTest, ADestroyedAttackerShootsNoMore) {
    TestStat extra{"Extra", 2.0f};
    TestStat trail{"Trail", 1.0f};
    Damageable& target = Enemy("Target", {0, 0, 10});
    MultimodeProjectileAttacker& weapon = Single({&target});
    weapon.additionalShootCountStat = &extra;
    weapon.trailProjectileCountStat = &trail;
    const int start = frame;
    weapon.ExecuteAttack();
    Frames(1);
    engine::Destroy(&weapon.sceneObject());
    RunOut();
    EXPECT_EQ(ShotFrames(), (std::vector<int>{start}));
    EXPECT_EQ(hits, (Hits{{"Target", start + 20, 10.0f, nullptr}}));
}

// Gone targets are no targets, and a stopped sensor's "nothing" is no list to aim at.
TEST_F(MultimodeProjectileAttackerTest, OnlyLiveTargetsAreAimedAt) {
    Damageable& gone = Enemy("Gone", {0, 0, 1});
    Damageable& far = Enemy("Far", {-10, 0, 10});
    MultimodeProjectileAttacker& weapon = Single({&gone, &far});
    engine::Destroy(&gone.sceneObject());
    Frames(1);
    weapon.ExecuteAttack();
    ExpectHeadings(Headings(), {45});
    EXPECT_EQ(weapon.GetAttackDirection().x, -weapon.GetAttackDirection().z);

    Clear();
    auto& silent = *Build("Stopped", {}, [](engine::SceneObject& root) {
                        root.AddComponent<StoppedSensor>();
                    }).GetComponent<StoppedSensor>();
    auto& deaf = Weapon<MultimodeProjectileAttacker>({&far}, {}, &silent);
    deaf.multimodeProjectilePrefab = &mainTemplate;
    deaf.ExecuteAttack();
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(deaf.Damageables().empty());
}

// The range counts from the muzzle (single) or the sensor (multi-muzzle), strictly; once the
// candidate list has grown, a check allocates nothing.
TEST_F(MultimodeProjectileAttackerTest, CandidatesAreTheTargetsStrictlyInRange) {
    range.currentValue = 5.0f;
    Damageable& edge = Enemy("Edge", {0, 0, 7});
    Damageable& inside = Enemy("Inside", {0, 0, 6.5f});
    Damageable& near = Enemy("Near", {0, 0, 4.5f});
    MultimodeProjectileAttacker& single = Single({&edge, &inside, &near}, {0, 0, 2});
    auto& multi = Weapon<MultimodeProjectileAttackers>({&edge, &inside, &near}, {0, 0, 2});
    ASSERT_TRUE(single.CanAttack());
    EXPECT_EQ(targeting_test::Names(single.Damageables()),
              (std::vector<std::string>{"Inside", "Near"}));
    ASSERT_TRUE(multi.CanAttack());
    EXPECT_EQ(targeting_test::Names(multi.Damageables()), (std::vector<std::string>{"Near"}));
    range.currentValue = 1.0f;
    EXPECT_FALSE(multi.CanAttack());

    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    range.currentValue = 5.0f;
    test_support::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
        single.CanAttack();
        multi.CanAttack();
    }
    EXPECT_EQ(counter.Stop(), 0);
}

}  // namespace
