// The four simple bullets: their timed flights, arrivals, ricochets, casts and pierces.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/weapons/ItemWeapon.hpp"
#include "combat/weapons/PiercingBullet.hpp"
#include "combat/weapons/ProjectileWeapon.hpp"
#include "combat/weapons/RicochetBullet.hpp"
#include "combat/weapons/ShootData.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "tests/combat/weapons/BulletTestSupport.hpp"

namespace {

using bullets_test::Hit;
using engine::Vector3;
using Hits = std::vector<Hit>;
using Lines = std::vector<std::string>;

enum class Kind { Plain, Item, Ricochet, Piercing };

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::Plain:
            return "plain bullet";
        case Kind::Item:
            return "item bullet";
        case Kind::Ricochet:
            return "ricochet bullet";
        case Kind::Piercing:
            return "piercing bullet";
    }
    return "";
}

// Where and when a shot's completion came.
struct Completed {
    int frame = 0;
    Vector3 at;
};

class SimpleBulletsTest : public bullets_test::BulletFixture {
protected:
    void SetUp() override {
        BulletFixture::SetUp();
        // So a shot made between frames flies its first step with the test's frame time.
        app->Step(bullets_test::kStep);
    }

    // A bullet of that kind at `from`, speed 10, shot at `targets` with the values given; the
    // plain bullet carries the damage type, the others as their shots allow.
    void Shoot(Kind kind, const DamageableList& targets, float damage, const DamageType* type,
               float ricochets, Vector3 from = {}) {
        const auto note = [this](Vector3 at) { completions.push_back({frame, at}); };
        switch (kind) {
            case Kind::Plain: {
                auto& bullet = Bullet<ProjectileWeapon>(plainBullet, from);
                bullet.Init(10.0f, &players);
                bullet.ShootToTarget(targets, {from, damage, type, ricochets, 0.0f}, note);
                break;
            }
            case Kind::Item: {
                auto& bullet = Bullet<ItemWeapon>(itemBullet, from);
                bullet.Init(10.0f, &players);
                bullet.Shoot(targets, from, damage, type, ricochets, note);
                break;
            }
            case Kind::Ricochet: {
                auto& bullet = Bullet<RicochetBullet>(ricochetBullet, from);
                bullet.Init(10.0f, &players);
                bullet.Shoot(std::make_shared<DamageableList>(targets), from, damage, ricochets,
                             note);
                break;
            }
            case Kind::Piercing: {
                auto& bullet = Bullet<PiercingBullet>(piercingBullet, from);
                bullet.Init(10.0f, &players);
                bullet.Shoot(targets, from, damage, ricochets);
                break;
            }
        }
    }
    // The ricochet and pierce counter lines, in order.
    Lines CounterLines() const {
        Lines lines;
        for (const std::string& line : InfoLines())
            if (line.ends_with(" left.")) lines.push_back(line);
        return lines;
    }
    // Clears what the scene holds between the rows of a table.
    void NextRow() {
        engine::Scene& scene = *app->scenes().activeScene();
        std::vector<Damageable*> targets;
        scene.FindComponents(targets, true);
        for (Damageable* target : targets)
            if (target != playerDamageable) engine::Destroy(&target->sceneObject());
        Frames(1);
        hits.clear();
        completions.clear();
        log.Clear();
        frame = 0;
    }

    std::vector<Completed> completions;
};

TEST_F(SimpleBulletsTest, APlainBulletRicochetsDownItsListFromEachTargetItStrikes) {
    Damageable& a = Enemy("A", {5.0f, 0.0f, 0.0f});
    Damageable& b = Enemy("B", {5.0f, 0.0f, 2.5f});
    Damageable& c = Enemy("C", {0.0f, 0.0f, 2.5f});
    // 2.9 ricochets are 2.
    Shoot(Kind::Plain, {a, b, c}, 12.0f, &critical, 2.9f);
    Frames(14);

    // 5 units to A (frame 4), then from A's place 2.5 to B and 5 to C, each hit in full with
    // the damage type; flown from the muzzle, B would have been reached at frame 9.
    EXPECT_EQ(hits, (Hits{{"A", 4, 12.0f, &critical},
                          {"B", 6, 12.0f, &critical},
                          {"C", 10, 12.0f, &critical}}));
    EXPECT_EQ(CounterLines(), (Lines{"Ricochet: 1 left.", "Ricochet: 0 left."}));
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(Live<ProjectileWeapon>(), 0);
}

TEST_F(SimpleBulletsTest, ATargetThatRunsAwayIsStillHitWhenTheBulletArrives) {
    struct Row {
        Kind kind;
        const DamageType* type;
        Hits expected;
    };
    const Row rows[] = {
        {Kind::Plain, &critical, {{"A", 4, 7.0f, &critical}}},
        {Kind::Item, &critical, {{"A", 4, 7.0f, &critical}}},
        {Kind::Ricochet, nullptr, {{"A", 4, 7.0f, nullptr}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(NameOf(row.kind));
        Damageable& a = Enemy("A", {5.0f, 0.0f, 0.0f});
        Shoot(row.kind, {a}, 7.0f, row.type, 0.0f);
        a.transform().SetPosition({-30.0f, 0.0f, 40.0f});
        Frames(6);
        EXPECT_EQ(hits, row.expected);
        EXPECT_EQ(completions.size(), row.kind == Kind::Plain ? 0u : 1u);
        NextRow();
    }
}

// The plain bullet vanishes; the item bullet flies on along its way and hits the first live
// damageable its cast meets, with a plain hit.
TEST_F(SimpleBulletsTest, ABulletWhoseTargetDiedOnTheWayVanishesOrFliesOnByItsKind) {
    struct Row {
        Kind kind;
        Hits expected;
        std::optional<Vector3> completedAt;
    };
    const Row rows[] = {
        {Kind::Plain, {}, std::nullopt},
        {Kind::Item, {{"D", 8, 6.0f, nullptr}}, Vector3{11.25f, 0.0f, 0.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(NameOf(row.kind));
        Damageable& a = Enemy("A", {5.0f, 0.0f, 0.0f});
        Damageable& b = Enemy("B", {5.0f, 0.0f, 2.5f});
        Enemy("D", {12.0f, 0.0f, 0.0f});
        Shoot(row.kind, {a, b}, 6.0f, &critical, 1.0f);
        a.SetCurrentHealth(0.0f);
        Frames(30);
        EXPECT_EQ(hits, row.expected);
        EXPECT_TRUE(CounterLines().empty());
        ASSERT_EQ(completions.size(), row.completedAt ? 1u : 0u);
        if (row.completedAt) {
            EXPECT_EQ(completions[0].at, *row.completedAt);
        }
        EXPECT_EQ(Live<ProjectileWeapon>() + Live<ItemWeapon>() + Live<RicochetBullet>(), 0);
        NextRow();
    }
}

// An item bullet past a dead target and a plain bullet shot along a direction: the way used
// without a hit, the completion comes with the bullet's position and the bullet is gone.
TEST_F(SimpleBulletsTest, AnInDirectionFlightThatMeetsNothingCompletesAtItsEndAndIsDestroyed) {
    Damageable& a = Enemy("A", {5.0f, 0.0f, 0.0f});
    Shoot(Kind::Item, {a}, 6.0f, nullptr, 0.0f);
    a.SetCurrentHealth(0.0f);
    Frames(22);
    // Arrival at frame 4, then 20 units in 16 frames.
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].frame, 20);
    EXPECT_EQ(completions[0].at, (Vector3{25.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Live<ItemWeapon>(), 0);

    NextRow();
    auto& bullet = Bullet<ProjectileWeapon>(plainBullet);
    bullet.Init(10.0f, &players);
    bullet.ShootAlongDirection({1.0f, 0.0f, 0.0f}, 20.0f, {{}, 6.0f, nullptr, 0.0f, 0.0f},
                               [this](Vector3 at) {
                                   completions.push_back({frame, at});
                               });
    Frames(18);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].frame, 16);
    EXPECT_EQ(completions[0].at, (Vector3{20.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Live<ProjectileWeapon>(), 0);
    EXPECT_TRUE(hits.empty());
}

TEST_F(SimpleBulletsTest, AShotAlongADirectionHitsWhatItsCastMeetsAndAPierceSendsACopyAside) {
    Damageable& ahead = Enemy("Ahead", {6.0f, 0.0f, 0.0f});
    ahead.SetInvincible(true, 0.0f, 1.0f);
    Enemy("Behind", {9.0f, 0.0f, 0.0f});
    Enemy("Aside", {1.25f, 0.0f, 6.0f});
    auto& bullet = Bullet<ProjectileWeapon>(plainBullet);
    bullet.Init(10.0f, &players);
    const ShootData data{{}, 9.0f, &critical, 0.0f, 2.0f};
    bullet.ShootAlongDirection({1.0f, 0.0f, 0.0f}, 20.0f, data, [this](Vector3 at) {
        completions.push_back({frame, at});
    });
    // From where the bullet is after its first step, a copy flies 20 units along z.
    bullet.Pierce(data,
                  [this](Vector3 at) {
                      completions.push_back({frame, at});
                  },
                  {0.0f, 0.0f, 1.0f});
    Frames(20);

    // The invincible one in front does not stop the flight; the one behind it is hit.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].target, "Aside");
    EXPECT_EQ(hits[1].target, "Behind");
    for (const Hit& hit : hits) {
        EXPECT_EQ(hit.amount, 9.0f);
        EXPECT_EQ(hit.type, &critical);
    }
    EXPECT_EQ(CounterLines(), (Lines{"Piercing: 1 left."}));
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(Live<ProjectileWeapon>(), 0);
}

// Five enemies in a row, one unit apart at their surfaces; a slow bullet sees each of them over
// several frames, so one already pierced stays in front of it for a while.
TEST_F(SimpleBulletsTest, APiercingBulletHitsEachDamageableOnceUntilItsCountIsUsed) {
    struct Row {
        const char* name;
        float pierce;
        bool firstDead;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"count 3", 3.0f, false, {"E1", "E2", "E3"}},
        {"count 3.7", 3.7f, false, {"E1", "E2", "E3"}},
        {"count 3 behind a dead one", 3.0f, true, {"E2", "E3", "E4"}},
        {"count 0 still hits once", 0.0f, false, {"E1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DamageableList line;
        for (int i = 1; i <= 5; ++i)
            line.emplace_back(Enemy("E" + std::to_string(i), {1.0f + 2.0f * i, 0.0f, 0.0f}));
        if (row.firstDead) line[0]->SetCurrentHealth(0.0f);
        auto& bullet = Bullet<PiercingBullet>(piercingBullet);
        bullet.Init(4.0f, &players);
        bullet.Shoot(line, {}, 5.0f, row.pierce);
        Frames(60);
        std::vector<std::string> struck;
        for (const Hit& hit : hits) {
            EXPECT_EQ(hit.amount, 5.0f);
            EXPECT_EQ(hit.type, nullptr);
            struck.push_back(hit.target);
        }
        EXPECT_EQ(struck, row.expected);
        EXPECT_EQ(Live<PiercingBullet>(), 0);
        NextRow();
    }
}

TEST_F(SimpleBulletsTest, DestroyedEntriesAreCleanedBeforeARicochetPicksItsNextTarget) {
    struct Row {
        Kind kind;
        Hits expected;
    };
    const Row rows[] = {
        {Kind::Plain, {{"A", 4, 8.0f, &critical}, {"B", 6, 8.0f, &critical}}},
        // The item bullet's bounce keeps the damage but carries no type.
        {Kind::Item, {{"A", 4, 8.0f, &critical}, {"B", 6, 8.0f, nullptr}}},
        {Kind::Ricochet, {{"A", 4, 8.0f, nullptr}, {"B", 6, 8.0f, nullptr}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(NameOf(row.kind));
        Damageable& a = Enemy("A", {5.0f, 0.0f, 0.0f});
        Damageable& x = Enemy("X", {-5.0f, 0.0f, 0.0f});
        Damageable& y = Enemy("Y", {-5.0f, 0.0f, 5.0f});
        Damageable& b = Enemy("B", {5.0f, 0.0f, 2.5f});
        Shoot(row.kind, {a, x, y, b}, 8.0f, &critical, 1.0f);
        engine::Destroy(&x.sceneObject());
        engine::Destroy(&y.sceneObject());
        Frames(10);
        EXPECT_EQ(hits, row.expected);
        NextRow();
    }
}

// With no live target the plain and item bullets complete where they stand; the ricochet and
// piercing bullets need one and just go. None of them flies.
TEST_F(SimpleBulletsTest, AShotWithoutALiveTargetEndsAtOnceByItsKind) {
    for (const bool withGoneEntry : {false, true}) {
        for (const Kind kind : {Kind::Plain, Kind::Item, Kind::Ricochet, Kind::Piercing}) {
            SCOPED_TRACE(std::string(NameOf(kind)) + (withGoneEntry ? ", gone entry" : ", empty"));
            DamageableList targets;
            if (withGoneEntry) {
                targets.emplace_back(Enemy("Gone", {5.0f, 0.0f, 0.0f}));
                engine::Destroy(&targets[0]->sceneObject());
                Frames(1);
            }
            Shoot(kind, targets, 5.0f, nullptr, 1.0f, {1.0f, 0.0f, 0.0f});
            const bool completes = kind == Kind::Plain || kind == Kind::Item;
            ASSERT_EQ(completions.size(), completes ? 1u : 0u);
            if (completes) {
                EXPECT_EQ(completions[0].at, (Vector3{1.0f, 0.0f, 0.0f}));
            }
            Frames(1);
            EXPECT_EQ(Live<ProjectileWeapon>() + Live<ItemWeapon>() + Live<RicochetBullet>() +
                          Live<PiercingBullet>(),
                      0);
            NextRow();
        }
    }
}

}  // namespace
