#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/arena/EnemyAttacker.hpp"
#include "battle/arena/EnemyRangedAttacker.hpp"
#include "battle/units/EnemyMoverBase.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "tests/battle/ArenaTestSupport.hpp"

namespace {

using arena_test::ArenaFixture;
using arena_test::kFrame;
using engine::Vector3;

class StandingMover : public EnemyMoverBase {};

// Marks a projectile object, so a test can find the shots in flight.
class ShotMark : public engine::Component {};
class ImpactMark : public engine::Component {};

const engine::ObjectTemplate kShot{
    "Shot", [](engine::SceneObject& root) { root.AddComponent<ShotMark>(); }};
// Its particles keep it for 10 s.
const engine::ObjectTemplate kImpact{"Impact", [](engine::SceneObject& root) {
                                         root.AddComponent<ImpactMark>();
                                         root.AddComponent<engine::ParticleSystem>();
                                     }};

class EnemyRangedAttackerTest : public ArenaFixture {
protected:
    EnemyRangedAttackerTest() {
        level.enemyAttackMultiplier = 1.5f;
        LoadArena();
    }

    // A shooter at z 10 whose muzzle is 1 above it.
    EnemyRangedAttacker& Shooter(EnemyRangedAttacker::ProjectileStyle style) {
        const UnitData& kind = Kind("Shooter", 50.0f, [this, style](engine::SceneObject& root) {
            root.AddComponent<StandingMover>();
            EnemyAttacker& attacker = AddAttacker(root, 100.0f);
            engine::SceneObject& muzzle = root.CreateChild("Muzzle");
            muzzle.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
            attacker.muzzlePoint = muzzle.transform();
            EnemyRangedAttacker& ranged = root.AddComponent<EnemyRangedAttacker>();
            ranged.projectilePrefab = &kShot;
            ranged.impactVfxPrefab = &kImpact;
            ranged.projectileStyle = style;
        });
        EnemyRangedAttacker& ranged =
            *Place(kind, {0.0f, 0.0f, 10.0f}).GetComponent<EnemyRangedAttacker>();
        Frames(1);
        return ranged;
    }
    static void Fire(EnemyRangedAttacker& ranged) {
        ranged.GetComponent<EnemyAttacker>()->Attack();
    }
    ShotMark* Shot() const {
        std::vector<ShotMark*> shots = Live<ShotMark>();
        return shots.empty() ? nullptr : shots.front();
    }
    // Frames until the shot is out, returning the game time it appeared at.
    float UntilLaunch() {
        const float start = engine::Time::time();
        while (!Shot()) Frames(1);
        return engine::Time::time() - start;
    }
    int CalledLines() const {
        const std::vector<std::string> lines = log.Lines(engine::LogLevel::Info);
        return static_cast<int>(
            std::count(lines.begin(), lines.end(), "EnemyRangedAttacker.Attack Called"));
    }

    const Vector3 muzzle{0.0f, 1.0f, 10.0f};
    // The base's position + (0, 1, 0) + 0.25 x (0, 0, 1).
    const Vector3 aim{0.0f, 1.0f, 0.25f};
};

// Logged at once; 0.2 s later the shot leaves the muzzle facing the base, rises over the
// midpoint raised by 3 and lands on the aim 0.5 s after its launch, taking 10 x 1.5 from the
// base; the impact appears at the aim and the shot is gone.
TEST_F(EnemyRangedAttackerTest, TheArcLandsOnTheBaseHalfASecondAfterTheDelay) {
    EnemyRangedAttacker& ranged = Shooter(EnemyRangedAttacker::ProjectileStyle::Projectile);
    Fire(ranged);
    EXPECT_EQ(CalledLines(), 1);
    const float launchedAfter = UntilLaunch();
    EXPECT_GE(launchedAfter, 0.2f);
    EXPECT_LT(launchedAfter, 0.2f + kFrame);
    EXPECT_EQ(Shot()->transform().position(), muzzle);
    EXPECT_NEAR((Shot()->transform().forward() - Vector3{0, 0, -1}).Magnitude(), 0.0f, 1e-5f);

    const Vector3 apex = (muzzle + aim) * 0.5f + Vector3{0.0f, 3.0f, 0.0f};
    float highest = 0.0f;
    float closestToApex = 100.0f;
    int frames = 0;
    while (Shot()) {
        const Vector3 at = Shot()->transform().position();
        highest = std::max(highest, at.y);
        closestToApex = std::min(closestToApex, (at - apex).Magnitude());
        EXPECT_FLOAT_EQ(base->CurrentHealth(), 100.0f);
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.5f, 2.0f * kFrame);
    EXPECT_NEAR(highest, apex.y, 0.05f);
    EXPECT_LT(closestToApex, 0.3f);
    EXPECT_FLOAT_EQ(base->CurrentHealth(), 85.0f);
    const std::vector<ImpactMark*> impacts = Live<ImpactMark>();
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_EQ(impacts[0]->transform().position(), aim);
}

// The straight shot flies 10 units along the aim in 2 s at an even pace, its end shifted by up
// to 0.05 in x and z, and hits when it gets there, however far from the base that is.
TEST_F(EnemyRangedAttackerTest, TheStraightShotFliesTenUnitsInTwoSeconds) {
    EnemyRangedAttacker& ranged = Shooter(EnemyRangedAttacker::ProjectileStyle::Linear);
    Fire(ranged);
    UntilLaunch();
    const Vector3 u = (aim - muzzle) / (aim - muzzle).Magnitude();
    const Vector3 straight = muzzle + u * 10.0f;
    Run(1.0f);
    const Vector3 halfway = Shot()->transform().position();
    Run(1.0f + kFrame);
    ASSERT_EQ(Shot(), nullptr);
    const std::vector<ImpactMark*> impacts = Live<ImpactMark>();
    ASSERT_EQ(impacts.size(), 1u);
    const Vector3 end = impacts[0]->transform().position();
    EXPECT_LE(std::abs(end.x - straight.x), 0.05f);
    EXPECT_LE(std::abs(end.z - straight.z), 0.05f);
    EXPECT_FLOAT_EQ(end.y, straight.y);
    // Half the flight, give or take the frame it started in (10 / 128 a frame).
    EXPECT_NEAR((halfway - (muzzle + end) * 0.5f).Magnitude(), 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(base->CurrentHealth(), 85.0f);
}

// The launch is bound to the enemy: one destroyed during the delay sends nothing, while a shot
// already on its way still lands after its shooter is gone.
TEST_F(EnemyRangedAttackerTest, AGoneShooterLaunchesNothingButItsShotStillLands) {
    EnemyRangedAttacker& first = Shooter(EnemyRangedAttacker::ProjectileStyle::Projectile);
    Fire(first);
    Frames(2);
    engine::Destroy(&first.sceneObject());
    Run(1.0f);
    EXPECT_EQ(Shot(), nullptr);
    EXPECT_EQ(CalledLines(), 1);

    EnemyRangedAttacker& second = Shooter(EnemyRangedAttacker::ProjectileStyle::Projectile);
    Fire(second);
    UntilLaunch();
    engine::Destroy(&second.sceneObject());
    Run(1.0f);
    EXPECT_EQ(Shot(), nullptr);
    EXPECT_FLOAT_EQ(base->CurrentHealth(), 85.0f);
    EXPECT_TRUE(Problems().empty());
}

}  // namespace
