/*
 * Checks the projectiles that strike by contact: plain trigger bullets, growing circles and line
 * beams. Tests place bodies, build a collider on the shot and call Initialize. Bullets are moved
 * by hand, whereas circles and beams grow with time. Frames then let physics report who was
 * touched. The fixture's ordered hits list shows that allies are spared, that an enemy inside a
 * lasting shape is struck once and that an area effect adds its own hits. Object lookups by name
 * show when a projectile has ended.
 */
#include <gtest/gtest.h>

#include "battle/attacks/AoeDamageEffect.hpp"
#include "battle/projectiles/ProjectileSensor.hpp"
#include "battle/projectiles/ProjectileSensorCircle.hpp"
#include "battle/projectiles/StaticLineProjectile.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "tests/battle/ProjectileTestSupport.hpp"

namespace {

using projectile_test::kUnitLayer;
using projectile_test::ProjectileFixture;

int explosions = 0;
const engine::ObjectTemplate kExplosion{"Explosion", [](engine::SceneObject& root) {
                                            ++explosions;
                                            root.AddComponent<engine::ParticleSystem>();
                                        }};

// The area radius of 1.2 reaches a body one unit from the bullet, and the extra effects are off so
// that only damage is recorded. The explosion counter is shared by the whole file and is reset for
// each test.
class ProjectileSensorTest : public ProjectileFixture {
protected:
    ProjectileSensorTest() {
        explosions = 0;
        area.radius = 1.2f;
        area.targetMask = engine::LayerMask::Of(kUnitLayer);
        area.applyKnockback = area.applyFreeze = area.applyBurn = false;
        area.applyInvincibility = area.applySpeed = false;
    }
    bool Exists(const std::string& name) const {
        return app->scenes().activeScene()->FindObject(name) != nullptr;
    }
    ProjectileSensor& Bullet(engine::Vector3 at) {
        auto& bullet = Shot<ProjectileSensor>(at, "Bullet");
        MakeTrigger(bullet, 0.25f);
        bullet.aoeDamageEffect = &area;
        bullet.explosionVFX = &kExplosion;
        return bullet;
    }
    AoeDamageEffect area;
};

TEST_F(ProjectileSensorTest, TriggerBulletPassesThroughAlliesAndEndsOnTheFirstEnemy) {
    Body("Ally", {2.0f, 0.0f, 0.0f}, &players);
    Body("Enemy", {4.0f, 0.0f, 0.0f}, &enemies);
    Body("Behind", {4.0f, 1.0f, 0.0f}, &enemies);
    ProjectileSensor& bullet = Bullet({0.0f, 0.0f, 0.0f});
    bullet.Initialize(nullptr, 6.0f, &players, false, {}, 0.0f, nullptr, false, true);
    // One frame at each stop gives physics a step with the bullet there. At x = 2 it sits right on
    // the ally, yet it must stay armed.
    for (float x : {1.0f, 2.0f, 3.0f}) {
        bullet.transform().SetPosition({x, 0.0f, 0.0f});
        Frames(1);
    }
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(bullet.IsInitialized());
    bullet.transform().SetPosition({4.0f, 0.0f, 0.0f});
    Frames(1);
    // The enemy touched, then the area around the bullet (the enemy again, and its neighbour).
    EXPECT_EQ(hits, (std::vector<Hit>{{"Enemy", 6.0f}, {"Enemy", 6.0f}, {"Behind", 6.0f}}));
    EXPECT_EQ(explosions, 1);
    EXPECT_FALSE(Exists("Bullet"));
}

// An expiring bullet ends silently, while a touching one deals its damage. With releaseToPool set,
// the callback decides what happens to the object, and the bullet is not destroyed.
TEST_F(ProjectileSensorTest, TriggerBulletExpiresWithoutEffectsAndPooledBulletsGoBackToTheirPool) {
    ProjectileSensor& bullet = Bullet({0.0f, 0.0f, 0.0f});
    bullet.projectileLifeTime = 0.25f;
    bullet.Initialize(nullptr, 6.0f, &players, false, {}, 0.0f, nullptr, false, true);
    // One frame, then the life time.
    Frames(4);
    EXPECT_TRUE(Exists("Bullet"));
    Frames(1);
    EXPECT_FALSE(Exists("Bullet"));
    EXPECT_EQ(explosions, 0);

    Body("Enemy", {4.0f, 0.0f, 0.0f}, &enemies);
    // This bullet has the same name as the first, which works because the first is already gone.
    // Exists also finds the object after the callback has made it inactive.
    ProjectileSensor& pooled = Bullet({0.0f, 0.0f, 0.0f});
    int released = 0;
    pooled.releaseToPool = [&released](ProjectileSensor& b) {
        ++released;
        b.sceneObject().SetActive(false);
    };
    pooled.Initialize(nullptr, 6.0f, &players, false, {}, 0.0f, nullptr, false, true);
    pooled.transform().SetPosition({4.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(Exists("Bullet"));
    EXPECT_FALSE(pooled.IsInitialized());
    // Ended once: a later touch or expiry does nothing.
    pooled.OnHit(false);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(hits.size(), 2u);  // the touch and the area
}

TEST_F(ProjectileSensorTest, GrowingCircleHitsEachEnemyOnceAsItReachesThemAndEndsWithItsLife) {
    Body("Near", {0.9f, 0.0f, 0.0f}, &enemies);
    Body("Ally", {2.0f, 0.0f, 0.0f}, &players);
    Body("Far", {2.9f, 0.0f, 0.0f}, &enemies);
    auto& circle = Shot<ProjectileSensorCircle>({0.0f, 0.0f, 0.0f}, "Circle");
    MakeTrigger(circle, 0.0f);
    circle.EndRange = 4.0f;
    circle.projectileLifeTime = 1.0f;  // 4 per second: 0.25 per frame
    circle.Initialize(nullptr, 5.0f, &players, false, {}, 0.0f, nullptr, false, true);
    std::vector<std::vector<Hit>> byFrame;
    // Entry n holds all hits up to and including frame n + 1, so byFrame[2] is the state after the
    // third frame. The radius is 0.5 after two frames, past the 0.4 at which Near is reached, and
    // the third frame reports it.
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        byFrame.push_back(hits);
    }
    // Reached at radius 0.4 and 2.4 (grown after frames 2 and 10), found at the next step.
    EXPECT_EQ(byFrame[1], (std::vector<Hit>{}));
    EXPECT_EQ(byFrame[2], (std::vector<Hit>{{"Near", 5.0f}}));
    EXPECT_EQ(byFrame[9], (std::vector<Hit>{{"Near", 5.0f}}));
    EXPECT_EQ(byFrame[10], (std::vector<Hit>{{"Near", 5.0f}, {"Far", 5.0f}}));
    EXPECT_EQ(explosions, 0);
    // Eighteen frames in total pass the 1 s life of sixteen. Both enemies stay inside the circle
    // meanwhile and are not struck again.
    Frames(6);
    EXPECT_EQ(hits, (std::vector<Hit>{{"Near", 5.0f}, {"Far", 5.0f}}));
    EXPECT_FALSE(Exists("Circle"));
}

// Adds a beam whose box is centred half a unit ahead, so that scaling z stretches it forward while
// its near end stays at the origin.
class StaticLineBeamTest : public ProjectileSensorTest {
protected:
    // A beam one unit wide reaching from its origin along its forward axis.
    StaticLineProjectile& Beam() {
        auto& beam = Shot<StaticLineProjectile>({0.0f, 0.0f, 0.0f}, "Beam");
        auto& box = beam.sceneObject().AddComponent<engine::BoxCollider>();
        box.center = {0.0f, 0.0f, 0.5f};
        // The body starts out non-kinematic and the box as a plain collider, so the first beam
        // test can see Initialize change both.
        beam.sceneObject().AddComponent<engine::Rigidbody>().isKinematic = false;
        beam.explosionVFX = &kExplosion;
        return beam;
    }
};

TEST_F(StaticLineBeamTest, GrowingBeamHitsEachEnemyInsideOnceForItsWholeLife) {
    Body("Ally", {1.0f, 0.0f, 0.0f}, &players);
    Body("Enemy", {2.0f, 0.0f, 0.0f}, &enemies);
    // Even at its full length of 6 the beam stops short of this body, whose near side is at 6.5.
    Body("Outside", {7.0f, 0.0f, 0.0f}, &enemies);
    StaticLineProjectile& beam = Beam();
    beam.SpawnRotation = {0.0f, 90.0f, 0.0f};  // forward along +x
    beam.StartScale = {1.0f, 1.0f, 4.0f};
    beam.EndScale = {1.0f, 1.0f, 6.0f};
    // The sixth argument is the beam's time, here 0.5 s of growth from length 4 to 6. After seven
    // frames, or 0.4375 s, the length is 4 + 2 * 0.875 = 5.75.
    beam.Initialize(nullptr, 3.0f, &players, false, {}, 0.5f, nullptr, false, true);
    EXPECT_TRUE(beam.GetComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_TRUE(beam.GetComponent<engine::Rigidbody>()->isKinematic);
    Frames(7);
    EXPECT_EQ(hits, (std::vector<Hit>{{"Enemy", 3.0f}}));
    EXPECT_EQ(explosions, 1);
    EXPECT_NEAR(beam.transform().localScale().z, 5.75f, 1e-4f);
    Frames(1);  // the growth ends at 0.5 s; no stay time
    EXPECT_FALSE(Exists("Beam"));
}

// The beam strikes only its target: InPath lies on its line and Beside within the area radius, yet
// neither is hit. It ends when the target dies, although most of its 2 s remain.
TEST_F(StaticLineBeamTest, TargetedBeamReachesFollowsAndHitsOnlyItsTargetAndEndsWithIt) {
    area.radius = 1.5f;
    Body("InPath", {2.0f, 0.0f, 0.0f}, &enemies);
    Damageable& target = Body("Target", {4.0f, 0.0f, 0.0f}, &enemies, 10.0f);
    Body("Beside", {4.0f, 1.0f, 0.0f}, &enemies);
    StaticLineProjectile& beam = Beam();
    beam.targetedProjectile = true;
    beam.StartScale = {0.5f, 0.5f, 1.0f};
    beam.aoeDamageEffect = &area;
    beam.Initialize(&target, 4.0f, &players, false, {}, 2.0f, nullptr, false, true);
    // The length is set from the distance to the target, 4 units, and replaces the 1 in
    // StartScale.
    EXPECT_NEAR(beam.transform().localScale().z, 4.0f, 1e-4f);
    EXPECT_NEAR(beam.transform().forward().x, 1.0f, 1e-4f);
    Frames(3);
    // The area effect is locked on the target too.
    EXPECT_EQ(hits, (std::vector<Hit>{{"Target", 4.0f}, {"Target", 4.0f}}));
    // Re-aimed at the nearest point of the target's collider.
    target.transform().SetPosition({0.0f, 3.0f, 0.0f});
    Frames(1);
    // The target's centre is 3 units away and its collider reaches 0.5 towards the beam, which
    // leaves 2.5.
    EXPECT_NEAR(beam.transform().localScale().z, 2.5f, 1e-4f);
    EXPECT_NEAR(beam.transform().forward().y, 1.0f, 1e-4f);
    target.ForceKill();
    Frames(1);
    EXPECT_FALSE(Exists("Beam"));
}

// The beam has 2 s to run, so its absence after one frame comes from the missing target and not
// from expiry.
TEST_F(StaticLineBeamTest, TargetedBeamWithoutTargetIsDestroyed) {
    StaticLineProjectile& beam = Beam();
    beam.targetedProjectile = true;
    beam.Initialize(nullptr, 4.0f, &players, false, {}, 2.0f, nullptr, false, true);
    Frames(1);
    EXPECT_FALSE(Exists("Beam"));
}

}  // namespace
