#include <gtest/gtest.h>

#include <vector>

#include "battle/projectiles/ArcingBotProjectile.hpp"
#include "battle/projectiles/HomingMissileProjectile.hpp"
#include "battle/projectiles/LobbedProjectileAOE.hpp"
#include "battle/projectiles/ProjectileSensor.hpp"
#include "battle/projectiles/ProjectileSensorCircle.hpp"
#include "battle/projectiles/StraightLineProjectile.hpp"
#include "tests/battle/ProjectileTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using projectile_test::ProjectileFixture;

class ProjectileAllocationTest : public ProjectileFixture {};

TEST_F(ProjectileAllocationTest, HundredsOfShotsInFlightAllocateNothingPerFrame) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    std::vector<Damageable*> targets;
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
        shot.Initialize(nullptr, 1.0f, &players, true, {-1000.0f, 0.0f, 0.0f}, 0.0f, nullptr, false,
                        true);
    }
    for (int i = 0; i < 25; ++i) {
        auto& shot = Shot<ArcingBotProjectile>({-50.0f, static_cast<float>(i), 0.0f});
        shot.hoverTime = 100.0f;
        shot.Initialize(targets[0], 1.0f, &players, false, {}, 0.0f, nullptr, false, true);
        auto& lob = Shot<LobbedProjectileAOE>({-60.0f, static_cast<float>(i), 0.0f});
        lob.flightDuration = 100.0f;
        lob.Initialize(targets[1], 1.0f, &players, false, {}, 0.0f, nullptr, false, true);
    }
    std::vector<ProjectileSensor*> bullets;
    for (int i = 0; i < 20; ++i) {
        auto& circle = Shot<ProjectileSensorCircle>({-200.0f, 5.0f * static_cast<float>(i), 0.0f});
        MakeTrigger(circle, 0.0f);
        circle.EndRange = 1.0f;
        circle.projectileLifeTime = 100.0f;
        circle.Initialize(nullptr, 1.0f, &players, false, {}, 0.0f, nullptr, false, true);
        auto& bullet = Shot<ProjectileSensor>({-300.0f, 5.0f * static_cast<float>(i), 0.0f});
        MakeTrigger(bullet, 0.25f);
        bullet.Initialize(nullptr, 1.0f, &players, false, {}, 0.0f, nullptr, false, true);
        bullets.push_back(&bullet);
    }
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
    EXPECT_TRUE(hits.empty());
}

}  // namespace
