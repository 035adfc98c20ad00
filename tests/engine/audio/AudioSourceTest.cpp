/*
 * Steps an application by fixed amounts and checks how an audio source keeps its playback
 * position: when it ends, loops, stops or refuses to start. The fixture brings a scene up first
 * and hands each test a started source with a one-second clip. The steps are quarters and halves
 * of a second, which floats hold exactly, so times can be compared for equality.
 */
#include "engine/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace {

using engine::AudioClip;
using engine::AudioSource;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.scenes().Register("Scene", [](engine::Scene&) {});
        app.scenes().LoadSceneAsync("Scene");
        // The scene is loaded asynchronously, so a frame has to pass before activeScene can be
        // used on the next line.
        app.Step(0.25f);
        object = &app.scenes().activeScene()->CreateObject("Speaker");
        source = &object->AddComponent<AudioSource>();
        source->clip = &clip;
        app.Step(0.25f);  // started
    }

    engine::CapturingLogSink log;
    engine::Application app;
    AudioClip clip{"Hit", 1.0f};
    engine::SceneObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AOneShotEndsOnceItsLengthHasPlayedOnTheUnscaledClock) {
    // Stopping scaled time shows that playback follows the unscaled clock, as the position still
    // advances below.
    engine::Time::SetTimeScale(0.0f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    app.Step(0.25f);
    EXPECT_EQ(source->time(), 0.25f);
    app.Step(0.5f);
    EXPECT_EQ(source->time(), 0.75f);
    EXPECT_TRUE(source->isPlaying());
    // 0.25 + 0.5 + 0.25 reaches the clip's full 1 s. The source then stops by itself and its
    // position returns to 0.
    app.Step(0.25f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchSetsThePaceAndALoopWrapsAround) {
    source->pitch = 2.0f;
    source->Play();
    app.Step(0.25f);
    EXPECT_EQ(source->time(), 0.5f);
    // At pitch 2 each 0.25 s step plays 0.5 s of the clip, so the second step reaches its end.
    app.Step(0.25f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->pitch = 1.0f;
    source->Play();
    // Five steps play 1.25 s, so the loop has wrapped once and stands at 0.25 s.
    for (int i = 0; i < 5; ++i) app.Step(0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.25f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingStopsItAndADisabledOrEmptySourceDoesNotPlay) {
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // Compares the complete list of warnings, so the successful Play and the deactivation must not
    // have logged any.
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{"AudioSource on 'Speaker' is disabled; it cannot play.",
                                        "AudioSource on 'Speaker' has no clip to play."}));
}

}  // namespace
