#include <gtest/gtest.h>

#include "engine/tween/Tween.hpp"
#include "tests/engine/tween/TweenTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace tween_test {
namespace {

// An attacker with no cooldown arms a short delayed call every frame; once the pool is warm
// that must not reach the heap.
struct EveryFrameCaller : engine::Component {
    int fired = 0;
    void OnUpdate() override {
        engine::Tween::InvokeLater(*this, 0.01f, [](EveryFrameCaller& self) { ++self.fired; });
        engine::Tween::DelayedCall(0.02f, [this] { ++fired; });
    }
};

TEST_F(TweenTest, SteadyDelayedCallsAllocateNothing) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    auto& caller = NewObject("caller").AddComponent<EveryFrameCaller>();
    for (int i = 0; i < 30; ++i) app.Step(1.0f / 120.0f);
    const int before = caller.fired;

    test_support::AllocationCounter counter;
    for (int i = 0; i < 60; ++i) app.Step(1.0f / 120.0f);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(caller.fired - before, 120);
}

}  // namespace
}  // namespace tween_test
