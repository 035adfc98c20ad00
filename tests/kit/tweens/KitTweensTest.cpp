/*
 * Steps small movement and scaling helpers frame by frame and checks where they start, where they
 * end and when they report the end. The follower is moved by direct calls with a chosen time step,
 * while the animations and the looping components run on the frames of the loaded scene. End
 * callbacks are counted, not just noticed, so a second call would fail a test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "kit/tweens/FollowXZ.hpp"
#include "kit/tweens/ForceSiblingIndex.hpp"
#include "kit/tweens/ScaleLoop.hpp"
#include "kit/tweens/TweenAnimation.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace {

class KitTweensTest : public kit_test::KitFixture {};

TEST_F(KitTweensTest, FollowerRestsNearStepsClampedInReachAndJumpsWhenFar) {
    struct Case {
        // The distance s compared in the cases is squared. Resting and jumping both skip the
        // height offset: the first leaves y alone and the last takes the target's own y of 0.
        engine::Vector3 from;
        float speed;
        engine::Vector3 expected;
    };
    // Target at the origin; the follower keeps y = 3 while stepping.
    const Case cases[] = {
        {{0.2f, 0.0f, 0.0f}, 5.0f, {0.2f, 0.0f, 0.0f}},    // s = 0.04: at rest
        {{0.5f, 0.0f, 0.0f}, 100.0f, {0.3f, 3.0f, 0.0f}},  // the step clamps at 0.2
        {{0.0f, 0.0f, 0.5f}, 1.0f, {0.0f, 3.0f, 0.4f}},    // 1 * 0.1 s
        {{1.5f, 0.0f, 0.0f}, 5.0f, {0.0f, 0.0f, 0.0f}},    // s = 2.25: onto the target
    };
    LoadKit({});
    engine::SceneObject& target = scene().CreateObject("Target");
    for (const Case& c : cases) {
        engine::SceneObject& object = scene().CreateObject("Follower");
        object.transform().SetPosition(c.from);
        auto& follower = object.AddComponent<FollowXZ>();
        follower.Init(c.speed, &target.transform(), 0, 3.0f);
        // Made anew for each case, so the message found comes from this follower's update, which
        // logs even when it stays at rest.
        engine::CapturingLogSink log;
        follower.UpdatePosition(0.1f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "sqrDist "));
        const engine::Vector3 at = object.transform().position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f) << c.from.x << " " << c.from.z;
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-5f);
        follower.Stop();
        follower.UpdatePosition(0.1f);
        // After Stop an update must change nothing, so the positions are compared exactly.
        EXPECT_EQ(object.transform().position(), at);
    }
    for (int index = 0; index < 3; ++index) {
        auto& follower = scene().CreateObject("F").AddComponent<FollowXZ>();
        follower.Init(5.0f, &target.transform(), index, 0.0f);
        // The index adds 0.05 to the speed, so index 2 moves at 5.1 and followers of one target do
        // not run in step.
        EXPECT_FLOAT_EQ(follower.Speed(), 5.0f + 0.05f * static_cast<float>(index));
    }
}

TEST_F(KitTweensTest, ScaleAnimationGrowsFromNothingToOne) {
    LoadKit({});
    engine::SceneObject& model = scene().CreateObject("Model");
    model.transform().SetLocalScale({2, 2, 2});
    ScaleAnimation animation;
    int ended = 0;
    animation.DoAnimate(model, [&] { ++ended; });
    // The model drops to zero inside the call, before the first frame. It later ends at one and
    // not at its earlier scale of 2.
    EXPECT_EQ(model.transform().localScale(), engine::Vector3::zero());
    Steps(16);
    EXPECT_EQ(ended, 0);
    Steps(20);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(model.transform().localScale(), engine::Vector3::one());
}

TEST_F(KitTweensTest, JumpAndSettleEndsAtHalfItsDuration) {
    LoadKit({});
    engine::SceneObject& model = scene().CreateObject("Model");
    model.transform().SetPosition({1, 0, 2});
    TweenAnimationJumpAndSettle animation;
    int ended = 0;
    animation.DoAnimate(model, [&] { ++ended; });
    Steps(30);
    EXPECT_EQ(ended, 0);
    // The end has to fall within these four frames, which pins the running time from both sides.
    Steps(4);
    EXPECT_EQ(ended, 1);
    // The jump is only an excursion: the model comes back to where it stood.
    EXPECT_TRUE(engine::Vector3::Distance(model.transform().position(), {1, 0, 2}) < 1e-4f);
}

TEST_F(KitTweensTest, SiblingIndexFollowsTheReferenceAndScaleLoopPulses) {
    engine::SceneObject* moved = nullptr;
    engine::SceneObject* pulse = nullptr;
    LoadKit([&](engine::Scene& s) {
        engine::SceneObject& parent = s.CreateObject("Parent");
        engine::SceneObject& a = parent.CreateChild("A");
        parent.CreateChild("B");
        parent.CreateChild("C");
        moved = &parent.CreateChild("D");
        auto& force = moved->AddComponent<ForceSiblingIndex>();
        force.referenceSibling = &a.transform();
        force.offset = 1;
        pulse = &s.CreateObject("Pulse");
        auto& loop = pulse->AddComponent<Tolver::ScaleLoop>();
        loop.toScale = {2, 2, 2};
        loop.duration = 0.25f;
    });
    Steps(1);
    // D starts last, at index 3. The reference A is at 0, and 0 + 1 puts D right behind it.
    EXPECT_EQ(moved->transform().GetSiblingIndex(), 1);
    // Out to 2 in a quarter second, then back toward 1, and out again.
    float largest = 1.0f;
    // Tracked only once the peak has passed 1.95, so small scales on the way up don't count.
    // Starting at 2 makes the last check fail if the peak is never reached.
    float lowestAfter = 2.0f;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        const float x = pulse->transform().localScale().x;
        largest = std::max(largest, x);
        if (largest > 1.95f) lowestAfter = std::min(lowestAfter, x);
    }
    // The scale is read once a frame and can miss the exact peak, hence the tolerance.
    EXPECT_NEAR(largest, 2.0f, 0.05f);
    EXPECT_LT(lowestAfter, 1.3f);
}

}  // namespace
