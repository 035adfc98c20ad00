/*
 * Drives an animator frame by frame against a small two-layer controller and checks which state
 * plays, how far it has run and what is logged when a request is refused. The fixture builds the
 * controller, and each test then binds one or more animators to it through NewAnimator. Time moves
 * only when a test steps the application, so expected playback times are the sum of the steps
 * times the speeds involved. Requests made inside a frame and between frames count time
 * differently, which is why some tests go through DuringNextFrame.
 */
#include <string>

#include "engine/anim/Animator.hpp"
#include "tests/engine/anim/AnimTestSupport.hpp"

namespace anim_test {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorParamKind;
using engine::AnimatorTest;
using engine::LogLevel;
using engine::Time;

// Holds the controller as a member because animators are bound by its address. A test that needs a
// different controller edits it before calling NewAnimator, since binding is when the transitions
// are checked.
class AnimatorFixture : public AnimTest {
protected:
    AnimatorFixture() {
        controller.name = "hero";
        // Three of the defaults differ between kinds, and the Int and Bool ones are not zero or
        // false, so a getter that merely returned an empty value would fail.
        controller.parameters = {{"moveIntensity", AnimatorParamKind::Float},
                                 {"combo", AnimatorParamKind::Int, 0.0f, 2},
                                 {"grounded", AnimatorParamKind::Bool, 0.0f, 0, true},
                                 {"attack", AnimatorParamKind::Trigger}};
        engine::AnimatorLayerDef base;
        // No default state is named here, so the layer is expected to enter the first one listed,
        // "idle".
        base.name = "Base";
        base.states = {{"idle", 1.0f, true},
                       {"walk", 0.8f, true},
                       {"attack", 0.5f, false},
                       {"jump", 0.4f, false, 2.0f}};
        // Each entry reads: source, destination, conditions, whether an exit time applies, the
        // exit time in lengths of the source state, and the fade in seconds. An empty source
        // matches whichever state is current.
        base.transitions = {
            {"idle", "walk", {{"moveIntensity", AnimatorTest::Above, 0.1f}}, false, 1.0f, 0.2f},
            {"walk", "idle", {{"moveIntensity", AnimatorTest::Below, 0.1f}}, false, 1.0f, 0.2f},
            {"", "attack", {{"attack", AnimatorTest::IsTrue}}, false, 1.0f, 0.0f},
            {"attack", "idle", {}, true, 1.0f, 0.1f},
        };
        engine::AnimatorLayerDef upper;
        upper.name = "Upper";
        upper.states = {{"rest", 1.0f, true}, {"wave", 1.0f, true}};
        // Names the second state on purpose: entering "wave" shows that the setting was read, as
        // the fallback would give "rest".
        upper.defaultState = "wave";
        upper.defaultWeight = 0.5f;
        controller.layers = {base, upper};
    }

    Animator& NewAnimator() {
        Animator& animator = NewObject().AddComponent<Animator>();
        animator.SetController(&controller);
        return animator;
    }

    static std::string Current(const Animator& animator, int layer = 0) {
        const engine::AnimatorPlayback p = animator.GetCurrentPlayback(layer);
        // A playback tests false when there is no state, so the state pointer is read only after
        // that check and an empty name stands for none.
        return p ? p.state->name : "";
    }

    AnimatorController controller;
};

TEST_F(AnimatorFixture, ParametersStartAtTheirDefaultsAndRefuseUnknownNamesAndKinds) {
    Animator& animator = NewAnimator();
    EXPECT_EQ(animator.GetInteger("combo"), 2);
    EXPECT_TRUE(animator.GetBool("grounded"));
    EXPECT_EQ(animator.GetFloat("moveIntensity"), 0.0f);

    animator.SetFloat("moveIntensity", 0.75f);
    animator.SetInteger("combo", 3);
    animator.SetBool("grounded", false);
    EXPECT_EQ(animator.GetFloat("moveIntensity"), 0.75f);
    EXPECT_EQ(animator.GetInteger("combo"), 3);
    EXPECT_FALSE(animator.GetBool("grounded"));

    // A trigger can be read through GetBool, but further down SetBool on it is refused, so only
    // SetTrigger and ResetTrigger change it.
    EXPECT_FALSE(animator.GetBool("attack"));
    animator.SetTrigger("attack");
    EXPECT_TRUE(animator.GetBool("attack"));
    animator.ResetTrigger("attack");
    EXPECT_FALSE(animator.GetBool("attack"));

    EXPECT_FALSE(animator.HasParameter("moveSpeed"));
    animator.SetFloat("moveSpeed", 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no parameter 'moveSpeed'"));
    // A set of the wrong kind warns and leaves the value alone, so "combo" is still the 3 stored
    // above.
    animator.SetFloat("combo", 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter 'combo' is int, not float"));
    EXPECT_EQ(animator.GetInteger("combo"), 3);
    animator.SetBool("attack", true);
    EXPECT_FALSE(animator.GetBool("attack"));

    Animator& bare = NewObject("bare").AddComponent<Animator>();
    // Clears the warnings provoked above so that the count of 2 covers just the calls on the bare
    // animator: one from GetFloat and one from Play.
    log.Clear();
    EXPECT_EQ(bare.GetFloat("moveIntensity"), 0.0f);
    bare.Play("idle");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no controller"));
    EXPECT_EQ(bare.layerCount(), 0);

    // Rebinding brings the defaults back.
    animator.Rebind();
    EXPECT_EQ(animator.GetInteger("combo"), 2);
}

TEST_F(AnimatorFixture, LayersEnterTheirDefaultStatesAndPlayJumpsAtOnce) {
    Animator& animator = NewAnimator();
    EXPECT_EQ(Current(animator), "idle");
    EXPECT_EQ(Current(animator, 1), "wave");
    EXPECT_EQ(animator.GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.5f);
    app.Step(0.1f);
    EXPECT_FLOAT_EQ(animator.GetCurrentPlayback().time, 0.1f);

    // Play runs inside the frame here, so that frame's time does not count towards the new state
    // and it is still at 0 afterwards.
    DuringNextFrame([&] { animator.Play("jump"); });
    EXPECT_EQ(Current(animator), "jump");
    EXPECT_EQ(animator.GetCurrentPlayback().time, 0.0f);  // entered during this frame
    // 0.1 s at the state's speed of 2 gives 0.2 s, which is half of its 0.4 s length.
    app.Step(0.1f);
    EXPECT_FLOAT_EQ(animator.GetCurrentPlayback().time, 0.2f);  // the state's speed is 2
    EXPECT_FLOAT_EQ(animator.GetCurrentPlayback().normalizedTime, 0.5f);

    // The third argument is a fraction of the state's length, not seconds: 0.5 of 0.8 s starts at
    // 0.4 s. Called between frames, Play shows its result without a step.
    animator.Play("walk", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentPlayback().time, 0.4f);
    EXPECT_TRUE(animator.GetCurrentPlayback().IsName("walk"));

    animator.Play("fly");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state 'fly' in layer 0"));
    // Layers count from 0, so with two of them index 2 is the first one out of range. Both refused
    // calls leave "walk" playing.
    animator.Play("idle", 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no layer 2"));
    EXPECT_EQ(Current(animator), "walk");

    // Weights are clamped to at most 1, so 2 is stored as 1.
    animator.SetLayerWeight(1, 2.0f);
    EXPECT_EQ(animator.GetLayerWeight(1), 1.0f);
}

TEST_F(AnimatorFixture, CrossFadeHandsOverAfterItsDuration) {
    Animator& animator = NewAnimator();
    app.StepFrames(2);
    // Starting the fade inside a frame makes its progress exactly 0 at the end of that frame, so
    // the three steps that follow cover the whole 0.3 s.
    DuringNextFrame([&] { animator.CrossFade("jump", 0.3f); });  // frame 3
    EXPECT_TRUE(animator.IsInTransition());
    // While a fade runs, the source stays the current playback and the destination is the next
    // one; they swap roles only when the fade completes.
    EXPECT_EQ(Current(animator), "idle");
    EXPECT_TRUE(animator.GetNextPlayback().IsName("jump"));
    EXPECT_EQ(animator.transitionProgress(), 0.0f);

    app.Step(0.1f);
    EXPECT_NEAR(animator.transitionProgress(), 1.0f / 3.0f, 1e-5f);
    app.Step(0.1f);
    EXPECT_NEAR(animator.transitionProgress(), 2.0f / 3.0f, 1e-5f);
    EXPECT_EQ(Current(animator), "idle");
    app.Step(0.1f);  // frame 6: 0.3 s after the frame it began in
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(Current(animator), "jump");
    // The destination ran during the fade, at its own speed of 2.
    EXPECT_FLOAT_EQ(animator.GetCurrentPlayback().time, 0.6f);
    EXPECT_FALSE(animator.GetNextPlayback());

    // Fading to the current state changes nothing.
    animator.CrossFade("jump", 0.3f);
    EXPECT_FALSE(animator.IsInTransition());

    // A new cross-fade during one first lands the running one.
    animator.CrossFade("walk", 0.2f);
    // Half of the 0.2 s fade has passed, so "walk" has run 0.1 s. It keeps that time when the next
    // cross-fade makes it the current state early.
    app.Step(0.1f);
    animator.CrossFade("attack", 0.2f);
    EXPECT_EQ(Current(animator), "walk");
    EXPECT_FLOAT_EQ(animator.GetCurrentPlayback().time, 0.1f);
    EXPECT_TRUE(animator.GetNextPlayback().IsName("attack"));

    // Play ends a cross-fade at once.
    animator.Play("idle");
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(Current(animator), "idle");
}

TEST_F(AnimatorFixture, TransitionsFollowParametersTriggersAndExitTimes) {
    Animator& animator = NewAnimator();
    animator.SetFloat("moveIntensity", 0.5f);
    // 0.5 is above the 0.1 threshold, so this frame starts the fade, and the two steps after it
    // use up its 0.2 s.
    app.Step(0.1f);  // idle -> walk begins
    EXPECT_TRUE(animator.GetNextPlayback().IsName("walk"));
    app.Step(0.1f);
    app.Step(0.1f);
    EXPECT_EQ(Current(animator), "walk");
    EXPECT_FALSE(animator.IsInTransition());

    animator.SetTrigger("attack");
    // The fade length is 0, so the state changes within this one frame, with no next playback in
    // between. Taking the transition also resets the trigger, which keeps it from firing again.
    app.Step(0.1f);  // from any state, without a fade
    EXPECT_EQ(Current(animator), "attack");
    EXPECT_EQ(animator.GetCurrentPlayback().time, 0.0f);
    EXPECT_FALSE(animator.GetBool("attack"));  // used up

    // This would meet the condition of "walk" to "idle", but that transition belongs to "walk" and
    // must not act while "attack" is current.
    animator.SetFloat("moveIntensity", 0.0f);
    // Four steps bring the 0.5 s state to 0.4 s, which is 0.8 of its length and short of the exit
    // time of 1. The fifth reaches 0.5 s and starts the 0.1 s fade that the sixth completes.
    for (int i = 0; i < 4; ++i) app.Step(0.1f);
    EXPECT_EQ(Current(animator), "attack");
    EXPECT_FALSE(animator.IsInTransition());
    app.Step(0.1f);  // its end: the exit time is reached
    EXPECT_TRUE(animator.GetNextPlayback().IsName("idle"));
    app.Step(0.1f);
    EXPECT_EQ(Current(animator), "idle");
    app.StepFrames(30);
    EXPECT_EQ(Current(animator), "idle");
}

TEST_F(AnimatorFixture, BadTransitionsAreLeftOutWhenTheControllerIsSet) {
    // One fault each: an unknown destination, no condition and no exit time, and an unknown
    // parameter. They are added before NewAnimator because SetController is what reports and drops
    // them.
    controller.layers[0].transitions.push_back({"idle", "swim", {}, true, 1.0f, 0.0f});
    controller.layers[0].transitions.push_back({"idle", "jump", {}, false, 1.0f, 0.0f});
    controller.layers[0].transitions.push_back(
        {"idle", "jump", {{"height", AnimatorTest::Above, 1.0f}}, false, 1.0f, 0.0f});
    Animator& animator = NewAnimator();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'idle' -> 'swim' of layer 'Base' names an"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has neither a condition nor an exit time"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "tests an unknown parameter 'height'"));
    // Long enough for a wrongly kept transition to show: the second one, having nothing to wait
    // for, would leave "idle" at once.
    app.StepFrames(120);
    EXPECT_EQ(Current(animator), "idle");
}

TEST_F(AnimatorFixture, ClockFollowsSpeedTimeScaleAndEnabled) {
    Animator& fast = NewAnimator();
    fast.speed = 2.0f;
    Animator& unscaled = NewAnimator();
    unscaled.unscaledTime = true;
    Animator& off = NewAnimator();
    off.SetEnabled(false);

    app.Step(0.1f);
    EXPECT_FLOAT_EQ(fast.GetCurrentPlayback().time, 0.2f);
    // A disabled animator still has a playback for its default state, but its clock stays at 0.
    EXPECT_EQ(off.GetCurrentPlayback().time, 0.0f);

    // With scaled time stopped, the sped-up animator holds its 0.2 s, while the unscaled one adds
    // a second 0.1 s to its first.
    Time::SetTimeScale(0.0f);
    app.Step(0.1f);
    EXPECT_FLOAT_EQ(fast.GetCurrentPlayback().time, 0.2f);
    EXPECT_FLOAT_EQ(unscaled.GetCurrentPlayback().time, 0.2f);
}

}  // namespace
}  // namespace anim_test
