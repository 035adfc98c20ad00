#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "tests/engine/anim/AnimTestSupport.hpp"

namespace anim_test {
namespace {

// Counting heap allocations needs the sanitizer's allocator hooks; the debug preset has them.
#if !defined(__SANITIZE_ADDRESS__)

TEST(EffectsAndAnimationAllocation, SteadyStateFramesAllocateNothing) {
    GTEST_SKIP() << "needs the address sanitizer's allocator hooks";
}

#else

}  // namespace
}  // namespace anim_test

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace anim_test {
namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void OnAllocate(const volatile void*, std::size_t) {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
}
void OnFree(const volatile void*) {}

TEST_F(AnimTest, SteadyStateEffectsAndAnimationFramesAllocateNothing) {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
    ASSERT_TRUE(installed);

    engine::SceneObject& unit = NewObject("unit");
    auto& smoke = unit.AddComponent<engine::ParticleSystem>();
    smoke.main.startLifetime = 0.7f;
    smoke.emission.rateOverTime = 25.0f;
    smoke.emission.rateOverDistance = 3.0f;
    auto& trail = unit.AddComponent<engine::TrailRenderer>();
    trail.time = 0.4f;
    trail.minVertexDistance = 0.05f;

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

    int frame = 0;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i, ++frame) {
            unit.transform().SetPosition({0.1f * static_cast<float>(frame % 50), 0.0f, 0.0f});
            // Walks and stops every 30 frames, so transitions keep running.
            animator.SetFloat("moveIntensity", (frame / 30) % 2 ? 1.0f : 0.0f);
            app.Step(1.0f / 60.0f);
        }
    };
    frames(240);

    g_allocations = 0;
    g_counting = true;
    frames(240);
    g_counting = false;

    EXPECT_EQ(g_allocations.load(), 0);
    // Everything kept running meanwhile.
    EXPECT_TRUE(smoke.isEmitting());
    EXPECT_GT(smoke.particleCount(), 0);
    EXPECT_GT(trail.positionCount(), 0);
    EXPECT_TRUE(player.IsPlaying(&walk));
    EXPECT_GT(player.GetState(&walk)->time(), 7.0f);
}

#endif

}  // namespace
}  // namespace anim_test
