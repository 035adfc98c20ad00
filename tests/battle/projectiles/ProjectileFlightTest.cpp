/*
 * Flies each kind of aimed projectile through a small scene and checks its path, its landing frame
 * and whom it damages. A test places bodies, creates a shot, sets its public fields, calls
 * Initialize and then advances fixed frames of 1/16 s, so expected positions and landing frames
 * follow from speed or duration by arithmetic. The fixture's hits list records damage in order,
 * which lets a test tell a direct hit from the area effect that follows it. File-level counters
 * record spawned explosions and impacts, and must be reset before each test that reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/attacks/AoeDamageEffect.hpp"
#include "battle/lanes/EffectZone.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/projectiles/ArcingBotProjectile.hpp"
#include "battle/projectiles/HomingMissileProjectile.hpp"
#include "battle/projectiles/LobbedProjectile.hpp"
#include "battle/projectiles/LobbedProjectileAOE.hpp"
#include "battle/projectiles/StraightLineProjectile.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "tests/battle/ProjectileTestSupport.hpp"

namespace {

using projectile_test::kUnitLayer;
using projectile_test::ProjectileFixture;

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Explosion objects made so far; each lives for its cycle plus its particles' lifetime.
int explosions = 0;
const engine::ObjectTemplate kExplosion{"Explosion", [](engine::SceneObject& root) {
                                            ++explosions;
                                            auto& particles =
                                                root.AddComponent<engine::ParticleSystem>();
                                            particles.main.duration = 0.25f;
                                            particles.main.startLifetime = 0.25f;
                                        }};

// Supplies an area effect that deals damage only: knockback, freeze, burn and the other extras are
// off so that they cannot move or alter the bodies. Its radius of 1.5 takes in a neighbour
// standing one unit from the landing point. The constructor also resets the explosion counter,
// which outlives a single test.
class ProjectileFlightTest : public ProjectileFixture {
protected:
    ProjectileFlightTest() {
        explosions = 0;
        area.radius = 1.5f;
        area.targetMask = engine::LayerMask::Of(kUnitLayer);
        area.applyKnockback = area.applyFreeze = area.applyBurn = false;
        area.applyInvincibility = area.applySpeed = false;
    }

    // Finds objects by name alone, so a test that asks whether one shot is gone must not have
    // another live object of that name.
    bool Exists(const std::string& name) const {
        return app->scenes().activeScene()->FindObject(name) != nullptr;
    }

    AoeDamageEffect area;
};

TEST_F(ProjectileFlightTest, StraightShotFacesItsAimFliesAtItsSpeedAndStrikesOnArrival) {
    Damageable& enemy = Body("Enemy", {-3.0f, 3.0f, 0.0f}, &enemies);
    Body("Neighbour", {-3.0f, 4.0f, 0.0f}, &enemies);
    Body("Ally", {-3.0f, 2.0f, 0.0f}, &players);
    auto& shot = Shot<StraightLineProjectile>({0.0f, 0.0f, 0.0f});
    // 3 * sqrt(2) / (12 * sqrt(2)) = 0.25 s: four frames.
    shot.moveSpeed = 12.0f * std::sqrt(2.0f);
    shot.aoeDamageEffect = &area;
    shot.explosionVFX = &kExplosion;
    shot.Initialize(&enemy, 7.0f, &players, false, {}, 0.0f, nullptr, false, true);
    // The direction (-3, 3) lies 135 degrees from +x, so it is the shot's local x axis that points
    // along the flight.
    EXPECT_NEAR(shot.transform().eulerAngles().z, 135.0f, 1e-3f);

    Frames(3);
    EXPECT_TRUE(hits.empty());
    ExpectNear(shot.transform().position(), {-2.25f, 2.25f, 0.0f});
    Frames(1);
    // The direct hit, then the area around the landing point: enemies only.
    EXPECT_EQ(hits, (std::vector<Hit>{{"Enemy", 7.0f}, {"Enemy", 7.0f}, {"Neighbour", 7.0f}}));
    EXPECT_EQ(explosions, 1);
    // The shot goes on the frame it lands, while its explosion is a separate object that outlives
    // it.
    EXPECT_FALSE(Exists("Shot"));
    EXPECT_TRUE(Exists("Explosion"));
    Frames(8);  // 0.25 s of cycle and 0.25 s of particles
    EXPECT_FALSE(Exists("Explosion"));
}

// Start and aim point coincide, so the flight has no length and no direction. Six frames are run
// so that a repeated landing would show up as extra entries in hits.
TEST_F(ProjectileFlightTest, StraightShotAtDistanceZeroLandsItsHitOnce) {
    Damageable& enemy = Body("Enemy", {2.0f, 1.0f, 0.0f}, &enemies);
    auto& shot = Shot<StraightLineProjectile>({2.0f, 1.0f, 0.0f});
    shot.Initialize(&enemy, 5.0f, &players, false, {}, 0.0f, nullptr, false, true);
    Frames(6);
    EXPECT_EQ(hits, (std::vector<Hit>{{"Enemy", 5.0f}}));
    EXPECT_FALSE(Exists("Shot"));
}

// The fourth argument is false, so there is no forced point to fall back on when the target is
// null. Each shot has its own name so that a survivor can be identified.
TEST_F(ProjectileFlightTest, ShotsWithoutTargetOrForcedPointAreDestroyedAtLaunch) {
    Shot<StraightLineProjectile>({0.0f, 0.0f, 0.0f}, "Straight")
        .Initialize(nullptr, 5.0f, &players, false, {}, 0.0f, nullptr, false, true);
    Shot<ArcingBotProjectile>({0.0f, 0.0f, 0.0f}, "Arcing")
        .Initialize(nullptr, 5.0f, &players, false, {}, 0.0f, nullptr, false, true);
    Shot<HomingMissileProjectile>({0.0f, 0.0f, 0.0f}, "Homing")
        .Initialize(nullptr, 5.0f, &players, false, {}, 0.0f, nullptr, false, true);
    Shot<LobbedProjectileAOE>({0.0f, 0.0f, 0.0f}, "LobbedAoe")
        .Initialize(nullptr, 5.0f, &players, false, {}, 0.0f, nullptr, false, true);
    // A zone shot without a zone template is useless even with a target.
    Damageable& enemy = Body("Enemy", {2.0f, 0.0f, 0.0f}, &enemies);
    Shot<LobbedProjectile>({0.0f, 0.0f, 0.0f}, "Lobbed")
        .Initialize(&enemy, 5.0f, &players, false, {}, 0.0f, nullptr, false, true);
    Frames(1);
    for (const char* name : {"Straight", "Arcing", "Homing", "LobbedAoe", "Lobbed"})
        EXPECT_FALSE(Exists(name)) << name;
    EXPECT_TRUE(hits.empty());
}

TEST_F(ProjectileFlightTest, StraightShotWhoseTargetDiesInFlightStillLandsItsAreaEffect) {
    Damageable& enemy = Body("Enemy", {3.0f, 0.0f, 0.0f}, &enemies);
    Body("Neighbour", {3.0f, 1.0f, 0.0f}, &enemies);
    auto& shot = Shot<StraightLineProjectile>({0.0f, 0.0f, 0.0f});
    shot.moveSpeed = 12.0f;
    shot.aoeDamageEffect = &area;
    shot.Initialize(&enemy, 4.0f, &players, false, {}, 0.0f, nullptr, false, true);
    Frames(1);
    // Three units at 12 a second take four frames, so the target is removed after the first, well
    // before arrival. The direct hit then has no one to strike, but the landing point is kept and
    // the area effect still reaches the neighbour one unit away.
    engine::Destroy(&enemy.sceneObject());
    Frames(3);
    EXPECT_EQ(hits, (std::vector<Hit>{{"Neighbour", 4.0f}}));
    // A forced shot flies to its point whatever the target.
    auto& forced = Shot<StraightLineProjectile>({0.0f, 0.0f, 0.0f}, "Forced");
    forced.moveSpeed = 12.0f;
    forced.aoeDamageEffect = &area;
    forced.Initialize(nullptr, 2.0f, &players, true, {3.0f, 0.0f, 0.0f}, 0.0f, nullptr, false,
                      true);
    Frames(4);
    EXPECT_EQ(hits, (std::vector<Hit>{{"Neighbour", 4.0f}, {"Neighbour", 2.0f}}));
}

TEST_F(ProjectileFlightTest, ArcingShotHoversBesideTheAimPointThenDropsOntoItsTarget) {
    Damageable& enemy = Body("Enemy", {5.0f, 0.0f, 0.0f}, &enemies);
    std::set<float> sides;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        // Seeding makes the chosen sides repeatable. The final check needs both sides to occur
        // among these eight seeds, so a change in how random numbers are drawn can break it
        // without any change in the flight.
        engine::Random::Seed(seed);
        hits.clear();
        auto& shot = Shot<ArcingBotProjectile>({0.0f, 0.0f, 0.0f}, "Arcing");
        shot.Initialize(&enemy, 3.0f, &players, false, {}, 0.0f, nullptr, false, true);
        Frames(1);
        // At most 720 degrees a second: 45 degrees in a frame.
        EXPECT_LE(
            engine::Quaternion::Angle(shot.transform().rotation(), engine::Quaternion::Identity()),
            45.001f);
        Frames(3);  // hoverTime 0.25 s
        const engine::Vector3 hover = shot.transform().position();
        // Beside the aim point's x (never its own x, 0).
        EXPECT_NEAR(std::fabs(hover.x - 5.0f), 2.0f, 1e-4f);
        // The hover height varies too, but by no more than one unit from the aim point.
        EXPECT_LE(std::fabs(hover.y), 1.0f);
        sides.insert(hover.x > 5.0f ? 1.0f : -1.0f);
        EXPECT_TRUE(hits.empty());
        Frames(3);  // dropTime 0.15 s
        EXPECT_EQ(hits, (std::vector<Hit>{{"Enemy", 3.0f}}));
        EXPECT_FALSE(Exists("Arcing"));
        // Health is restored after each hit so that the same enemy can serve all eight runs.
        enemy.SetCurrentHealth(100.0f);
    }
    EXPECT_EQ(sides, (std::set<float>{-1.0f, 1.0f}));
}

// Launch prepares one standard flight for the tests below and leaves two results behind: enemy, so
// a test can move or destroy the target, and landing, the missile's position when the damage
// arrived. At 0.4 s the flight lasts 6.4 frames, so the missile lands in the seventh.
class HomingMissileTest : public ProjectileFlightTest {
protected:
    // Missile at (0, 1), target at (6, 0): aimed one above it, (6, 1); 0.4 s at 15 per second.
    HomingMissileProjectile& Launch(float wobbleFrequency) {
        enemy = &Body("Enemy", {6.0f, 0.0f, 0.0f}, &enemies);
        // Its template's scale, noted when the missile is created.
        engine::SceneObject& object = app->scenes().activeScene()->CreateObject("Missile");
        object.transform().SetPosition({0.0f, 1.0f, 0.0f});
        // The scale is set before the component is added, because the missile shrinks to zero at
        // launch and grows back to the scale it noted. Setting it later would give the missile the
        // wrong size to grow to.
        object.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        auto& missile = object.AddComponent<HomingMissileProjectile>();
        missile.wobbleFrequency = wobbleFrequency;
        missile.explosionVFX = &kExplosion;
        Frames(1);
        // The position is read inside the damage event because the missile reference may no longer
        // be valid once the landing frame is over. The handler holds this fixture and the missile
        // by reference, so the enemy must not be damaged after the missile has gone.
        enemy->OnDamaged.Add([this, &missile](Damageable*, const DamageType*, const TeamData*,
                                              float) { landing = missile.transform().position(); });
        missile.Initialize(enemy, 6.0f, &players, false, {}, 0.0f, nullptr, false, true);
        return missile;
    }
    Damageable* enemy = nullptr;
    engine::Vector3 landing;
};

TEST_F(HomingMissileTest, WobblesAboutTheLineToItsTargetAndLandsOnTheAimPoint) {
    HomingMissileProjectile& missile = Launch(3.0f);
    EXPECT_EQ(missile.transform().localScale(), engine::Vector3::zero());
    for (int frame = 1; frame <= 6; ++frame) {
        Frames(1);
        // The expected point is worked out from the elapsed time alone. At frame 2, t is (0.125 /
        // 0.4) squared, about 0.098, which gives x of about 0.586. The wobble is 0.3 * sin(1.841),
        // about 0.289, so y is about 0.711.
        const float elapsed = frame * kFrame;
        const float t = (elapsed / 0.4f) * (elapsed / 0.4f);  // in-quadratic
        // The in-plane normal of a flight to +x is -y.
        const float wobble = 0.3f * std::sin(2.0f * 3.14159265f * 3.0f * t);
        ExpectNear(missile.transform().position(), {6.0f * t, 1.0f - wobble, 0.0f}, 1e-3f);
        // Growth is complete by the second frame, 0.125 s after launch.
        if (frame == 2) {
            EXPECT_EQ(missile.transform().localScale(), (engine::Vector3{2, 2, 2}));
        }
    }
    EXPECT_TRUE(hits.empty());
    Frames(1);
    EXPECT_EQ(hits, (std::vector<Hit>{{"Enemy", 6.0f}}));
    // Three whole waves end at sin(6 pi) = 0, so the missile finishes exactly on the aim point.
    ExpectNear(landing, {6.0f, 1.0f, 0.0f}, 1e-4f);
    EXPECT_EQ(explosions, 1);
}

TEST_F(HomingMissileTest, AFractionalWobbleLandsToTheSideOfTheAimPoint) {
    // Two waves and a quarter end on a crest, so the full 0.3 sideways offset is still there on
    // arrival. The hit counts all the same: it depends on the flight ending and not on reaching
    // the aim point.
    Launch(2.25f);
    Frames(7);
    EXPECT_EQ(hits, (std::vector<Hit>{{"Enemy", 6.0f}}));
    // sin(2 pi 2.25) = 1: curveStrength along the normal (0, -1).
    ExpectNear(landing, {6.0f, 0.7f, 0.0f}, 1e-4f);
}

TEST_F(HomingMissileTest, FollowsAMovingTargetAndIsLostWithoutEffectsWhenItGoes) {
    HomingMissileProjectile& missile = Launch(3.0f);
    Frames(3);
    // The missile recomputes its place on the line from its start to the current aim point, so it
    // shifts onto the new line at once instead of steering there from where it was. Progress along
    // the line is kept: t is (0.25 / 0.4) squared, about 0.39, after four frames.
    enemy->transform().SetPosition({6.0f, 2.0f, 0.0f});
    Frames(1);
    const float t = (4 * kFrame / 0.4f) * (4 * kFrame / 0.4f);
    // The line now runs from the start to (6, 3).
    const engine::Vector3 d{6.0f, 2.0f, 0.0f};
    // For a flight along +x this cross product gives (0, -1, 0), the same side as in the straight
    // case. Swapping the operands would mirror the wobble.
    const engine::Vector3 n = engine::Vector3::Cross(d.Normalized(), engine::Vector3::forward());
    ExpectNear(missile.transform().position(),
               engine::Vector3{0.0f, 1.0f, 0.0f} + d * t +
                   n * (0.3f * std::sin(2.0f * 3.14159265f * 3.0f * t)),
               1e-3f);
    // Unlike the straight shot, a homing missile that loses its target vanishes without landing:
    // no damage and no explosion.
    engine::Destroy(&enemy->sceneObject());
    Frames(2);
    EXPECT_FALSE(Exists("Missile"));
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(explosions, 0);
}

int impacts = 0;
const engine::ObjectTemplate kImpact{"Impact", [](engine::SceneObject&) { ++impacts; }};
const engine::ObjectTemplate kZone{
    "Zone", [](engine::SceneObject& root) { root.AddComponent<EffectZone>().duration = 2.0f; }};

TEST_F(ProjectileFlightTest, LobbedShotArcsSpinsAndLeavesAZoneOnItsLaneWhereItLands) {
    // The fixture constructor resets only the explosion counter, so this one is reset here.
    impacts = 0;
    Damageable& enemy = Body("Enemy", {4.0f, 0.0f, 0.0f}, &enemies);
    auto& lane = app->scenes().activeScene()->CreateObject("Lane").AddComponent<PvELane>();
    auto& shot = Shot<LobbedProjectile>({0.0f, 0.0f, 0.0f}, "Lob");
    shot.flightDuration = 0.5f;
    shot.effectZonePrefab = &kZone;
    shot.impactVFX = &kImpact;
    shot.Initialize(&enemy, 9.0f, &players, false, {}, 0.0f, &lane, false, true);
    // Eight frames make up the 0.5 s flight, so four bring it to the middle.
    Frames(4);
    // Half way: over the middle, raised by the arc, half a turn done.
    EXPECT_GT(shot.transform().position().y, 2.0f);
    EXPECT_NEAR(std::fabs(shot.transform().localEulerAngles().z), 180.0f, 1e-2f);
    Frames(4);
    EXPECT_FALSE(Exists("Lob"));
    // Landing deals no damage of its own. The 9 passed to Initialize has struck no one, and what
    // the shot leaves behind is the zone.
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(impacts, 1);
    engine::SceneObject* zone = app->scenes().activeScene()->FindObject("Zone");
    ASSERT_NE(zone, nullptr);
    ExpectNear(zone->transform().position(), {4.0f, 0.0f, 0.0f});
    auto* effectZone = zone->GetComponent<EffectZone>();
    EXPECT_TRUE(effectZone->init);
    EXPECT_EQ(effectZone->laneFilter.Get(), &lane);
    // The zone still has its full 2 s, so the frame that creates it takes nothing off its time.
    EXPECT_FLOAT_EQ(effectZone->timeLeft, 2.0f);
}

TEST_F(ProjectileFlightTest, LobbedAreaShotLockedOnItsTargetSparesTheOthersAround) {
    Damageable& enemy = Body("Enemy", {4.0f, 0.0f, 0.0f}, &enemies);
    Body("Neighbour", {4.0f, 1.0f, 0.0f}, &enemies);
    for (bool locked : {true, false}) {
        hits.clear();
        auto& shot = Shot<LobbedProjectileAOE>({0.0f, 0.0f, 0.0f}, "Lob");
        shot.flightDuration = 0.5f;
        shot.aoeDamageEffect = &area;
        shot.forceTargetLock = locked;
        shot.Initialize(&enemy, 2.0f, &players, false, {}, 0.0f, nullptr, false, true);
        // The 0.5 s flight is eight frames, so seven must leave hits empty and the eighth lands.
        Frames(7);
        EXPECT_TRUE(hits.empty());
        Frames(1);
        if (locked)
            EXPECT_EQ(hits, (std::vector<Hit>{{"Enemy", 2.0f}, {"Enemy", 2.0f}}));
        else
            EXPECT_EQ(hits,
                      (std::vector<Hit>{{"Enemy", 2.0f}, {"Enemy", 2.0f}, {"Neighbour", 2.0f}}));
        Frames(1);
    }
}

TEST_F(ProjectileFlightTest, LobbedAreaShotRidingItsTargetJumpsOntoTheTargetsOrigin) {
    Damageable& enemy = Body("Enemy", {4.0f, 0.0f, 0.0f}, &enemies);
    auto& shot = Shot<LobbedProjectileAOE>({0.0f, 0.0f, 0.0f}, "Lob");
    shot.flightDuration = 0.5f;
    shot.moveWithTarget = true;
    // The shot is parented before launch and keeps its place in the world, so its jump runs in the
    // target's space from local x -4 to 0.
    shot.transform().SetParent(&enemy.transform());
    shot.Initialize(&enemy, 2.0f, &players, false, {}, 0.0f, nullptr, false, true);
    Frames(2);
    // The target walks on; the shot keeps its jump in the target's space.
    enemy.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Frames(2);
    // Half way through, local x is -2 and the arc adds 3 in height, although the target has moved
    // one unit since the second frame. In world space the shot is now at x = 3.
    EXPECT_NEAR(shot.transform().localPosition().x, -2.0f, 1e-4f);
    EXPECT_NEAR(shot.transform().localPosition().y, 3.0f, 1e-4f);
    Frames(4);
    // No area effect is set on this shot, so the direct hit stands alone.
    EXPECT_EQ(hits, (std::vector<Hit>{{"Enemy", 2.0f}}));
}

}  // namespace
