/*
 * Raises camera impulses from a source and reads how far they push the camera shown by the
 * director. Each impulse takes its settings from the source at the moment it is raised, so the
 * tests change the definition between raises to get impulses that differ. Listeners on the virtual
 * camera or on the director turn the active impulses into an offset, filtered by channel and
 * scaled by gain. One frame is 0.1 s, which makes each expected value a point on the envelope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/CameraDirector.hpp"
#include "engine/camera/ImpulseListener.hpp"
#include "engine/camera/ImpulseManager.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace {

using engine::ImpulseSource;
using engine::Vector3;

// A live camera at the origin with a listener, shown by a director; a source beside it.
// Frames are 0.1 s.
class ImpulseTest : public ::testing::Test {
protected:
    ImpulseTest() {
        app.SetFrameStep(0.1f);
        engine::SceneObject& cameraObject = NewObject("vcam");
        camera = &cameraObject.AddComponent<engine::VirtualCamera>();
        listener = &cameraObject.AddComponent<engine::ImpulseListener>();
        director = &NewObject("MainCamera").AddComponent<engine::CameraDirector>();
        // A cut keeps blending out of the positions, so any movement read from the director comes
        // from impulses.
        director->defaultBlend.style = engine::CameraBlend::Style::Cut;
        source = &NewObject("shaker").AddComponent<ImpulseSource>();
        // A push that holds 0.2 s and fades over 0.4 s, without swinging.
        source->impulseDefinition.frequency = 0.0f;
        source->impulseDefinition.envelope = {0.0f, 0.2f, 0.4f};
        // Runs one frame so that the camera is already live when a test raises its first impulse.
        app.StepFrames(1);
    }

    engine::SceneObject& NewObject(const char* name) {
        return app.scenes().persistentScene().CreateObject(name);
    }

    // The camera's y after each of `frames` frames.
    std::vector<float> Heights(int frames) {
        std::vector<float> ys;
        for (int i = 0; i < frames; ++i) {
            app.StepFrames(1);
            ys.push_back(director->transform().position().y);
        }
        return ys;
    }

    static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
        // Ends the helper on a size mismatch, because the loop indexes both vectors by the length
        // of the first.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "frame " << i;
    }

    engine::Application app;
    engine::VirtualCamera* camera = nullptr;
    engine::ImpulseListener* listener = nullptr;
    engine::CameraDirector* director = nullptr;
    ImpulseSource* source = nullptr;
};

TEST_F(ImpulseTest, TheGainSetBeforeAnImpulseScalesItAndItDecaysOverItsEnvelope) {
    source->impulseDefinition.amplitudeGain = 2.0f;
    source->RaiseImpulse();  // default velocity (0, -1, 0)
    // Raised between frames: the next frame is 0.1 s into it.
    source->impulseDefinition.amplitudeGain = 100.0f;  // only for later impulses
    // With gain 2 the push holds at -2 up to 0.2 s and then loses a quarter every 0.1 s: at 0.3 s
    // it is -2 * 0.75 = -1.5, and at 0.6 s it is 0.
    ExpectNear(Heights(7), {-2.0f, -2.0f, -1.5f, -1.0f, -0.5f, 0.0f, 0.0f});
    EXPECT_EQ(engine::ImpulseManager::Current().activeCount(), 0);
    // The shake reaches the director's pose only; the virtual camera's own transform is not moved.
    EXPECT_EQ(camera->transform().position(), Vector3::zero());
}

TEST_F(ImpulseTest, ImpulsesAddUpAndSwingAtTheirFrequency) {
    source->impulseDefinition.frequency = 2.5f;  // a half swing every 0.2 s
    source->RaiseScaledImpulse(0.5f);
    // The impulse just raised keeps its frequency of 2.5; only the next one is raised without a
    // swing.
    source->impulseDefinition.frequency = 0.0f;
    source->RaiseImpulse({1, 0, 0});
    std::vector<float> xs;
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i) {
        app.StepFrames(1);
        xs.push_back(director->transform().position().x);
        ys.push_back(director->transform().position().y);
    }
    // y: -0.5 * cos(2 pi 2.5 t) * envelope(t) at t = 0.1, 0.2, 0.3, 0.4.
    ExpectNear(ys, {0.0f, 0.5f, 0.0f, -0.25f});
    // The second impulse runs along x, so the two can be read apart: held at 1 to 0.2 s, then 0.75
    // and 0.5 as it fades.
    ExpectNear(xs, {1.0f, 1.0f, 0.75f, 0.5f});
}

TEST_F(ImpulseTest, ListenersHearTheirChannelsWithTheirGain) {
    source->impulseDefinition.channel = 2;
    // The mask is tested bit by bit: 2 & 1 is 0, so the impulse is not heard, while the later mask
    // of 3 shares bit 2 with it.
    listener->channelMask = 1;
    source->RaiseImpulse();
    EXPECT_EQ(Heights(1), std::vector<float>{0.0f});
    listener->channelMask = 3;
    listener->gain = 0.5f;
    // The same impulse is now 0.2 s old and still at full strength, so a gain of 0.5 gives -0.5.
    // Unheard impulses go on ageing.
    ExpectNear(Heights(1), {-0.5f});
    listener->SetEnabled(false);
    // Without a listener the fading impulse no longer shows, though it has not run out yet at 0.3
    // s.
    ExpectNear(Heights(1), {0.0f});
}

TEST_F(ImpulseTest, AListenerOnTheDirectorShakesTheFinalPose) {
    // Turns off the virtual camera's listener, which would otherwise add its own share to the
    // expected 3.
    listener->SetEnabled(false);
    auto& own = director->sceneObject().AddComponent<engine::ImpulseListener>();
    own.gain = 3.0f;
    source->RaiseImpulse({0, 0, 1});
    app.StepFrames(1);
    EXPECT_NEAR(director->transform().position().z, 3.0f, 1e-5f);
    EXPECT_NEAR(director->currentState().positionCorrection.z, 3.0f, 1e-5f);
    // The shake is kept as a correction beside the raw position, so the pose before shaking can
    // still be read.
    EXPECT_EQ(director->currentState().rawPosition, Vector3::zero());
}

TEST_F(ImpulseTest, ScaledImpulsesWaitWhileTimeIsStoppedUnlikeUnscaledOnes) {
    // No hold and a fade of 1 s, so the remaining strength is 1 minus the seconds elapsed: three
    // unscaled frames leave 0.7.
    source->impulseDefinition.envelope = {0.0f, 0.0f, 1.0f};
    source->RaiseImpulse();
    source->impulseDefinition.ignoreTimeScale = true;
    source->RaiseImpulse({1, 0, 0});
    engine::Time::SetTimeScale(0.0f);
    app.StepFrames(3);
    // Scaled: still at t = 0; unscaled: 0.3 s in.
    EXPECT_NEAR(engine::ImpulseManager::Current().OffsetAt(~0).y, -1.0f, 1e-5f);
    EXPECT_NEAR(engine::ImpulseManager::Current().OffsetAt(~0).x, 0.7f, 1e-5f);
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
