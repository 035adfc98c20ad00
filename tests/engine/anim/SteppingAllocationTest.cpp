/*
 * Runs particles, a trail, a clip player and an animator together on one moving object and checks
 * that, once warmed up, their frames make no heap allocations. The same frame loop runs twice:
 * first to let buffers grow to their working size, then again under an allocation counter.
 * Afterwards it checks that the effects and the player were still working, since idle components
 * would pass trivially.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "tests/engine/anim/AnimTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace anim_test {
namespace {

TEST_F(AnimTest, SteadyStateEffectsAndAnimationFramesAllocateNothing) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";

    engine::SceneObject& unit = NewObject("unit");
    auto& smoke = unit.AddComponent<engine::ParticleSystem>();
    smoke.main.startLifetime = 0.7f;
    smoke.emission.rateOverTime = 25.0f;
    smoke.emission.rateOverDistance = 3.0f;
    auto& trail = unit.AddComponent<engine::TrailRenderer>();
    trail.time = 0.4f;
    trail.minVertexDistance = 0.05f;

    // The player is given the clips' addresses and later asked about them by the same addresses,
    // so these objects must stay in place for the whole test.
    const engine::AnimationClip idle{"idle", 1.0f, true};
    const engine::AnimationClip walk{"walk", 0.6f, true};
    auto& player = unit.AddComponent<engine::AnimationStatePlayer>();
    player.Play(&idle);
    player.Layer(1)->Play(&walk, 0.2f);
    player.Play(&walk, 0.3f);

    engine::AnimatorController controller;
    controller.parameters = {{"moveIntensity", engine::AnimatorParamKind::Float}};
    engine::AnimatorLayerDef base;
    base.states = {{"idle", 1.0f, true}, {"walk", 0.8f, true}};
    base.transitions = {
        {"idle", "walk", {{"moveIntensity", engine::AnimatorTest::Above, 0.5f}}, false, 1.0f, 0.2f},
        {"walk",
         "idle",
         {{"moveIntensity", engine::AnimatorTest::Below, 0.5f}},
         false,
         1.0f,
         0.2f}};
    controller.layers = {base};
    auto& animator = unit.AddComponent<engine::Animator>();
    animator.SetController(&controller);

    // Lives outside the lambda and is captured by reference, so the second run continues the
    // motion and the walk cycle where the first stopped.
    int frame = 0;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i, ++frame) {
            // Moves 0.1 a frame, more than the trail's 0.05 minimum, and jumps back to 0 after
            // every 50 frames.
            unit.transform().SetPosition({0.1f * static_cast<float>(frame % 50), 0.0f, 0.0f});
            // Walks and stops every 30 frames, so transitions keep running.
            animator.SetFloat("moveIntensity", (frame / 30) % 2 ? 1.0f : 0.0f);
            app.Step(1.0f / 60.0f);
        }
    };
    // 240 frames at 60 per second are 4 s: well past the 0.7 s particle lifetime and the 0.4 s
    // trail, and four full cycles of walking and stopping.
    frames(240);

    test_support::AllocationCounter counter;
    frames(240);
    // Stops counting before the checks below, so that whatever they allocate is not included.
    const long allocations = counter.Stop();

    EXPECT_EQ(allocations, 0);
    // Everything kept running meanwhile.
    EXPECT_TRUE(smoke.isEmitting());
    EXPECT_GT(smoke.particleCount(), 0);
    EXPECT_GT(trail.positionCount(), 0);
    EXPECT_TRUE(player.IsPlaying(&walk));
    // Both runs total 480 frames, or 8 s, so the state's time must have kept counting through the
    // loops of its 0.6 s clip.
    EXPECT_GT(player.GetState(&walk)->time(), 7.0f);
}

}  // namespace
}  // namespace anim_test
