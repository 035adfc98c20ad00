/*
 * Checks that the listener's volume scales what a source is heard at, is clamped to the range 0 to
 * 1, and belongs to the running application. Two applications are created one after the other in
 * separate scopes, so the second shows whether anything carries over, and the code after them
 * shows what happens when none is running.
 */
#include "engine/audio/AudioListener.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace {

using engine::AudioListener;

TEST(AudioListenerTest, ScalesEverySourceClampedAndPerApplication) {
    engine::CapturingLogSink log;
    {
        engine::Application app;
        EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
        engine::SceneObject& speaker = app.scenes().persistentScene().CreateObject("Speaker");
        auto& source = speaker.AddComponent<engine::AudioSource>();
        source.volume = 0.5f;
        EXPECT_FLOAT_EQ(source.audibleVolume(), 0.5f);

        const struct {
            float set;
            float volume;
        } cases[] = {{0.0f, 0.0f},
                     {0.25f, 0.25f},
                     {1.5f, 1.0f},
                     {-2.0f, 0.0f},
                     {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
        for (const auto& c : cases) {
            AudioListener::SetVolume(c.set);
            EXPECT_FLOAT_EQ(AudioListener::Volume(), c.volume) << c.set;
            // The source is set to 0.5, so a listener volume of 0.25 gives 0.125, and 1.5, clamped
            // to 1, gives 0.5. NaN counts as silence.
            EXPECT_FLOAT_EQ(source.audibleVolume(), 0.5f * c.volume) << c.set;
        }
        // The source's own volume is left as set.
        EXPECT_FLOAT_EQ(source.volume, 0.5f);
        // Leaves a volume other than the default behind, so that reading 1 in the next application
        // proves a fresh start.
        AudioListener::SetVolume(0.0f);
    }
    {
        engine::Application next;
        EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
    }
    // With no application, reading falls back to 1 without needing one, while setting logs an
    // error.
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
    AudioListener::SetVolume(0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AudioListener: no application is running"));
}

}  // namespace
