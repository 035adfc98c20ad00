/*
 * Checks the tween that CustomObservable::Tween offers as a stream of floats. Watch subscribes and
 * appends each value, and a marker on completion, to one list, so a single comparison covers the
 * values, their order and the end. The tests then step the application, since after its first
 * value a tween moves on only with frames.
 */
#include "framework/utilities/CustomObservable.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "framework/animation/LerpCurves.hpp"

namespace {

using Veskar::Utils::CustomObservable;
using Veskar::Utils::LerpCurves;

// Has no behaviour; it is just an owner for a subscription to be tied to.
class Holder : public engine::Component {};

// Frames of 1/8 s; every value and the completion are recorded in order.
class CustomObservableTest : public ::testing::Test {
protected:
    // Marks completion in the same list as the values, so it must stay outside the range of every
    // tween here.
    static constexpr float kCompleted = -1000.0f;

    // An eighth of a second is exact in binary, which lets the tests compare floats with ==.
    CustomObservableTest() { app.SetFrameStep(0.125f); }
    // The time scale is static and outlives the application, so a changed one would reach later
    // tests.
    ~CustomObservableTest() override { engine::Time::SetTimeScale(1.0f); }

    // An empty lerp leaves the tween linear. The first value arrives inside this call, before the
    // caller has the subscription.
    engine::Subscription Watch(float from, float to, float seconds,
                               std::function<float(float)> lerp = {}) {
        return CustomObservable::Tween(from, to, seconds, std::move(lerp))
            .Subscribe([this](float v) { values.push_back(v); },
                       [this] { values.push_back(kCompleted); });
    }

    engine::Application app;
    std::vector<float> values;
};

// 0.5 s is four frames, so the linear tween rises by 10 / 4 = 2.5 in each.
TEST_F(CustomObservableTest, TheStartComesAtOnceThenOneValuePerFrameAndTheEndCompletes) {
    engine::Subscription s = Watch(10.0f, 20.0f, 0.5f);
    EXPECT_EQ(values, std::vector<float>{10.0f});
    app.StepFrames(3);
    EXPECT_EQ(values, (std::vector<float>{10.0f, 12.5f, 15.0f, 17.5f}));
    app.StepFrames(1);
    EXPECT_EQ(values, (std::vector<float>{10.0f, 12.5f, 15.0f, 17.5f, 20.0f, kCompleted}));
    EXPECT_TRUE(s.isDisposed());
    app.StepFrames(2);
    EXPECT_EQ(values.size(), 6u);
}

TEST_F(CustomObservableTest, TheCurveGivesTheValuesBetweenButNotTheEnds) {
    // The curve would give 5 at both ends; the first value is still `from`, the last `to`.
    engine::Subscription s = Watch(0.0f, 1.0f, 0.25f, [](float f) { return 5.0f + f; });
    app.StepFrames(2);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 5.5f, 1.0f, kCompleted}));

    values.clear();
    // Power 2 eases as 1 - (1 - f)^2: at a quarter of the time that is 1 - 0.5625 = 0.4375.
    engine::Subscription eased = Watch(0.0f, 1.0f, 0.5f, LerpCurves::EaseOut(0.0f, 1.0f, 2.0f));
    app.StepFrames(4);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f, kCompleted}));
}

// With zero duration the start value is skipped and the end arrives during Subscribe, without a
// frame; a negative duration gives the same two entries.
TEST_F(CustomObservableTest, NoTimeEmitsOnlyTheEndAndCompletes) {
    engine::Subscription s = Watch(3.0f, 4.0f, 0.0f);
    EXPECT_EQ(values, (std::vector<float>{4.0f, kCompleted}));
    engine::Subscription negative = Watch(3.0f, 5.0f, -1.0f);
    app.StepFrames(2);
    EXPECT_EQ(values, (std::vector<float>{4.0f, kCompleted, 5.0f, kCompleted}));
}

TEST_F(CustomObservableTest, DisposingCancelsWithoutCompletion) {
    engine::Subscription s = Watch(0.0f, 1.0f, 0.5f);
    app.StepFrames(1);
    s.Dispose();
    app.StepFrames(5);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f}));

    // Bound to a component: its end cancels the tween.
    values.clear();
    engine::SceneObject& owner = app.scenes().persistentScene().CreateObject("Owner");
    Watch(0.0f, 1.0f, 0.5f).AddTo(owner.AddComponent<Holder>());
    app.StepFrames(1);
    // Destroy does not stop the tween at once: the next frame still gives 0.5, and after that
    // nothing comes, not even the marker.
    engine::Destroy(&owner);
    app.StepFrames(5);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f, 0.5f}));
}

TEST_F(CustomObservableTest, GameTimeDrivesIt) {
    engine::Subscription s = Watch(0.0f, 1.0f, 0.25f);
    engine::Time::SetTimeScale(0.0f);
    app.StepFrames(2);
    // A frame at scale zero repeats the current value instead of staying silent, hence two more
    // zeros.
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.0f, 0.0f}));
    engine::Time::SetTimeScale(1.0f);
    app.StepFrames(2);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.5f, 1.0f, kCompleted}));
}

}  // namespace
