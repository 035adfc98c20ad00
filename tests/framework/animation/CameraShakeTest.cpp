#include "framework/animation/CameraShake.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/ImpulseManager.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Vector3.hpp"

namespace {

using engine::Vector3;
using QuarNel::Feel::CameraShake;

// A shake source beside the camera shake; impulses push straight down and do not swing, so the
// offset at the moment of an impulse is its gain. Frames of 0.1 s.
class CameraShakeTest : public ::testing::Test {
protected:
    CameraShakeTest() {
        app.SetFrameStep(0.1f);
        engine::SceneObject& object = app.scenes().persistentScene().CreateObject("Shaker");
        source = &object.AddComponent<engine::ImpulseSource>();
        source->impulseDefinition.frequency = 0.0f;
        shake = &object.AddComponent<CameraShake>();
        shake->impulseSource = source;
        app.StepFrames(1);
    }

    Vector3 Offset() { return engine::ImpulseManager::Current().OffsetAt(~0); }

    engine::CapturingLogSink log;
    engine::Application app;
    engine::ImpulseSource* source = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, TheIntensityIsTheGainOfThatImpulseAlone) {
    shake->ShakeCamera(2.5f, 0.5f);
    EXPECT_EQ(source->impulseDefinition.amplitudeGain, 2.5f);
    EXPECT_EQ(Offset(), (Vector3{0.0f, -2.5f, 0.0f}));
    // The default intensity of 1 sets the gain back for the next one; the first keeps 2.5.
    shake->ShakeCamera();
    EXPECT_EQ(source->impulseDefinition.amplitudeGain, 1.0f);
    EXPECT_EQ(engine::ImpulseManager::Current().activeCount(), 2);
    EXPECT_EQ(Offset(), (Vector3{0.0f, -3.5f, 0.0f}));
    shake->defaultIntensity = 0.5f;
    source->defaultVelocity = {2.0f, 0.0f, 0.0f};
    shake->ShakeCamera();
    EXPECT_EQ(Offset(), (Vector3{1.0f, -3.5f, 0.0f}));
}

TEST_F(CameraShakeTest, TheDurationLeavesTheImpulseLengthToTheSource) {
    shake->ShakeCamera(1.0f, 100.0f);
    // The source's envelope: 0.2 s at full strength, then 0.7 s fading.
    app.StepFrames(9);
    EXPECT_EQ(Offset(), Vector3::zero());
    EXPECT_EQ(engine::ImpulseManager::Current().activeCount(), 0);
}

TEST_F(CameraShakeTest, WithoutASourceItOnlyWarns) {
    shake->impulseSource = nullptr;
    shake->ShakeCamera();
    EXPECT_EQ(engine::ImpulseManager::Current().activeCount(), 0);
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
              std::vector<std::string>{"CameraShake: the impulse source is not assigned."});
}

}  // namespace
