/*
 * Checks the poses, flags and callbacks of the body animators, and of the pulse and walk
 * animations, at chosen moments. SpawnBody builds a unit from a template, runs its start step and
 * leaves sprite pointing at the newest body; a test then starts a loop or a one-shot, steps the
 * application by fractions of its length and compares height, roll, yaw and scale with the rest
 * pose. Loops live in loopAnimation, while one-shots run to their end and hand over to the idle
 * loop. Several tests set the time scale to zero to tell real time from scaled time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/animation/CharacterAnimationController.hpp"
#include "battle/animation/CharacterWalkAnimation.hpp"
#include "battle/animation/IAttackVisual.hpp"
#include "battle/animation/PlaneAnimationController.hpp"
#include "battle/animation/PulsingAnimation.hpp"
#include "combat/EffectsFx.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/TweenRunner.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using engine::Vector3;

constexpr float kStep = 0.015625f;  // 1/64 s, exact in binary
constexpr float kTolerance = 1e-4f;
// The x and y scales differ from 1, so that an absolute scale can be told from a relative one: the
// landing's 1.2 stays 1.2, while the flinch's 0.85 becomes 1.7.
const Vector3 kRestPosition{0.5f, 1.0f, 0.0f};
const Vector3 kRestScale{2.0f, 2.0f, 1.0f};

// Swings when asked and keeps the callbacks for the test to call.
class ProbeVisual : public engine::Component, public IAttackVisual {
public:
    int plays = 0;
    std::function<void()> hit;
    std::function<void()> done;
    // A second swing replaces the callbacks of the first, so a test has to call them before it
    // attacks again.
    void PlayAttack(std::function<void()> onAttacked, std::function<void()> onComplete) override {
        ++plays;
        hit = std::move(onAttacked);
        done = std::move(onComplete);
    }
};

class InlineInstaller : public engine::Installer {
public:
    // Has to be set before a context installs: calling an empty std::function throws.
    std::function<void(engine::Context&)> install;
    void InstallBindings(engine::Context& context) override { install(context); }
};

// A battle scene whose unit parts find their EffectsFx beside them; each body sits on a child
// "Body" of a unit, at rest at (0.5, 1, 0) with scale (2, 2, 1), over a sprite.
class BodyAnimationTest : public ::testing::Test {
protected:
    BodyAnimationTest() {
        // Fixes the seed so that random draws repeat from run to run.
        engine::Random::Seed(11u);
        app->SetFrameStep(kStep);
        installer.install = [](engine::Context& c) { c.Bind<EffectsFx>().FromSibling(); };
        app->scenes().Register("Battle", [this](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [this](engine::SceneContext& context) {
                // The context keeps a pointer to the fixture's own installer, which therefore has
                // to outlive the scene.
                context.installers = {&installer};
            });
        });
        app->scenes().LoadSceneAsync("Battle");
        app->Step(kStep);
    }
    ~BodyAnimationTest() override {
        engine::Time::SetTimeScale(1.0f);
        // Ends the application by hand, ahead of the members. They are destroyed in reverse order,
        // so the installer and the templates, declared after app, would otherwise be gone before
        // the scene that uses them.
        app.reset();
    }

    // Relies on the build function running inside Spawn, since made is read right after it. The
    // function holds made by reference, so a stored template must not be spawned again once this
    // method has returned.
    template <class Body>
    Body& SpawnBody(bool withVisual = false) {
        Body* made = nullptr;
        // Held through pointers, so that a template keeps its address when the vector grows.
        templates.push_back(std::make_unique<engine::ObjectTemplate>(engine::ObjectTemplate{
            "Unit", [&made, withVisual, this](engine::SceneObject& root) {
                engine::SceneObject& art = root.CreateChild("Body");
                art.transform().SetLocalPosition(kRestPosition);
                art.transform().SetLocalScale(kRestScale);
                sprite = &art.AddComponent<engine::SpriteRenderer>();
                art.AddComponent<EffectsFx>();
                made = &art.AddComponent<Body>();
                if (withVisual) visual = &art.CreateChild("Swing").AddComponent<ProbeVisual>();
            }}));
        engine::Spawn(*templates.back(), Vector3::zero(), engine::Quaternion::Identity());
        app->Step(kStep);  // its start step
        return *made;
    }

    // Reads the newest body's sprite, so spawning another body changes what this reports.
    float Tint() const { return sprite->propertyBlock().GetFloat(EffectsFx::StrongTintFade); }

    engine::CapturingLogSink log;
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    InlineInstaller installer;
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
    engine::SpriteRenderer* sprite = nullptr;
    // Set only by SpawnBody(true), and null until then.
    ProbeVisual* visual = nullptr;
};

// Normalized so that a small turn below zero reads as -6 and not as 354, which lets the tests
// compare signed leans.
float Roll(const engine::Component& body) {
    return engine::NormalizeAngle(body.transform().localEulerAngles().z);
}
float Yaw(const engine::Component& body) {
    return engine::NormalizeAngle(body.transform().localEulerAngles().y);
}
// Measured from the rest height, so 0 means on the ground although the body rests at y = 1.
float Height(const engine::Component& body) {
    return body.transform().localPosition().y - kRestPosition.y;
}

void ExpectVector(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Position and scale must match exactly, while the roll, which is read back as an angle, gets the
// tolerance. Yaw is not looked at.
void ExpectAtRest(const engine::Component& body, const std::string& what) {
    EXPECT_EQ(body.transform().localPosition(), kRestPosition) << what;
    EXPECT_EQ(body.transform().localScale(), kRestScale) << what;
    EXPECT_NEAR(Roll(body), 0.0f, kTolerance) << what;
}

TEST_F(BodyAnimationTest, TheWalkLoopStepsTwiceLeaningAgainstTheFacingAndRestartsFromRest) {
    struct Row {
        bool facingRight;
        float firstLean;
    };
    for (const Row row : {Row{true, -6.0f}, Row{false, 6.0f}}) {
        auto& body = SpawnBody<CharacterAnimationController>();
        // The direction is the same in both rows, so the lean can only follow the facing flag.
        body.PlayMove(row.facingRight, Vector3(0.3f, 0.0f, 0.0f));
        EXPECT_TRUE(body.isWalking);
        EXPECT_EQ(body.facingRight, row.facingRight);
        const std::string facing = row.facingRight ? "right" : "left";
        // Quarter cycles of 0.0625 s: up leaning, down, up leaning the other way, down.
        const float heights[] = {0.1f, 0.0f, 0.1f, 0.0f, 0.1f};
        const float rolls[] = {row.firstLean, 0.0f, -row.firstLean, 0.0f, row.firstLean};
        // Four steps fill the 0.25 s cycle. The fifth lands a quarter into the next one and has to
        // repeat the first pose, which shows that neither height nor lean adds up from cycle to
        // cycle.
        for (int step = 0; step < 5; ++step) {
            app->Step(0.0625f);
            EXPECT_NEAR(Height(body), heights[step], kTolerance) << facing << " step " << step;
            EXPECT_NEAR(Roll(body), rolls[step], 1e-3f) << facing << " step " << step;
        }
        EXPECT_NEAR(body.loopAnimation.Duration(false), 0.25f, 1e-6f);
    }
}

TEST_F(BodyAnimationTest, AMoveStepWhileWalkingChangesNothingNotEvenTheFacing) {
    auto& body = SpawnBody<CharacterAnimationController>();
    body.PlayMove(true, Vector3::zero());
    app->Step(0.03125f);
    // Keeping the handle lets the test tell the same running loop from a new one that merely looks
    // alike.
    const engine::TweenSequence walk = body.loopAnimation;
    const Vector3 pose = body.transform().localPosition();

    body.PlayMove(false, Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(body.facingRight);
    EXPECT_EQ(body.loopAnimation, walk);
    EXPECT_EQ(body.transform().localPosition(), pose);
    // Both halves make 0.0625 s, the first top of the walk. A restart would be only halfway there,
    // and an accepted change of facing would lean to +6.
    app->Step(0.03125f);
    EXPECT_NEAR(Roll(body), -6.0f, 1e-3f);
}

TEST_F(BodyAnimationTest, TheIdleLoopBobsAndJumpsBackToRestAtEveryCycle) {
    auto& body = SpawnBody<CharacterAnimationController>();
    body.StartIdle();
    EXPECT_TRUE(body.isIdling);
    // Halfway through the 1 s cycle the body is at its highest, leaning to one side.
    app->Step(0.5f);
    EXPECT_NEAR(Height(body), 0.05f, kTolerance);
    EXPECT_NEAR(Roll(body), -2.0f, 1e-3f);
    app->Step(0.5f);
    // At the end of the cycle the height is back at rest but the roll is not, so the loop has to
    // jump.
    EXPECT_NEAR(Height(body), 0.0f, kTolerance);
    EXPECT_NEAR(Roll(body), 2.0f, 1e-3f);
    // The next cycle starts from the rest rotation, not from +2 degrees.
    app->Step(kStep);
    EXPECT_LT(Roll(body), 0.0f);
    EXPECT_GT(Roll(body), -0.1f);
    EXPECT_NEAR(body.loopAnimation.Duration(false), 1.0f, 1e-6f);
}

TEST_F(BodyAnimationTest, LoopsKeepPlayingAtTimeScaleZero) {
    auto& walker = SpawnBody<CharacterAnimationController>();
    auto& flyer = SpawnBody<CharacterAnimationController>();
    walker.PlayMove(true, Vector3::zero());
    flyer.PlayFastMove();
    EXPECT_TRUE(flyer.isFlying);
    EXPECT_FALSE(flyer.isWalking);
    // Set to zero only after both loops have started; the steps below still move them, so they run
    // on real time.
    engine::Time::SetTimeScale(0.0f);
    app->Step(0.0625f);
    EXPECT_NEAR(Height(walker), 0.1f, kTolerance);
    // Brings the total to 0.3 s, half of the fast move's 0.6 s cycle and its highest point.
    app->Step(0.3f - 0.0625f);
    EXPECT_NEAR(Height(flyer), 0.15f, kTolerance);
    EXPECT_NEAR(Roll(flyer), 4.0f, 1e-3f);
    app->Step(0.3f);
    EXPECT_NEAR(Height(flyer), 0.0f, kTolerance);
    EXPECT_NEAR(Roll(flyer), 0.0f, 1e-3f);
    EXPECT_NEAR(flyer.loopAnimation.Duration(false), 0.6f, 1e-6f);
}

TEST_F(BodyAnimationTest, APopOutGrowsFromFlatOvershootsAndSettlesIntoIdleBeforeItsCompletion) {
    auto& body = SpawnBody<CharacterAnimationController>();
    std::vector<std::string> seen;
    // Reads the flag at the moment of the call, so the recorded text shows whether idling began
    // before the completion ran.
    body.PlayPopOut([&] { seen.push_back(body.isIdling ? "done while idling" : "done"); });
    // The flat start is set by the call itself, before a frame has passed.
    EXPECT_EQ(body.transform().localScale(), Vector3(0.0f, 0.0f, 1.0f));
    app->Step(0.15f);
    ExpectVector(body.transform().localScale(), Vector3(1.2f, 1.2f, 1.2f), "overshoot");
    app->Step(0.14f);
    EXPECT_TRUE(seen.empty());
    // 0.15 + 0.14 + 0.011 = 0.301 s, just past the pop-out's 0.30 s; the step before stopped at
    // 0.29 s.
    app->Step(0.011f);
    EXPECT_EQ(seen, (std::vector<std::string>{"done while idling"}));
    EXPECT_EQ(body.transform().localScale(), kRestScale);
    EXPECT_TRUE(body.loopAnimation.IsPlaying());
    EXPECT_FALSE(body.currentSequence.IsActive());
}

TEST_F(BodyAnimationTest, EveryOneShotAndTheWinRunEndInTheIdleLoopAfterItsLength) {
    struct Row {
        const char* name;
        std::function<void(CharacterAnimationController&)> play;
        float length;
    };
    int completions = 0;
    const Row rows[] = {
        {"hit flinch", [](CharacterAnimationController& b) { b.GetDamage(); }, 0.30f},
        {"landing", [&](CharacterAnimationController& b) { b.PlayPlacing([&] { ++completions; }); },
         0.30f},
        {"pop-out", [&](CharacterAnimationController& b) { b.PlayPopOut([&] { ++completions; }); },
         0.30f},
        {"win run", [](CharacterAnimationController& b) { b.PlayWin(); }, 0.80f},
    };
    for (const Row& row : rows) {
        auto& body = SpawnBody<CharacterAnimationController>();
        // Starts each row from a walk, so the animation has to take over from a running loop and
        // still end in idle rather than in the walk.
        body.PlayMove(true, Vector3::zero());
        row.play(body);
        // Stops 0.01 s short of the length; the next step crosses it by 0.01 s.
        app->Step(row.length - 0.01f);
        EXPECT_FALSE(body.isIdling) << row.name;
        app->Step(0.02f);
        EXPECT_TRUE(body.isIdling) << row.name;
        EXPECT_TRUE(body.loopAnimation.IsPlaying()) << row.name;
    }
    // The landing and the pop-out complete once each; the other two rows take no callback.
    EXPECT_EQ(completions, 2);
}

TEST_F(BodyAnimationTest, TheHitFlinchFlashesSquashesShakesAndEndsAtRest) {
    auto& body = SpawnBody<CharacterAnimationController>();
    body.GetDamage();
    // The flinch lasts 0.30 s and is sampled every 0.05 s: full tint at 0.05, squash with a fading
    // tint at 0.10, no tint at 0.15, shaking at 0.20, rest scale at 0.25 and the rest pose just
    // after 0.30.
    app->Step(0.05f);
    EXPECT_EQ(Tint(), 1.0f);
    app->Step(0.05f);
    ExpectVector(body.transform().localScale(), Vector3(2.0f * 0.85f, 2.0f * 1.1f, 1.0f), "squash");
    EXPECT_GT(Tint(), 0.0f);
    EXPECT_LT(Tint(), 1.0f);
    app->Step(0.05f);
    EXPECT_EQ(Tint(), 0.0f);
    app->Step(0.05f);
    // Only being off the rest position is asked for, not any exact offset.
    EXPECT_NE(body.transform().localPosition(), kRestPosition) << "shaking";
    app->Step(0.05f);
    ExpectVector(body.transform().localScale(), kRestScale, "back");
    app->Step(0.051f);
    ExpectAtRest(body, "after the flinch");
    EXPECT_TRUE(body.isIdling);

    // Cut off at full tint, where ResetFx has to clear the flash at once, without another frame.
    body.GetDamage();
    app->Step(0.05f);
    body.ResetFx();
    EXPECT_EQ(Tint(), 0.0f);
}

TEST_F(BodyAnimationTest, MoveStepsDuringAFlinchAreIgnoredAndTheFirstOneAfterItWalksAgain) {
    auto& body = SpawnBody<CharacterAnimationController>();
    body.PlayMove(true, Vector3::zero());
    app->Step(0.03125f);
    body.GetDamage();
    const engine::TweenSequence flinch = body.currentSequence;
    // Four steps make 0.25 s of the 0.30 s flinch. The walking flag stays set all that time
    // although the walk itself has stopped, and a move step must not cut the flinch short.
    for (int i = 0; i < 4; ++i) {
        app->Step(0.0625f);
        body.PlayMove(true, Vector3::zero());
        EXPECT_TRUE(flinch.IsActive()) << i;
        EXPECT_TRUE(body.isWalking) << i;
    }
    // At 0.31 s the flinch is over and has cleared the walking flag, without which the next move
    // step would be ignored as well.
    app->Step(0.06f);
    EXPECT_FALSE(flinch.IsActive());
    EXPECT_FALSE(body.isWalking);
    EXPECT_TRUE(body.isIdling);
    body.PlayMove(true, Vector3::zero());
    EXPECT_TRUE(body.isWalking);
    app->Step(0.0625f);
    EXPECT_NEAR(Height(body), 0.1f, kTolerance);
}

TEST_F(BodyAnimationTest, TheLandingSquashesHopsAndTiltsByTheFacing) {
    for (const bool right : {true, false}) {
        auto& body = SpawnBody<CharacterAnimationController>();
        // Called for its facing, which the landing's tilt follows; no frame passes before the
        // landing replaces the walk.
        body.PlayMove(right, Vector3::zero());
        int landed = 0;
        body.PlayPlacing([&] { ++landed; });
        ExpectAtRest(body, "start");
        // The 0.3 s landing is sampled by thirds: the top of the hop, then the squash with its
        // tilt, then rest and the completion.
        app->Step(0.1f);
        EXPECT_NEAR(Height(body), 0.2f, kTolerance);
        app->Step(0.1f);
        // The squash is absolute, whatever the rest scale.
        ExpectVector(body.transform().localScale(), Vector3(1.2f, 0.6f, 1.0f), "squash");
        EXPECT_NEAR(Roll(body), right ? -10.0f : 10.0f, 1e-3f);
        app->Step(0.1f);
        EXPECT_EQ(landed, 1);
        ExpectAtRest(body, "landed");
        EXPECT_TRUE(body.isIdling);
    }
}

TEST_F(BodyAnimationTest, TheWinRunBouncesTwiceOnRealTime) {
    auto& body = SpawnBody<CharacterAnimationController>();
    body.StartIdle();
    body.PlayWin();
    EXPECT_FALSE(body.isIdling);
    // With scaled time stopped, only a run on real time can still reach the poses below.
    engine::Time::SetTimeScale(0.0f);
    // Each bounce takes 0.4 s, up in the first half and down in the second, and the second leans
    // the other way. Two bounces fill the 0.8 s of the win run.
    const float tops[] = {-5.0f, 5.0f};
    for (const float tilt : tops) {
        app->Step(0.2f);
        ExpectVector(body.transform().localScale(), Vector3(1.1f, 0.9f, 1.0f), "top");
        EXPECT_NEAR(Height(body), 0.12f, kTolerance);
        EXPECT_NEAR(Roll(body), tilt, 1e-3f);
        app->Step(0.2f);
        ExpectVector(body.transform().localScale(), kRestScale, "down");
        EXPECT_NEAR(Height(body), 0.0f, kTolerance);
    }
    EXPECT_TRUE(body.isIdling);
    body.PlayWin();
    // A stopped win run goes back to rest without starting the idle loop, unlike one that plays to
    // its end.
    body.StopWin();
    app->Step(0.2f);
    ExpectAtRest(body, "stopped");
    EXPECT_FALSE(body.loopAnimation.IsActive());
}

TEST_F(BodyAnimationTest, AFreezeEndsAfterItsRealSecondsEvenOverLaterOperations) {
    auto& body = SpawnBody<CharacterAnimationController>();
    body.PlayMove(true, Vector3::zero());
    app->Step(0.03125f);
    engine::Time::SetTimeScale(0.0f);
    // With the time scale at zero, the two seconds can only pass in real time.
    body.FreezeFor(2.0f);
    ExpectAtRest(body, "frozen");
    app->Step(1.0f);
    ExpectAtRest(body, "still frozen");
    // The freeze ends the loop but keeps the walking flag, so the flag alone does not tell that a
    // walk is playing.
    EXPECT_TRUE(body.isWalking);
    EXPECT_FALSE(body.loopAnimation.IsActive());

    // A new move does not cancel or extend the freeze. At 1.99 s the body still counts as walking;
    // at 2.01 s the old freeze ends and puts it into idle.
    body.StopMove();
    body.PlayMove(false, Vector3::zero());
    app->Step(0.99f);
    EXPECT_TRUE(body.isWalking);
    app->Step(0.02f);
    EXPECT_FALSE(body.isWalking);
    EXPECT_TRUE(body.isIdling);
    EXPECT_TRUE(body.loopAnimation.IsPlaying());
}

TEST_F(BodyAnimationTest, AFreezeEndingAfterTheAnimatorIsGoneDoesNothing) {
    auto& body = SpawnBody<CharacterAnimationController>();
    body.FreezeFor(0.5f);
    // Destroys the whole unit while the freeze still has its 0.5 s to run, so body must not be
    // used from here on.
    engine::Destroy(&body.transform().parent()->sceneObject());
    app->Step(kStep);
    app->Step(1.0f);
    // The late end of the freeze must not leave a warning in the log.
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty());
}

TEST_F(BodyAnimationTest, AnAttackPlaysTheVisualAndEveryReturnIdlesAgain) {
    auto& body = SpawnBody<CharacterAnimationController>(true);
    body.PlayMove(true, Vector3::zero());
    std::vector<std::string> calls;
    body.PlayAttack([&] { calls.push_back("hit"); },
                    [&] { calls.push_back(body.isIdling ? "done idling" : "done"); });
    EXPECT_EQ(visual->plays, 1);
    // The attack puts the body back at rest before the visual swings, so the walk's pose does not
    // mix into the swing.
    ExpectAtRest(body, "swinging");
    visual->hit();
    // Idling starts before the caller's completion runs, so a caller that starts another animation
    // there is not overridden.
    visual->done();
    EXPECT_EQ(calls, (std::vector<std::string>{"hit", "done idling"}));

    body.PlayMove(true, Vector3::zero());
    // Raised without an attack in progress: the signal alone is enough to end a walk and go back
    // to idle.
    visual->onReturnLooping.Raise();
    EXPECT_FALSE(body.isWalking);
    EXPECT_TRUE(body.isIdling);
}

TEST_F(BodyAnimationTest, WithoutAnAttackVisualAnAttackDoesNothing) {
    auto& body = SpawnBody<CharacterAnimationController>();
    body.PlayMove(true, Vector3::zero());
    const engine::TweenSequence walk = body.loopAnimation;
    bool called = false;
    // Neither callback runs when there is no visual, so a caller must not wait for the completion
    // in that case.
    body.PlayAttack([&] { called = true; }, [&] { called = true; });
    EXPECT_EQ(body.loopAnimation, walk);
    EXPECT_TRUE(walk.IsActive());
    app->Step(1.0f);
    EXPECT_FALSE(called);
}

TEST_F(BodyAnimationTest, TheFlyingAnimatorBanksAtMostItsTiltAndBreathesWhileMoving) {
    struct Row {
        float dirX;
        float yaw;
    };
    // The yaw fits -6 degrees per unit of x, held within 6 either way: -0.5 gives 3, while -3
    // would give 18 and stops at 6.
    for (const Row row : {Row{5.0f, -6.0f}, Row{-0.5f, 3.0f}, Row{-3.0f, 6.0f}}) {
        auto& body = SpawnBody<PlaneAnimationController>();
        body.PlayMove(true, Vector3(row.dirX, 0.0f, 0.0f));
        EXPECT_TRUE(body.isMoving);
        app->Step(0.2f);
        EXPECT_NEAR(Yaw(body), row.yaw, 1e-3f) << row.dirX;
        // At 0.3 s the breath is at its widest and at 0.6 s at its narrowest, both relative to the
        // rest scale.
        app->Step(0.1f);
        ExpectVector(body.transform().localScale(), kRestScale * 1.05f, "breath in");
        const engine::TweenSequence breath = body.loopAnimation;
        // Asks for the opposite direction during the move; the same loop must run on and the bank
        // must not turn.
        body.PlayMove(false, Vector3(-row.dirX, 0.0f, 0.0f));
        EXPECT_EQ(body.loopAnimation, breath);
        app->Step(0.3f);
        ExpectVector(body.transform().localScale(), kRestScale * 0.95f, "breath out");
        EXPECT_NEAR(Yaw(body), row.yaw, 1e-3f) << "the bank stays";

        body.StopMove();
        EXPECT_FALSE(body.isMoving);
        app->Step(0.2f);
        EXPECT_NEAR(Yaw(body), 0.0f, 1e-3f);
        EXPECT_EQ(body.transform().localScale(), kRestScale);
    }
}

TEST_F(BodyAnimationTest, TheFlyingAnimatorLandsWithoutAHop) {
    for (const bool outwards : {true, false}) {
        auto& body = SpawnBody<PlaneAnimationController>();
        body.PlayMove(outwards, Vector3::zero());
        // The fast move takes no facing, so the landing's tilt still has to follow the one given
        // to PlayMove.
        body.PlayFastMove();
        EXPECT_FALSE(body.isMoving);
        EXPECT_TRUE(body.isMovingFast);
        app->Step(0.1f);
        body.StopFastMove();
        EXPECT_FALSE(body.isMovingFast);
        int landed = 0;
        body.PlayPlacing([&] { ++landed; });
        // Sampled at 0.1 s and 0.2 s; the walking character's landing is 0.2 up at the first of
        // these.
        for (int i = 0; i < 2; ++i) {
            app->Step(0.1f);
            EXPECT_EQ(Height(body), 0.0f);
        }
        EXPECT_NEAR(Roll(body), outwards ? -10.0f : 10.0f, 1e-3f);
        ExpectVector(body.transform().localScale(), Vector3(1.2f, 0.6f, 1.0f), "squash");
        app->Step(0.1f);
        EXPECT_EQ(landed, 1);
        EXPECT_TRUE(body.isIdling);
        ExpectAtRest(body, "landed");
    }
}

TEST_F(BodyAnimationTest, APulseStretchesAfterItsDelayAndStopsBackAtUnitScale) {
    engine::SceneObject& object = app->scenes().activeScene()->CreateObject("Coin");
    auto& pulse = object.AddComponent<PulsingAnimation>();
    app->Step(0.05f);  // start step: the pulse is made and waits out its delay
    EXPECT_EQ(object.transform().localScale(), Vector3::one());
    app->Step(0.25f);
    ExpectVector(object.transform().localScale(), Vector3(1.1f, 0.85f, 1.0f), "stretched");
    app->Step(0.25f);
    ExpectVector(object.transform().localScale(), Vector3::one(), "back");
    engine::Time::SetTimeScale(0.0f);
    // Unlike the body loops, the pulse runs on scaled time and stands still at zero.
    app->Step(0.1f);
    ExpectVector(object.transform().localScale(), Vector3::one(), "paused with the game");
    engine::Time::SetTimeScale(1.0f);
    // Moves into the next stretch, so that StopPulse has a changed scale to put back.
    app->Step(0.1f);
    pulse.StopPulse();
    EXPECT_EQ(object.transform().localScale(), Vector3::one());
    EXPECT_FALSE(pulse.pulseTween.IsActive());

    object.transform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    // With no pulse running, a stop must leave a scale set by others alone instead of forcing it
    // to one.
    pulse.StopPulse();
    EXPECT_EQ(object.transform().localScale(), Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(BodyAnimationTest, AWalkingCharacterRocksItsBodyAndSwingsItsHands) {
    engine::SceneObject& root = app->scenes().activeScene()->CreateObject("Walker");
    engine::SceneObject& torso = root.CreateChild("Body");
    engine::SceneObject& left = root.CreateChild("Left");
    engine::SceneObject& right = root.CreateChild("Right");
    torso.transform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    right.transform().SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    // Inactive while the parts are assigned, so the component does not start without them.
    root.SetActive(false);
    auto& walk = root.AddComponent<CharacterWalkAnimation>();
    walk.body = torso.transform();
    walk.leftHand = left.transform();
    walk.rightHand = right.transform();
    root.SetActive(true);
    app->Step(kStep);  // start step, and the loops' first frame
    EXPECT_NEAR(engine::NormalizeAngle(torso.transform().localEulerAngles().x), -10.0f, 1e-2f);
    EXPECT_NEAR(engine::NormalizeAngle(torso.transform().localEulerAngles().z), -10.0f, 1e-2f);
    // Completes half a second, the turning point of the loops. The torso's bounce is relative to
    // its scale: 2 * 1.2 = 2.4 and 2 * 0.8 = 1.6.
    app->Step(0.5f - kStep);
    EXPECT_NEAR(engine::NormalizeAngle(torso.transform().localEulerAngles().x), 10.0f, 1e-2f);
    EXPECT_NEAR(engine::NormalizeAngle(torso.transform().localEulerAngles().z), 10.0f, 1e-2f);
    ExpectVector(torso.transform().localPosition(), Vector3(0.0f, -0.2f, 0.0f), "body down");
    ExpectVector(torso.transform().localScale(), Vector3(2.4f, 1.6f, 2.0f), "bounce");
    ExpectVector(left.transform().localPosition(), Vector3(0.0f, -0.2f, 0.0f), "left hand");
    ExpectVector(right.transform().localPosition(), Vector3(1.0f, -0.2f, 0.0f), "right hand");
    // The moves add to other movement of the same parts.
    right.transform().SetLocalPosition(right.transform().localPosition() +
                                       Vector3(0.0f, 3.0f, 0.0f));
    // The hand was moved from -0.2 to 2.8, and the way back adds 0.2, giving 3.0. A move to a
    // fixed height would have lost the 3 added here.
    app->Step(0.5f);
    ExpectVector(right.transform().localPosition(), Vector3(1.0f, 3.0f, 0.0f), "back up");
    ExpectVector(torso.transform().localScale(), Vector3(2.0f, 2.0f, 2.0f), "unbounced");
}

TEST_F(BodyAnimationTest, HundredsOfLoopingBodiesAllocateNothingPerFrame) {
    // Skipped where allocations cannot be counted, since a count of zero would then prove nothing.
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    std::vector<BodyAnimatorBase*> bodies;
    // Each group of four holds a walking character, a moving flyer, an idle character and a
    // fast-moving flyer, in that order.
    for (int i = 0; i < 200; ++i) {
        if (i % 2 == 0) {
            auto& body = SpawnBody<CharacterAnimationController>();
            if (i % 4 == 0)
                body.PlayMove(true, Vector3::zero());
            else
                body.StartIdle();
            bodies.push_back(&body);
        } else {
            auto& body = SpawnBody<PlaneAnimationController>();
            if (i % 4 == 1)
                body.PlayMove(true, Vector3(0.5f, 0.0f, 0.0f));
            else
                body.PlayFastMove();
            bodies.push_back(&body);
        }
    }
    // Two seconds let every loop pass its first cycles, so that allocations made on starting up
    // are not counted.
    for (int i = 0; i < 240; ++i) app->Step(1.0f / 120.0f);

    test_support::AllocationCounter counter;
    for (int i = 0; i < 240; ++i) {
        // The mover asks for the move on every step; a running move ignores it.
        for (std::size_t b = 0; b < bodies.size(); b += 4) {
            // Only the first two of each group are asked to move; the idle and the fast-moving
            // bodies are left in their own loops.
            bodies[b]->PlayMove(true, Vector3::zero());
            bodies[b + 1]->PlayMove(true, Vector3::zero());
        }
        app->Step(1.0f / 120.0f);
    }
    // Covers the repeated move calls as well as the steps: not a single allocation is allowed in
    // 240 frames.
    EXPECT_EQ(counter.Stop(), 0);
}

}  // namespace
