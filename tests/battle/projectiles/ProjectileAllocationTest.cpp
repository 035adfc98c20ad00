/*
 * Checks that projectiles do their per-frame work without touching the heap. The first test fills
 * a scene with shots of six kinds that cannot finish during the run, lets them settle, then counts
 * allocations over thirty frames. The second drives an emitter whose bullets expire and return to
 * its pool, and counts again once the pool has reached its working size. Both start the counter
 * only after warm-up, because launches and pool growth may allocate, and both end by checking that
 * nothing was hit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/projectiles/ArcingBotProjectile.hpp"
#include "battle/projectiles/HomingMissileProjectile.hpp"
#include "battle/projectiles/LobbedProjectileAOE.hpp"
#include "battle/projectiles/ProjectileSensor.hpp"
#include "battle/projectiles/ProjectileSensorCircle.hpp"
#include "battle/projectiles/StraightLineProjectile.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/shot/PatternShot.hpp"
#include "engine/shot/ShotBullet.hpp"
#include "engine/shot/ShotController.hpp"
#include "tests/battle/ProjectileTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using projectile_test::ProjectileFixture;

class ProjectileAllocationTest : public ProjectileFixture {};

// The 0.25 s life is half the 0.5 s between rings in the pool test, so a ring is back before the
// next one leaves and one ring's worth of objects is enough.
const engine::ObjectTemplate kPooledBullet{
    "Pooled", [](engine::SceneObject& root) {
        root.AddComponent<engine::Rigidbody>();
        auto& trigger = root.AddComponent<engine::SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.2f;
        root.AddComponent<ProjectileSensor>().projectileLifeTime = 0.25f;
    }};

void BackToPool(ProjectileSensor& bullet) {
    engine::ShotBullet::Release(bullet.sceneObject());
}

TEST_F(ProjectileAllocationTest, HundredsOfShotsInFlightAllocateNothingPerFrame) {
    // Without a working counter the zero check would prove nothing, so the test is skipped instead
    // of passing.
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    std::vector<Damageable*> targets;
    // Ten targets shared by a hundred missiles, placed 1000 units away so that no missile arrives
    // within the forty frames of the test.
    for (int i = 0; i < 10; ++i)
        targets.push_back(
            &Body("Target", {1000.0f, 10.0f * static_cast<float>(i), 0.0f}, &enemies));
    for (int i = 0; i < 100; ++i) {
        auto& missile = Shot<HomingMissileProjectile>({0.0f, 0.1f * static_cast<float>(i), 0.0f});
        missile.Initialize(targets[static_cast<std::size_t>(i % 10)], 1.0f, &players, false, {},
                           0.0f, nullptr, false, true);
    }
    for (int i = 0; i < 50; ++i) {
        auto& shot = Shot<StraightLineProjectile>({0.0f, -0.1f * static_cast<float>(i), 0.0f});
        // There is no target here: the fourth argument forces the shot to the point given in the
        // fifth, 1000 units to the left.
        shot.Initialize(nullptr, 1.0f, &players, true, {-1000.0f, 0.0f, 0.0f}, 0.0f, nullptr, false,
                        true);
    }
    for (int i = 0; i < 25; ++i) {
        auto& shot = Shot<ArcingBotProjectile>({-50.0f, static_cast<float>(i), 0.0f});
        // Forty frames of 1/16 s make 2.5 s, so a hover or flight of 100 s keeps these shots in
        // the air throughout.
        shot.hoverTime = 100.0f;
        shot.Initialize(targets[0], 1.0f, &players, false, {}, 0.0f, nullptr, false, true);
        auto& lob = Shot<LobbedProjectileAOE>({-60.0f, static_cast<float>(i), 0.0f});
        lob.flightDuration = 100.0f;
        lob.Initialize(targets[1], 1.0f, &players, false, {}, 0.0f, nullptr, false, true);
    }
    std::vector<ProjectileSensor*> bullets;
    for (int i = 0; i < 20; ++i) {
        auto& circle = Shot<ProjectileSensorCircle>({-200.0f, 5.0f * static_cast<float>(i), 0.0f});
        // The circle starts at radius 0 and takes 100 s to grow to 1, so it stays far from its
        // neighbours, which are 5 units apart.
        MakeTrigger(circle, 0.0f);
        circle.EndRange = 1.0f;
        circle.projectileLifeTime = 100.0f;
        circle.Initialize(nullptr, 1.0f, &players, false, {}, 0.0f, nullptr, false, true);
        auto& bullet = Shot<ProjectileSensor>({-300.0f, 5.0f * static_cast<float>(i), 0.0f});
        MakeTrigger(bullet, 0.25f);
        bullet.Initialize(nullptr, 1.0f, &players, false, {}, 0.0f, nullptr, false, true);
        bullets.push_back(&bullet);
    }
    // The plain sensors are moved by hand, 0.05 units a frame, so that their triggers change place
    // in each physics step too.
    auto step = [&] {
        for (ProjectileSensor* bullet : bullets)
            bullet->transform().SetPosition(bullet->transform().position() +
                                            engine::Vector3{0.05f, 0.0f, 0.0f});
        Frames(1);
    };
    for (int i = 0; i < 10; ++i) step();  // launches settled (the missiles have grown)

    test_support::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(counter.Stop(), 0);
    // An empty list confirms that the frames counted were pure flight, with no landing mixed in.
    EXPECT_TRUE(hits.empty());
}

// An emitter's trigger bullets live out their life and come back to its pool: once the pool
// has grown, rings of them expiring and going out again allocate nothing.
TEST_F(ProjectileAllocationTest, PooledTriggerBulletsExpireAndGoOutAgainWithoutAllocating) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    engine::SceneObject& emitter = app->scenes().activeScene()->CreateObject("Emitter");
    auto& controller = emitter.AddComponent<engine::ShotController>();
    auto& shot = emitter.AddComponent<engine::PatternShot>();
    // A ring of 12 every 0.5 s, each bullet living 0.25 s after the frame it left.
    shot.pattern = {12, 360.0f, 1000, 0.5f, 2.0f};
    shot.bulletTemplate = &kPooledBullet;
    int expired = 0;
    // The scoped connection keeps the handler attached until the end of the test. The handler arms
    // a bullet each time it is fired, reused ones included, as an ended bullet has to be
    // initialized again.
    engine::ScopedConnection init =
        shot.onShotFired.Connect([this](engine::SceneObject& object, engine::ShotController*) {
            auto* bullet = object.GetComponent<ProjectileSensor>();
            bullet->releaseToPool = &BackToPool;
            bullet->Initialize(nullptr, 1.0f, &players, false, {}, 0.0f, nullptr, false, true);
        });
    Frames(1);
    controller.StartShotRoutine(0.0f);
    Frames(20);  // rings out and back: the pool holds one ring
    EXPECT_EQ(shot.madeCount(), 12);
    test_support::AllocationCounter counter;
    for (int i = 0; i < 32; ++i) {  // 2 s of 1/16 s frames
        // Comparing the idle count before and after a frame detects a ring coming home. Its twelve
        // bullets expire together, so a ring adds one to the count and not twelve.
        const int idle = shot.idleCount();
        Frames(1);
        if (shot.idleCount() > idle) ++expired;
    }
    EXPECT_EQ(counter.Stop(), 0);
    // Still twelve objects made: the later rings were served wholly from the pool.
    EXPECT_EQ(shot.madeCount(), 12);
    EXPECT_EQ(expired, 4);  // every 0.5 s over 2 s
    EXPECT_TRUE(hits.empty());
}

}  // namespace
