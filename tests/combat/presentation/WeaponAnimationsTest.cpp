/*
 * Plays the firing animations of the crossbow, the catapult and the log roller frame by frame, and
 * reads the pose of their parts and whether the missile is visible. The typical test builds a
 * weapon, runs one frame, calls Animate with a delay, then reads the frame before an expected
 * change and the frame of the change itself. That pair of readings pins the moment, so the Run
 * calls depend on their order: each builds on the time already passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/Damageable.hpp"
#include "combat/presentation/LogRollerVFX.hpp"
#include "combat/presentation/WeaponAnimationCatapult.hpp"
#include "combat/presentation/WeaponAnimationCrossbow.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace {

using combat_test::CombatSceneFixture;
using targeting_test::Build;
using targeting_test::BusOf;

// Exact in binary, and fine enough to see the 0.5 s reappearances to the frame.
constexpr float kFrame = 0.0625f;

// The angle between two rotations, in degrees (within about 0.05 for float rotations).
float Apart(engine::Quaternion a, engine::Quaternion b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot is dropped. Both
    // inputs must be of unit length.
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot just above 1, where acos gives NaN; fmin stops that. For 90
    // degrees about z against identity the dot is 0.7071, its acos 45 degrees, doubled 90. One
    // float step below 1 already reads as about 0.04 degrees, which the 0.1 bounds in the tests
    // leave room for.
    return 2.0f * std::acos(std::fmin(dot, 1.0f)) * 57.2957795f;
}

class WeaponAnimationsTest : public CombatSceneFixture {
protected:
    void SetUp() override {
        LoadBattle();
        app->SetFrameStep(kFrame);
    }

    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& child = app->scenes().activeScene()->CreateObject(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }

    WeaponAnimationCatapult& Catapult() {
        engine::SceneObject& root = Build("Catapult", {}, [&](engine::SceneObject& object) {
            auto& animation = object.AddComponent<WeaponAnimationCatapult>();
            animation.lever = Child(object, "Lever").transform();
            animation.bomb = Child(object, "Bomb");
            animation.body = Child(object, "Body").transform();
        });
        return *root.GetComponent<WeaponAnimationCatapult>();
    }

    WeaponAnimationCrossbow& Crossbow() {
        engine::SceneObject& root = Build("Crossbow", {}, [&](engine::SceneObject& object) {
            auto& animation = object.AddComponent<WeaponAnimationCrossbow>();
            animation.bow = Child(object, "Bow").transform();
            // Away from both aims, so that every turn shows.
            animation.bow->SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
            animation.arrow = Child(object, "Arrow");
            animation.body = Child(object, "Body").transform();
        });
        return *root.GetComponent<WeaponAnimationCrossbow>();
    }

    // Frames of kFrame until `seconds` have passed since the animation was asked for.
    void Run(float seconds) { app->Advance(seconds); }
};

TEST_F(WeaponAnimationsTest, CrossbowTurnsAboutZToFaceItsTargetThenHidesTheArrow) {
    struct Row {
        const char* name;
        engine::Vector3 target;
        float angle;
    };
    // Both angles fit atan2(z, x) in degrees minus 90: +x gives 0 - 90 and +z gives 90 - 90. The
    // zero direction checked at the end fits too, since atan2(0, 0) is 0.
    const Row rows[] = {{"straight along +x", {5.0f, 0.0f, 0.0f}, -90.0f},
                        {"straight along +z", {0.0f, 0.0f, 5.0f}, 0.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh crossbow per row, so each turn begins at 45 degrees: 135 to go for -90 and 45
        // for 0.
        WeaponAnimationCrossbow& crossbow = Crossbow();
        Damageable& target = Spawn(std::string("target ") + row.name);
        target.transform().SetPosition(row.target);
        Run(kFrame);
        crossbow.Animate(&target, 0.25f);
        engine::Transform& bow = *crossbow.bow;
        engine::SceneObject& arrow = *crossbow.arrow;
        Run(0.125f);
        EXPECT_GT(Apart(bow.localRotation(), engine::Quaternion::Euler(0, 0, row.angle)), 5.0f)
            << "still turning half-way";
        EXPECT_TRUE(arrow.active());
        Run(0.125f);
        EXPECT_LT(Apart(bow.localRotation(), engine::Quaternion::Euler(0, 0, row.angle)), 0.1f);
        EXPECT_FALSE(arrow.active()) << "shot when the turn ends";
        // Seven of the eight frames in half a second: the arrow must still be hidden here and
        // return on the very next frame.
        Run(0.5f - kFrame);
        EXPECT_FALSE(arrow.active());
        Run(kFrame);
        EXPECT_TRUE(arrow.active()) << "back half a second later";
    }
    EXPECT_EQ(WeaponAnimationCrossbow::AimAngle(engine::Vector3::zero()), -90.0f);
}

TEST_F(WeaponAnimationsTest, CrossbowWithoutATargetStaysAsItIs) {
    WeaponAnimationCrossbow& crossbow = Crossbow();
    Run(kFrame);
    // With nothing to face, the bow keeps its 45 degrees, whereas the catapult below goes through
    // its whole throw with a null target.
    crossbow.Animate(nullptr, 0.25f);
    Run(1.0f);
    EXPECT_LT(Apart(crossbow.bow->localRotation(), engine::Quaternion::Euler(0, 0, 45)), 0.1f);
    EXPECT_TRUE(crossbow.arrow->active());
}

TEST_F(WeaponAnimationsTest, CatapultRaisesItsLeverOverTheDelayThenThrowsAndLowersIt) {
    WeaponAnimationCatapult& catapult = Catapult();
    Run(kFrame);
    engine::Transform& lever = *catapult.lever;
    engine::SceneObject& bomb = *catapult.bomb;
    const engine::Quaternion raised = engine::Quaternion::Euler(70, 0, 0);
    catapult.Animate(nullptr, 0.25f);
    Run(0.25f - kFrame);
    // Three of four frames are done. The bound only demands that the lever is not up yet, whatever
    // curve it follows; an even swing would still lack 17.5 of its 70 degrees.
    EXPECT_GT(Apart(lever.localRotation(), raised), 0.5f);
    EXPECT_TRUE(bomb.active());
    Run(kFrame);
    EXPECT_LT(Apart(lever.localRotation(), raised), 0.1f);
    EXPECT_FALSE(bomb.active()) << "thrown when the lever is up";
    Run(0.5f - kFrame);
    EXPECT_GT(Apart(lever.localRotation(), engine::Quaternion::Identity()), 0.1f);
    EXPECT_FALSE(bomb.active());
    Run(kFrame);
    EXPECT_LT(Apart(lever.localRotation(), engine::Quaternion::Identity()), 0.1f);
    EXPECT_TRUE(bomb.active());
    EXPECT_TRUE(Problems().empty());
}

TEST_F(WeaponAnimationsTest, OpeningTheInventoryMidThrowSendsTheLeverToRestInHalfASecond) {
    WeaponAnimationCatapult& catapult = Catapult();
    Run(kFrame);
    engine::Transform& lever = *catapult.lever;
    catapult.Animate(nullptr, 0.25f);
    // Half-way through the raise. Had it gone on, the lever would be up and the bomb gone two
    // frames after the signal.
    Run(0.125f);
    EXPECT_GT(Apart(lever.localRotation(), engine::Quaternion::Identity()), 10.0f);
    BusOf(*app->scenes().activeScene()).Fire(CombatSignals::OpenInventory{});
    Run(0.5f - kFrame);
    EXPECT_GT(Apart(lever.localRotation(), engine::Quaternion::Identity()), 0.1f);
    Run(kFrame);
    EXPECT_LT(Apart(lever.localRotation(), engine::Quaternion::Identity()), 0.1f);
    // The raise was called off: no throw, no second swing.
    Run(0.5f);
    EXPECT_LT(Apart(lever.localRotation(), engine::Quaternion::Identity()), 0.1f);
    EXPECT_TRUE(catapult.bomb->active());
}

TEST_F(WeaponAnimationsTest, CrossbowResetTurnsBackToItsStartingRotation) {
    WeaponAnimationCrossbow& crossbow = Crossbow();
    const engine::Quaternion start = engine::Quaternion::Euler(0, 0, 45);
    Damageable& target = Spawn("target");
    target.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Run(kFrame);
    crossbow.Animate(&target, 0.25f);
    // The turn to -90 takes 0.25 s, so the reset comes once it is complete, not in the middle of
    // it.
    Run(0.5f);
    crossbow.ResetAnimation();
    Run(0.5f);
    EXPECT_LT(Apart(crossbow.bow->localRotation(), start), 0.1f);
}

// A failed level destroys the weapons while their pieces are still out of sight.
TEST_F(WeaponAnimationsTest, AHiddenPieceOfADestroyedWeaponIsLeftAlone) {
    // Made beside the roller, not under it, so it survives the roller's destruction and its active
    // flag can still be read.
    engine::SceneObject& log = app->scenes().activeScene()->CreateObject("Log");
    engine::SceneObject& roller = Build("Roller", {}, [&](engine::SceneObject& object) {
        auto& animation = object.AddComponent<LogRollerVFX>();
        animation.logRoller = log;
        animation.logBase = object.transform();
    });
    Run(kFrame);
    roller.GetComponent<LogRollerVFX>()->Animate(nullptr, 0.0f);
    EXPECT_FALSE(log.active());
    engine::Destroy(&roller);
    // Twice the half second after which a living roller shows its log again.
    Run(1.0f);
    EXPECT_FALSE(log.active());
    EXPECT_TRUE(Problems().empty());
}

TEST_F(WeaponAnimationsTest, LogRollerHidesItsLogForHalfASecondOfRealTime) {
    engine::SceneObject& roller = Build("Roller", {}, [&](engine::SceneObject& object) {
        auto& animation = object.AddComponent<LogRollerVFX>();
        animation.logRoller = Child(object, "Log");
        animation.logBase = object.transform();
    });
    Run(kFrame);
    auto& animation = *roller.GetComponent<LogRollerVFX>();
    // Scaled time stands still from here while Run still advances real time, so a timer on scaled
    // time would never bring the log back.
    engine::Time::SetTimeScale(0.0f);
    animation.Animate(nullptr, 0.0f);
    Run(0.5f - kFrame);
    EXPECT_FALSE(animation.logRoller->active());
    Run(kFrame);
    EXPECT_TRUE(animation.logRoller->active()) << "even with the game paused";
    // The scale is set through a static call, so a 0 left behind could reach later tests in the
    // process. The checks above are EXPECTs, which carry on after a failure and let this line run.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
