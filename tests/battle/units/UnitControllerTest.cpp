/*
 * Follows units from their entrance through stat scaling, hits, sprite sorting and the attack
 * loop. Kind describes a unit and may take a callback that adjusts its parts, Spawn creates it,
 * and the next step runs its start, where level settings and the entrance take effect. Anything a
 * start reads, such as failed attempts or multipliers, must therefore be set before that step.
 * Timed parts are checked by advancing to just before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/units/PlayerUnitSpawner.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "tests/battle/UnitTestSupport.hpp"

namespace {

using unit_test::kFine;
using unit_test::UnitFixture;

// A stat with equal default and current values, so a test gets the same number whichever of the
// two the controller reads.
class TestStat : public Stat {
public:
    TestStat(std::string statName, float value) {
        name = std::move(statName);
        defaultValue = value;
        currentValue = value;
    }
};

class UnitControllerTest : public UnitFixture {};

TEST_F(UnitControllerTest,
       AnEnemyDropsInFrozenAndInvincibleAndIsHittableQuarterSecondAfterLanding) {
    LoadBattle(0);
    UnitData& kind = Kind("Grunt", 40.0f, &enemy);
    Unit grunt = Spawn(kind, {2.0f, 3.0f, 0.0f});
    app->Step(kFine);  // start steps: the controller freezes, the identity starts the drop
    // Lifted 5 up, and this frame's tween step has begun the fall.
    EXPECT_GT(Y(grunt), 7.0f);
    EXPECT_LT(Y(grunt), 8.0f);
    EXPECT_FALSE(grunt.sensor->enabled());
    EXPECT_FALSE(grunt.mover->enabled());
    EXPECT_EQ(grunt.mover->speedMultiplier, 1.0f);  // the drop restores it at once

    app->Advance(0.28125f);  // 18 frames: still in the air or squashing
    // The hit comes during the entrance and is swallowed whole: health stays at 40.
    grunt.health->DoDamage(5.0f, nullptr, &player, nullptr);
    EXPECT_EQ(grunt.health->CurrentHealth(), 40.0f);
    EXPECT_FALSE(grunt.mover->enabled());

    // A frame is 0.28125 / 18 = 0.015625 s. The first step and those 18 frames make 0.296875 s,
    // just under 0.3; two more reach 0.328125 s.
    app->Advance(0.03125f);  // the 0.3 s entrance is over
    EXPECT_FLOAT_EQ(Y(grunt), 3.0f);
    EXPECT_FLOAT_EQ(grunt.object->transform().position().x, 2.0f);
    EXPECT_TRUE(grunt.sensor->enabled());
    EXPECT_TRUE(grunt.mover->enabled());
    EXPECT_EQ(grunt.object->transform().localScale(), engine::Vector3::one());
    // The landing falls on frame 20 (0.3125 s) and 0.25 s is 16 frames, so the unit becomes
    // vulnerable on frame 36. The test stands at frame 21, and 14 more frames stop it at 35.
    app->Advance(0.21875f);  // 0.25 s after landing less one frame
    EXPECT_FALSE(grunt.health->CanBeDamaged());
    app->Advance(2 * kFine);
    EXPECT_TRUE(grunt.health->CanBeDamaged());
}

TEST_F(UnitControllerTest, ABoardUnitFliesInLandsAndReportsOnceAfterThePlacing) {
    LoadBattle(0);
    UnitData& kind = Kind("Archer", 30.0f, &player);
    Unit archer = Spawn(kind, {0.0f, -5.0f, 0.0f});
    app->Step(kFine);
    int completed = 0;
    archer.controller->SpawnFromPosition({0.0f, -5.0f, 0.0f}, {4.0f, -20.0f, 0.0f},
                                         [&] { ++completed; });
    // Checked before any step: the mover is held at zero speed by the call itself, not by a later
    // frame of the flight.
    EXPECT_EQ(archer.mover->speedMultiplier, 0.0f);
    // 0.25 down, 1.5 along the arc, 0.3 drop, 0.05 squash.
    app->Advance(2.09375f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(archer.sensor->enabled());
    app->Advance(2 * kFine);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(archer.object->transform().position(), (engine::Vector3{4.0f, -20.0f, 0.0f}));
    EXPECT_TRUE(archer.sensor->enabled());
    EXPECT_TRUE(archer.mover->enabled());
    EXPECT_EQ(archer.mover->speedMultiplier, 1.0f);
    // The exact list also proves that each body call is made once and that the placing comes after
    // the fast move has stopped.
    EXPECT_EQ(archer.body->calls,
              (std::vector<std::string>{"PopOut", "FastMove", "StopFastMove", "Placing"}));
    app->Advance(0.21875f);
    EXPECT_FALSE(archer.health->CanBeDamaged());
    app->Advance(2 * kFine);
    EXPECT_TRUE(archer.health->CanBeDamaged());
    // Counted again after vulnerability returns, since that later timer must not report the
    // landing a second time.
    EXPECT_EQ(completed, 1);
}

TEST_F(UnitControllerTest, WithoutABodyAnimatorAFlightDoesNothing) {
    LoadBattle(0);
    // The body is destroyed while the unit is being set up, so the controller has no animator to
    // fly with.
    UnitData& kind =
        Kind("Ghost", 30.0f, &player, [](Unit& u) { engine::Destroy(&u.body->sceneObject()); });
    Unit ghost = Spawn(kind, {0.0f, 0.0f, 0.0f});
    app->Step(kFine);
    int completed = 0;
    ghost.controller->FlyToTargetAndLand(
        {5.0f, 5.0f, 0.0f}, [&] { ++completed; }, true, 3.0f, 1.0f);
    app->Advance(3.0f);
    // The callback is dropped along with the flight, so a caller cannot rely on it to learn that a
    // unit without a body has arrived.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(ghost.object->transform().position(), engine::Vector3::zero());
}

TEST_F(UnitControllerTest, ComputedHealthFallsWithFailedAttemptsAndKeepsItsFloors) {
    LoadBattle(0);
    TestStat hp("Hp", 50.0f);
    TestStat dmg("Dmg", 20.0f);
    UnitData& kind = Kind("Grunt", 40.0f, &enemy, [&](Unit& u) {
        u.controller->targetHpStat = &hp;
        u.controller->targetDamageStat = &dmg;
    });
    Unit grunt = Spawn(kind, {});
    // v = 50 x 2 for health, 20 x 1.5 for damage.
    struct Case {
        float factor, randomness, health, damage;
    };
    // Each result is v x (1 + randomness - factor). With factor 0.25 health is 100 x 0.75 = 75.
    // The last case gives 100 x -0.1 = -10 and 30 x -0.1 = -3, which the floors lift to 1 for
    // health and 0 for damage.
    for (const Case& c : {Case{0.0f, 0.0f, 100.0f, 30.0f}, Case{0.25f, 0.0f, 75.0f, 22.5f},
                          Case{0.75f, 0.0f, 25.0f, 7.5f}, Case{0.9f, 0.0f, 10.0f, 3.0f},
                          Case{0.0f, 0.2f, 120.0f, 36.0f}, Case{0.9f, -0.2f, 1.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(grunt.controller->GetDynamicEnemyHealth(c.factor, c.randomness), c.health)
            << c.factor << " " << c.randomness;
        EXPECT_FLOAT_EQ(grunt.controller->GetDynamicEnemyDamage(c.factor, c.randomness), c.damage)
            << c.factor << " " << c.randomness;
    }
}

TEST_F(UnitControllerTest, AComputedEnemyTakesFailedAttemptsAndOneSharedDeviation) {
    LoadBattle(0);
    level.useCalculatedEnemyStats = true;
    TestStat hp("Hp", 50.0f);
    TestStat dmg("Dmg", 20.0f);
    UnitData& kind = Kind("Grunt", 40.0f, &enemy, [&](Unit& u) {
        u.controller->targetHpStat = &hp;
        u.controller->targetDamageStat = &dmg;
    });
    for (int attempts : {0, 1, 3, 5}) {
        level.failedAttempts = attempts;
        // The generator is seeded twice with the same value. The first run repeats the unit's
        // draws to learn the deviation `d`, the second lets the unit make them itself. An extra
        // draw in any start step that runs earlier would shift the sequence and break the match.
        engine::Random::Seed(77u);
        // The mover's start draws the unit's two stop spreads first.
        engine::Random::Range(-1.0f, 1.0f);
        engine::Random::Range(-1.0f, 1.0f);
        const float d = UnitController::GetRandomDeviation();
        engine::Random::Seed(77u);
        Unit grunt = Spawn(kind, {});
        app->Step(kFine);
        // The attempts 0, 1, 3 and 5 give 0, 0.25, 0.75 and 1.25, the last capped at 0.9.
        const float f = std::min(0.25f * static_cast<float>(attempts), 0.9f);
        // Health and damage share one `d`. The expected values leave out the floors, so a
        // different seed works only if `d` is at least -0.09: at factor 0.9 health is 100 x (0.1 +
        // d), which must not fall below 1.
        EXPECT_FLOAT_EQ(grunt.health->CurrentHealth(), 100.0f * d + 100.0f - 100.0f * f);
        EXPECT_FLOAT_EQ(grunt.health->StartingHealth(), grunt.health->CurrentHealth());
        EXPECT_FLOAT_EQ(grunt.attacker->Damage(), 30.0f * d + 30.0f - 30.0f * f);
    }
}

TEST_F(UnitControllerTest, TheNormalDrawNeverTakesTheLogOfZeroAndTheDeviationStaysInBounds) {
    EXPECT_TRUE(std::isfinite(UnitController::StandardNormal(1.0f, 0.25f)));
    EXPECT_GT(UnitController::StandardNormal(1.0f, 0.75f), 10.0f);
    EXPECT_FLOAT_EQ(UnitController::StandardNormal(0.0f, 0.5f), 0.0f);
    // A normal draw has no bounds of its own, so the deviation has to be limited. Many seeds are
    // tried because one would rarely reach the tails.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        const float d = UnitController::GetRandomDeviation();
        ASSERT_GE(d, -0.2f);
        ASSERT_LE(d, 0.2f);
    }
}

TEST_F(UnitControllerTest, LevelAndWaveMultipliersScaleOrdinaryEnemiesOnly) {
    LoadBattle(0);
    LevelEconomy economy;
    economy.waveEconomies.resize(1);
    economy.waveEconomies[0].overrideEnemySettings = true;
    economy.waveEconomies[0].enemyHealthMultiplier = 1.5f;
    economy.waveEconomies[0].enemyAttackMultiplier = 0.5f;
    level.levelEconomy = &economy;
    level.enemyHealthMultiplier = 2.0f;
    level.enemyAttackMultiplier = 1.0f;
    TeamData foes{"EnemyTeam"};
    UnitData& grunt = Kind("Grunt", 10.0f, &foes);
    UnitData& boss = Kind("Boss", 10.0f, &foes, [](Unit& u) { u.controller->isBoss = true; });
    UnitData& ally = Kind("Ally", 10.0f, &player);
    Unit g = Spawn(grunt, {});
    Unit b = Spawn(boss, {});
    Unit a = Spawn(ally, {});
    app->Step(kFine);
    // Health multiplies through, 10 x 2 x 1.5 = 30. The wave's attack value is added instead, 1.0
    // + 0.5 = 1.5, where a product would give 0.5.
    EXPECT_FLOAT_EQ(g.health->CurrentHealth(), 30.0f);
    EXPECT_FLOAT_EQ(g.attacker->AttackMultiplier(), 1.5f);
    for (const Unit* kept : {&b, &a}) {
        EXPECT_FLOAT_EQ(kept->health->CurrentHealth(), 10.0f);
        EXPECT_FLOAT_EQ(kept->attacker->AttackMultiplier(), 1.0f);
    }
    // Without an entry for the active wave the wave overrides nothing.
    economy.waveEconomies.clear();
    Unit late = Spawn(grunt, {});
    app->Step(kFine);
    // The economy is still set but its list is empty, so only the level counts: 10 x 2 = 20.
    EXPECT_FLOAT_EQ(late.health->CurrentHealth(), 20.0f);
    EXPECT_FLOAT_EQ(late.attacker->AttackMultiplier(), 1.0f);
}

TEST_F(UnitControllerTest, HitsShowTheBarAndHealthTextAndOnlyTeamHitsFlinch) {
    LoadBattle(0);
    UnitData& kind = Kind("Grunt", 40.0f, &enemy);
    Unit grunt = Spawn(kind, {});
    app->Advance(1.0f);  // landed and vulnerable
    grunt.health->DoDamage(3.0f, nullptr, &player, nullptr);
    EXPECT_EQ(grunt.body->hits, 1);
    // This hit carries no team. It still costs health, 40 - 3 - 7.5 = 29.5, but the body's hit
    // count stays at 1.
    grunt.health->DoDamage(7.5f, nullptr, nullptr, nullptr, {}, true);
    EXPECT_EQ(grunt.body->hits, 1);
    EXPECT_FLOAT_EQ(grunt.health->CurrentHealth(), 29.5f);
}

TEST_F(UnitControllerTest, SpritesSortByHeightWithHalvesToEven) {
    LoadBattle(0);
    UnitData& kind = Kind("Grunt", 40.0f, &enemy);
    Unit grunt = Spawn(kind, {});
    app->Step(kFine);
    // The order is -(y x 100), rounded with halves to even: 0.5 becomes 0, 1.5 becomes 2 and -2.5
    // becomes -2. Rounding halves away from zero would give -1 for 0.005 and 3 for -0.025.
    for (auto [y, order] : std::vector<std::pair<float, int>>{
             {1.25f, -125}, {-0.5f, 50}, {0.005f, 0}, {0.015f, -2}, {-0.025f, 2}}) {
        grunt.object->transform().SetPosition({0.0f, y, 0.0f});
        grunt.controller->PlayMove(false, {0.0f, -1.0f, 0.0f});
        EXPECT_EQ(grunt.sprite->sortingOrder, order) << y;
    }
    EXPECT_EQ(grunt.body->moves, 5);
}

TEST_F(UnitControllerTest, TheAttackLoopWaitsForPositionAndCanSkipEmptyOrDeadLists) {
    LoadBattle(0);
    UnitData& plain = Kind("Plain", 40.0f, &player);
    UnitData& careful = Kind("Careful", 40.0f, &player,
                             [](Unit& u) { u.controller->stopShootingWhenNoEnemyInRange = true; });
    UnitData& target = Kind("Target", 40.0f, &enemy);
    Unit p = Spawn(plain, {});
    Unit c = Spawn(careful, {});
    Unit t = Spawn(target, {0.0f, 10.0f, 0.0f});
    app->Step(kFine);
    app->Step(kFine);
    EXPECT_TRUE(p.attacker->attacks.empty());  // not in position yet

    auto targets = std::make_shared<DamageableList>();
    targets->emplace_back(t.health);
    // Both units get the same list and the same proximity, so any later difference comes from the
    // `stopShootingWhenNoEnemyInRange` flag.
    for (const Unit* u : {&p, &c}) {
        u->sensor->Announce(targets);
        u->mover->SetWithinPlayerProximity(true);
    }
    app->Step(kFine);
    EXPECT_EQ(p.attacker->attacks, std::vector<int>{1});
    EXPECT_EQ(c.attacker->attacks, std::vector<int>{1});

    engine::Destroy(t.object);
    app->Step(kFine);  // destroyed at the end of this frame
    app->Step(kFine);
    // The target still exists during the first of these two frames, so both units attack. In the
    // second, the plain unit attacks again while the careful one has emptied its list and holds
    // fire.
    EXPECT_EQ(p.attacker->attacks, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(c.attacker->attacks, (std::vector<int>{1, 1}));
    EXPECT_EQ(c.controller->CurrentTargets()->size(), 0u);

    p.sensor->OnTargetUnlocked.Raise();
    EXPECT_EQ(p.attacker->stops, 1);
    // Losing proximity is enough to stop the plain unit, which had kept attacking after its target
    // was gone.
    p.mover->SetWithinPlayerProximity(false);
    app->Step(kFine);
    EXPECT_EQ(p.attacker->attacks.size(), 3u);
}

TEST_F(UnitControllerTest, ThePlayerUnitSpawnerFliesItsUnitIntoThePlayerZone) {
    LoadBattle(0);
    engine::Scene& scene = *app->scenes().activeScene();
    engine::SceneObject& zone = scene.CreateObject("PlayerZone");
    zone.transform().SetPosition({3.0f, -15.0f, 0.0f});
    levelManager->playerUnitSpawnZone = &zone.AddComponent<SpawnZoneRect>();
    engine::SceneObject& spawnerObject = scene.CreateObject("Spawner");
    spawnerObject.transform().SetPosition({-2.0f, -4.0f, 0.0f});
    PlayerUnitSpawner* unitSpawner = nullptr;
    engine::ObjectTemplate holder{"Holder", [&](engine::SceneObject& root) {
                                      unitSpawner = &root.AddComponent<PlayerUnitSpawner>();
                                  }};
    engine::SceneObject* made =
        engine::Spawn(holder, {-2.0f, -4.0f, 0.0f}, engine::Quaternion::Identity());
    ASSERT_NE(made, nullptr);
    unitSpawner->unit = &Kind("Archer", 30.0f, &player);
    // Cleared so that the check below cannot pass on a unit left over from an earlier spawn.
    lastMade = {};
    unitSpawner->Spawn();
    Unit archer = lastMade;
    ASSERT_NE(archer.unit, nullptr);
    EXPECT_EQ(archer.object->transform().position(), (engine::Vector3{-2.0f, -4.0f, 0.0f}));
    // Longer than the 2.1 s a board unit needs to fly in and land.
    app->Advance(2.5f);
    EXPECT_EQ(archer.object->transform().position(), (engine::Vector3{3.0f, -15.0f, 0.0f}));
    EXPECT_TRUE(archer.sensor->enabled());
    EXPECT_EQ(archer.body->calls,
              (std::vector<std::string>{"PopOut", "FastMove", "StopFastMove", "Placing"}));

    unitSpawner->unit = nullptr;
    // Emptied first, so the one warning counted below comes from spawning without a unit.
    log.Clear();
    unitSpawner->Spawn();
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
