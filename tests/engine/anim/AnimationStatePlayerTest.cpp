/*
 * Drives clip players frame by frame through a real application and checks clip times, fade
 * weights and end notices. Each test gets its own application from the base fixture, plays clips
 * on a player component and then steps the application, so the frame in which something happens is
 * exact. Play applies its choice of current clip at once, while times and fades move during later
 * steps. A layer keeps one state per clip, which is why the pointer from a first Play is still
 * used after the clip is stopped or replayed.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationStatePlayer.hpp"
#include "tests/engine/anim/AnimTestSupport.hpp"

namespace anim_test {
namespace {

using engine::AnimationClip;
using engine::AnimationStatePlayer;
using engine::BodyMask;
using engine::ClipCue;
using engine::ClipLayer;
using engine::ClipState;
using engine::LogLevel;
using engine::Time;

class PlayerTest : public AnimTest {
protected:
    AnimationStatePlayer& NewPlayer(const std::string& name = "figure") {
        return NewObject(name).AddComponent<AnimationStatePlayer>();
    }
    // Steps frames until the state stops running; the number of frames it took.
    int FramesUntilEnded(const ClipState& state, float step, int limit = 100) {
        // Counting starts at 1, so a state that stops in the first step gives 1. A state still
        // running after the limit gives -1, which matches no expected count.
        for (int frames = 1; frames <= limit; ++frames) {
            app.Step(step);
            if (!state.isPlaying()) return frames;
        }
        return -1;
    }

    // Each clip has a name, a length in seconds and a loop flag. With steps of 0.1, swing ends on
    // its fifth step.
    AnimationClip idle{"idle", 1.0f, true};
    AnimationClip run{"run", 0.8f, true};
    AnimationClip swing{"swing", 0.5f, false};
};

TEST_F(PlayerTest, NonLoopingClipEndsAtTheExactFrameOnce) {
    AnimationStatePlayer& player = NewPlayer();
    std::vector<std::string> notes;
    player.OnStateEnded.Add([&](ClipState& s) { notes.push_back("player:" + s.clip().name); });
    ClipState* state = player.Play(&swing);
    ASSERT_NE(state, nullptr);
    // The handler notes the frame number, so the test can check when the end came as well as that
    // the state's own handlers run before the player's.
    state->OnEnd.Add([&] { notes.push_back("end@" + std::to_string(Time::frameCount())); });

    for (int i = 0; i < 4; ++i) app.Step(0.1f);
    EXPECT_TRUE(notes.empty());
    EXPECT_FLOAT_EQ(state->time(), 0.4f);
    EXPECT_TRUE(player.IsPlaying(&swing));

    app.Step(0.1f);
    EXPECT_EQ(notes, (std::vector<std::string>{"end@5", "player:swing"}));
    // Compared exactly: the time is held at the clip's length, not left at whatever five additions
    // of 0.1 sum to.
    EXPECT_EQ(state->time(), 0.5f);
    EXPECT_EQ(state->normalizedTime(), 1.0f);
    EXPECT_FALSE(state->isPlaying());
    EXPECT_TRUE(state->hasEnded());
    EXPECT_FALSE(player.IsPlaying(&swing));
    // It holds its last pose.
    EXPECT_EQ(player.currentState(), state);
    EXPECT_EQ(state->weight(), 1.0f);

    // Further frames must neither repeat the notices nor move the time past the end.
    app.StepFrames(10);
    EXPECT_EQ(notes.size(), 2u);
    EXPECT_EQ(state->time(), 0.5f);
}

TEST_F(PlayerTest, ClipPlayedDuringAFrameEndsItsLengthOfGameTimeLater) {
    AnimationStatePlayer& player = NewPlayer();
    AnimationClip hit{"hit", 0.3f, false};
    app.StepFrames(2);
    double playedAt = -1.0;
    std::int64_t endedAt = -1;
    double endedTime = -1.0;
    DuringNextFrame([&] {  // frame 3
        playedAt = Time::timePrecise();
        player.Play(&hit)->OnEnd.Add([&] {
            endedAt = Time::frameCount();
            endedTime = Time::timePrecise();
        });
    });
    EXPECT_EQ(player.GetState(&hit)->time(), 0.0f);  // no move in the frame it was played
    for (int i = 0; i < 3; ++i) app.Step(0.1f);
    // Played in frame 3 and not moved in that frame, the 0.3 second clip advances in frames 4, 5
    // and 6.
    EXPECT_EQ(endedAt, 6);
    EXPECT_NEAR(endedTime - playedAt, 0.3, 1e-6);
}

TEST_F(PlayerTest, LoopingClipNeverEnds) {
    AnimationStatePlayer& player = NewPlayer();
    int ends = 0;
    player.OnStateEnded.Add([&](ClipState&) { ++ends; });
    ClipState* state = player.Play(&idle);
    for (int i = 0; i < 25; ++i) app.Step(0.1f);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(state->isPlaying());
    // The normalized time counts whole loops and does not wrap: 2.5 seconds of a one second clip
    // give 2.5.
    EXPECT_NEAR(state->normalizedTime(), 2.5f, 1e-5f);
}

TEST_F(PlayerTest, FadeMovesWeightsAndStopsTheClipFadedOut) {
    AnimationStatePlayer& player = NewPlayer();
    ClipState* idleState = player.Play(&idle);
    app.Step(0.05f);
    ClipState* runState = player.Play(&run, 0.2f);

    EXPECT_EQ(player.currentState(), runState);
    EXPECT_TRUE(player.IsPlaying(&run));
    EXPECT_FALSE(player.IsPlaying(&idle));  // no longer what the layer plays
    EXPECT_TRUE(idleState->isPlaying());    // but still running while it fades out
    EXPECT_EQ(idleState->targetWeight(), 0.0f);
    EXPECT_EQ(runState->weight(), 0.0f);

    // A 0.2 second fade in steps of 0.05 moves each weight by 0.25 a step, and the two weights sum
    // to 1 throughout.
    std::vector<float> idleWeights;
    std::vector<float> runWeights;
    for (int i = 0; i < 4; ++i) {
        app.Step(0.05f);
        idleWeights.push_back(idleState->weight());
        runWeights.push_back(runState->weight());
    }
    const std::vector<float> down{0.75f, 0.5f, 0.25f, 0.0f};
    const std::vector<float> up{0.25f, 0.5f, 0.75f, 1.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(idleWeights[i], down[i], 1e-5f) << i;
        EXPECT_NEAR(runWeights[i], up[i], 1e-5f) << i;
    }
    // Reaching weight zero stops the old state and rewinds it, so a later play begins at its
    // start.
    EXPECT_FALSE(idleState->isPlaying());
    EXPECT_EQ(idleState->time(), 0.0f);  // rewound
    EXPECT_FALSE(runState->isFading());
    EXPECT_FLOAT_EQ(runState->time(), 0.2f);

    // Without a fade the new clip takes the layer at once.
    ClipState* again = player.Play(&idle);
    EXPECT_EQ(again, idleState);
    EXPECT_EQ(idleState->weight(), 1.0f);
    EXPECT_EQ(runState->weight(), 0.0f);
    EXPECT_FALSE(runState->isPlaying());
}

TEST_F(PlayerTest, LayersHaveMasksAndFadeInWhenFirstPlayed) {
    AnimationStatePlayer& player = NewPlayer();
    const BodyMask lowerBody{"lower body", {"hips", "legL", "legR"}};
    EXPECT_EQ(player.layerCount(), 1);
    EXPECT_EQ(player.baseLayer().weight(), 1.0f);

    ClipLayer* legs = player.Layer(1);
    ASSERT_NE(legs, nullptr);
    legs->SetMask(&lowerBody);
    EXPECT_EQ(legs->mask(), &lowerBody);
    EXPECT_TRUE(legs->mask()->Contains("legL"));
    EXPECT_FALSE(legs->mask()->Contains("head"));
    EXPECT_EQ(legs->weight(), 0.0f);

    player.Play(&idle);
    legs->Play(&run, 0.2f);
    // The first clip played on an idle layer also fades the layer itself in, over the clip's fade
    // time: 0.1 of 0.2 seconds gives weight 0.5.
    EXPECT_EQ(legs->targetWeight(), 1.0f);
    app.Step(0.1f);
    EXPECT_NEAR(legs->weight(), 0.5f, 1e-5f);
    app.Step(0.1f);
    EXPECT_EQ(legs->weight(), 1.0f);

    // Asked without a layer, the player looks across its layers; the base layer alone does not
    // know this clip.
    EXPECT_TRUE(player.IsPlaying(&run));
    EXPECT_TRUE(legs->IsPlaying(&run));
    EXPECT_FALSE(player.baseLayer().IsPlaying(&run));
    EXPECT_EQ(player.GetState(&run, 0), nullptr);
    EXPECT_EQ(player.GetState(&run, 1), legs->currentState());
    // Asking for a state on a layer that does not exist yet gives null and does not create the
    // layer, or the count further down would be above 4.
    EXPECT_EQ(player.GetState(&run, 5), nullptr);

    // The same clip on two layers has a state on each.
    ClipState* baseIdle = player.GetState(&idle);
    ClipState* legsIdle = legs->Play(&idle);
    EXPECT_NE(baseIdle, legsIdle);

    legs->StartFade(0.0f, 0.2f);
    app.Step(0.1f);
    EXPECT_NEAR(legs->weight(), 0.5f, 1e-5f);

    EXPECT_EQ(player.Layer(engine::AnimationStatePlayer::kMaxLayers), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layer 8 is outside 0-7"));
    EXPECT_EQ(player.Layer(-1), nullptr);
    // Asking for layer 3 creates the missing layer 2 as well, taking the count from 2 to 4. Layers
    // above the base start at weight zero.
    ASSERT_NE(player.Layer(3), nullptr);
    EXPECT_EQ(player.layerCount(), 4);
    EXPECT_EQ(player.Layer(2)->weight(), 0.0f);
}

TEST_F(PlayerTest, SpeedsScaleTheTimeToTheEnd) {
    const AnimationClip oneSecond{"attack", 1.0f, false};
    // The expected frames are the clip time left, divided by the step times both speeds. At player
    // speed 0.5 a step of 0.1 moves the clip 0.05, so one second takes 20 frames; starting at 0.5
    // leaves half the clip, so 5.
    struct Case {
        float cueSpeed;
        float playerSpeed;
        std::optional<float> start;
        int frames;
    };
    const std::vector<Case> cases = {
        {1.0f, 1.0f, std::nullopt, 10}, {2.0f, 1.0f, std::nullopt, 5},
        {1.0f, 0.5f, std::nullopt, 20}, {1.0f, 1.0f, 0.5f, 5},
        {-1.0f, 1.0f, 1.0f, 10},  // backwards from the end: its end is its start
    };
    for (const Case& c : cases) {
        // A new player per case gives the shared clip a fresh state, untouched by the speed and
        // time of the case before.
        AnimationStatePlayer& player = NewPlayer();
        player.speed = c.playerSpeed;
        ClipState* state = player.Play(ClipCue{&oneSecond, 0.0f, c.cueSpeed, c.start});
        EXPECT_EQ(state->speed, c.cueSpeed);
        EXPECT_EQ(FramesUntilEnded(*state, 0.1f), c.frames) << c.cueSpeed << " " << c.playerSpeed;
    }
}

TEST_F(PlayerTest, SpeedZeroHoldsTheCurrentStateUntilItIsRestored) {
    AnimationStatePlayer& player = NewPlayer();
    const AnimationClip oneSecond{"attack", 1.0f, false};
    const ClipCue cue{&oneSecond, 0.1f, 1.5f, std::nullopt};
    ClipState* state = player.Play(cue);
    for (int i = 0; i < 2; ++i) app.Step(0.1f);
    // Two steps of 0.1 at the cue's speed of 1.5 make 0.3.
    EXPECT_FLOAT_EQ(state->time(), 0.3f);

    player.currentState()->speed = 0.0f;
    app.StepFrames(30);
    EXPECT_FLOAT_EQ(state->time(), 0.3f);
    EXPECT_TRUE(state->isPlaying());

    // Playing the bare clip keeps the state's speed; playing the cue applies the cue's.
    player.Play(&oneSecond);
    EXPECT_EQ(state->speed, 0.0f);
    player.Play(cue);
    EXPECT_EQ(state->speed, 1.5f);
    EXPECT_FLOAT_EQ(state->time(), 0.3f);  // it was still playing, so it goes on
    // 0.7 seconds are left at 0.15 a step. Four steps reach 0.9, so the fifth ends it.
    EXPECT_EQ(FramesUntilEnded(*state, 0.1f), 5);
}

TEST_F(PlayerTest, StopEndsAClipAtOnceWithoutNotice) {
    AnimationStatePlayer& player = NewPlayer();
    int ends = 0;
    player.OnStateEnded.Add([&](ClipState&) { ++ends; });
    ClipState* state = player.Play(&swing);
    app.Step(0.1f);
    app.Step(0.1f);

    // Stopping is not ending: the state is rewound, loses its weight and leaves the layer without
    // a current state, and no end notice follows.
    player.Stop(&swing);
    EXPECT_FALSE(state->isPlaying());
    EXPECT_EQ(state->time(), 0.0f);
    EXPECT_EQ(state->weight(), 0.0f);
    EXPECT_EQ(player.currentState(), nullptr);
    app.StepFrames(60);
    EXPECT_EQ(ends, 0);

    // Played again, it starts from the beginning.
    player.Play(&swing);
    app.Step(0.1f);
    EXPECT_FLOAT_EQ(state->time(), 0.1f);

    ClipState* legs = player.Layer(1)->Play(&run);
    // Without a clip, Stop reaches every layer, here the base layer and layer 1.
    player.Stop();
    EXPECT_FALSE(state->isPlaying());
    EXPECT_FALSE(legs->isPlaying());
    EXPECT_EQ(player.Play(nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip to play on layer 0"));
}

TEST_F(PlayerTest, ReplayingGoesOnRestartsFromTheCueOrAfterTheEnd) {
    AnimationStatePlayer& player = NewPlayer();
    ClipState* state = player.Play(&idle);
    for (int i = 0; i < 3; ++i) app.Step(0.1f);
    EXPECT_EQ(player.Play(&idle), state);
    EXPECT_FLOAT_EQ(state->time(), 0.3f);  // still playing: goes on

    // A cue with a start time moves the state there even while it is playing, unlike the plain
    // replay above.
    player.Play(ClipCue{&idle, 0.0f, 1.0f, 0.5f});
    EXPECT_EQ(state->time(), 0.5f);

    // An ended clip starts over, and the handlers of the previous play are gone.
    int firstEnds = 0;
    int secondEnds = 0;
    ClipState* swingState = player.Play(&swing);
    swingState->OnEnd.Add([&] { ++firstEnds; });
    EXPECT_EQ(FramesUntilEnded(*swingState, 0.1f), 5);
    // Play clears the state's end handlers, so a handler has to be added after each Play. That is
    // why the first counter stays at 1 when the clip ends again.
    player.Play(&swing)->OnEnd.Add([&] { ++secondEnds; });
    EXPECT_EQ(swingState->time(), 0.0f);
    EXPECT_FALSE(swingState->hasEnded());
    EXPECT_EQ(FramesUntilEnded(*swingState, 0.1f), 5);
    EXPECT_EQ(firstEnds, 1);
    EXPECT_EQ(secondEnds, 1);
}

TEST_F(PlayerTest, AnEndHandlerCanPlayTheNextClip) {
    AnimationStatePlayer& player = NewPlayer();
    const AnimationClip detected{"enemyDetected", 0.3f, false};
    player.Play(&idle);
    ClipState* detectedState = player.Play(&detected, 0.1f);
    // The handler runs inside the player's own step, so Play has to work while the player is still
    // updating its states.
    detectedState->OnEnd.Add([&] { player.Play(&idle, 0.2f); });

    for (int i = 0; i < 3; ++i) app.Step(0.1f);
    ClipState* idleState = player.GetState(&idle);
    EXPECT_EQ(player.currentState(), idleState);
    EXPECT_EQ(idleState->time(), 0.0f);  // played during this frame's step
    EXPECT_EQ(detectedState->weight(), 1.0f);
    app.Step(0.1f);
    EXPECT_FLOAT_EQ(idleState->time(), 0.1f);
    // The ended clip keeps its last pose at full weight until the new fade takes it down, halfway
    // after 0.1 of 0.2 seconds.
    EXPECT_NEAR(detectedState->weight(), 0.5f, 1e-5f);
    EXPECT_NEAR(idleState->weight(), 0.5f, 1e-5f);
    app.Step(0.1f);
    EXPECT_EQ(detectedState->weight(), 0.0f);
    EXPECT_FALSE(detectedState->hasEnded());  // faded out and rewound
}

TEST_F(PlayerTest, AClipThatEndsWhileFadingOutGivesNoNotice) {
    AnimationStatePlayer& player = NewPlayer();
    int ends = 0;
    player.OnStateEnded.Add([&](ClipState&) { ++ends; });
    ClipState* swingState = player.Play(&swing);
    swingState->OnEnd.Add([&] { ++ends; });
    for (int i = 0; i < 4; ++i) app.Step(0.1f);
    // The swing is at 0.4 of 0.5 seconds and fades out over 0.5, so it reaches its end on the next
    // step with weight left. It is no longer the current state, so neither handler is called.
    player.Play(&idle, 0.5f);
    for (int i = 0; i < 2; ++i) app.Step(0.1f);
    EXPECT_TRUE(swingState->hasEnded());
    EXPECT_EQ(ends, 0);
}

TEST_F(PlayerTest, TimeScaleZeroHoldsScaledPlayersOnly) {
    AnimationStatePlayer& scaled = NewPlayer("scaled");
    AnimationStatePlayer& unscaled = NewPlayer("unscaled");
    unscaled.unscaledTime = true;
    // A clip of zero length has nothing to wait for, so it can end even when the scaled step is
    // zero.
    const AnimationClip blink{"blink", 0.0f, false};
    ClipState* held = scaled.Play(&swing);
    ClipState* moving = unscaled.Play(&swing);
    ClipState* instant = scaled.Layer(1)->Play(&blink);
    ClipState* fading = scaled.Layer(2)->Play(&idle, 0.2f);

    Time::SetTimeScale(0.0f);
    app.Step(0.1f);
    // What takes no time at all still ends at its first step.
    EXPECT_TRUE(instant->hasEnded());
    EXPECT_EQ(instant->normalizedTime(), 1.0f);
    // Scaled time stands still, and that holds clip times, clip fades and layer fades alike.
    EXPECT_EQ(held->time(), 0.0f);
    EXPECT_EQ(fading->weight(), 0.0f);
    EXPECT_EQ(scaled.Layer(2)->weight(), 0.0f);
    EXPECT_FLOAT_EQ(moving->time(), 0.1f);
    for (int i = 0; i < 4; ++i) app.Step(0.1f);
    // Five unscaled steps of 0.1 have covered the whole swing.
    EXPECT_TRUE(moving->hasEnded());
    EXPECT_EQ(held->time(), 0.0f);
    EXPECT_TRUE(held->isPlaying());

    Time::SetTimeScale(1.0f);
    // The full five steps are still needed, so no time was gathered during the pause.
    EXPECT_EQ(FramesUntilEnded(*held, 0.1f), 5);
}

TEST_F(PlayerTest, ADisabledPlayerDoesNotMove) {
    AnimationStatePlayer& player = NewPlayer();
    ClipState* state = player.Play(&idle);
    app.Step(0.1f);
    player.SetEnabled(false);
    app.StepFrames(20);
    EXPECT_FLOAT_EQ(state->time(), 0.1f);
    player.SetEnabled(true);
    app.Step(0.1f);
    // The 20 frames spent disabled are not made up: the clip goes on from 0.1.
    EXPECT_FLOAT_EQ(state->time(), 0.2f);
}

}  // namespace
}  // namespace anim_test
