/*
 * Creates prioritised virtual cameras and a director, steps frames and checks which camera becomes
 * live and what pose and lens the director ends up with. Priorities, targets and enabled flags are
 * plain state that the director takes up on the next frame, so each change is followed by a step
 * before anything is read. Unless a test asks for a blend, the director cuts, and its position
 * then equals the live camera's right away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraDirector.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"

namespace {

using engine::CameraBlend;
using engine::CameraDirector;
using engine::Vector3;
using engine::VirtualCamera;

class VirtualCameraTest : public ::testing::Test {
protected:
    VirtualCamera& MakeCamera(const std::string& name, int priority, Vector3 position) {
        engine::SceneObject& object = app.scenes().persistentScene().CreateObject(name);
        object.transform().SetPosition(position);
        auto& camera = object.AddComponent<VirtualCamera>();
        // Set after the component is added, so selection must use the current value and not one
        // taken when the camera was enabled.
        camera.priority = priority;
        return camera;
    }

    CameraDirector& MakeDirector(CameraBlend::Style style = CameraBlend::Style::Cut,
                                 float time = 0.0f) {
        auto& director = app.scenes()
                             .persistentScene()
                             .CreateObject("MainCamera")
                             .AddComponent<CameraDirector>();
        // Replaces the director's own default, so a test that passes no arguments gets a cut with
        // no blend time.
        director.defaultBlend = {style, time};
        return director;
    }

    static std::string NameOf(const VirtualCamera* camera) {
        // The callback passes null for a missing camera, both before the first one goes live and
        // after the last one is gone.
        return camera ? camera->name() : "none";
    }

    engine::Application app;
};

TEST_F(VirtualCameraTest, TheLiveCameraHasTheHighestPriorityAndTiesGoToTheLastEnabled) {
    CameraDirector& director = MakeDirector();
    std::vector<std::string> activations;
    // Records changes as "incoming<-outgoing"; the vector is captured by reference and is compared
    // as a whole at the end.
    director.OnCameraActivated.Add([&](VirtualCamera* in, VirtualCamera* out) {
        activations.push_back(NameOf(in) + "<-" + NameOf(out));
    });
    VirtualCamera& game = MakeCamera("game", 10, {0, 0, -10});
    VirtualCamera& inventory = MakeCamera("inventory", 9, {0, 20, -10});
    app.StepFrames(2);
    EXPECT_EQ(director.liveCamera(), &game);
    EXPECT_EQ(director.transform().position(), Vector3(0, 0, -10));

    // 15 beats the 10 of "game", and dropping back to 9 below hands the view back, so priorities
    // are compared anew as frames run.
    inventory.priority = 15;
    app.StepFrames(1);
    EXPECT_EQ(director.liveCamera(), &inventory);
    EXPECT_TRUE(inventory.isLive());
    EXPECT_EQ(director.transform().position(), Vector3(0, 20, -10));
    inventory.priority = 9;
    app.StepFrames(1);
    EXPECT_EQ(director.liveCamera(), &game);

    // Equal priorities: the camera enabled last wins.
    inventory.priority = 10;
    app.StepFrames(1);
    EXPECT_EQ(director.liveCamera(), &inventory);
    // Switching the camera off and on between two frames makes it the most recently enabled, which
    // wins the tie at 10. No frame sees it disabled, so only one change is recorded.
    game.SetEnabled(false);
    game.SetEnabled(true);
    app.StepFrames(1);
    EXPECT_EQ(director.liveCamera(), &game);
    // Deactivating the object takes its camera out of the choice just as disabling the component
    // does.
    game.sceneObject().SetActive(false);
    app.StepFrames(1);
    EXPECT_EQ(director.liveCamera(), &inventory);
    inventory.SetEnabled(false);
    app.StepFrames(1);
    EXPECT_EQ(director.liveCamera(), nullptr);
    // Without a live camera the real camera stays where it was.
    EXPECT_EQ(director.transform().position(), Vector3(0, 20, -10));

    // One entry per change of live camera: the second of the first two frames adds nothing, as
    // "game" simply stays live.
    EXPECT_EQ(activations,
              (std::vector<std::string>{"game<-none", "inventory<-game", "game<-inventory",
                                        "inventory<-game", "game<-inventory", "inventory<-game",
                                        "none<-inventory"}));
}

TEST_F(VirtualCameraTest, ACameraFollowsAndLooksAtItsTargets) {
    CameraDirector& director = MakeDirector();
    // A real camera on the director's object receives the live lens, which is why its field of
    // view is checked beside the director's.
    auto& real = director.sceneObject().AddComponent<engine::Camera>();
    VirtualCamera& camera = MakeCamera("follow", 10, {0, 0, 0});
    engine::SceneObject& hero = app.scenes().persistentScene().CreateObject("hero");
    hero.transform().SetPosition({5, 0, 0});
    camera.follow = &hero.transform();
    // Added to the target's position: (5, 0, 0) + (0, 0, -10) puts the camera at (5, 0, -10), and
    // its own transform is moved there too.
    camera.followOffset = {0, 0, -10};
    camera.lens.fieldOfView = 40;
    app.StepFrames(1);
    EXPECT_EQ(director.transform().position(), Vector3(5, 0, -10));
    EXPECT_EQ(camera.transform().position(), Vector3(5, 0, -10));
    EXPECT_EQ(director.lens().fieldOfView, 40);
    EXPECT_EQ(real.fieldOfView, 40);

    engine::SceneObject& point = app.scenes().persistentScene().CreateObject("point");
    // Level with the followed camera and 10 to its right, so looking at it turns forward from +z
    // to +x.
    point.transform().SetPosition({15, 0, -10});
    camera.lookAt = &point.transform();
    app.StepFrames(1);
    const Vector3 forward = director.transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);

    // A lost look-at target leaves the aim to the camera's own rotation.
    camera.lookAt = nullptr;
    // Moving the target as well shows that following goes on without a look-at target: (7, 1, 0)
    // plus the offset is (7, 1, -10).
    hero.transform().SetPosition({7, 1, 0});
    app.StepFrames(1);
    EXPECT_EQ(director.transform().position(), Vector3(7, 1, -10));
}

// Pins the height after the body stage, as a locked axis would.
class PinHeight : public engine::VirtualCameraExtension {
public:
    std::vector<engine::CameraStage> stages;
    void PostStage(VirtualCamera&, engine::CameraStage stage, engine::CameraState& state,
                   float) override {
        // Called once for every stage, so the list also records their order within a frame.
        stages.push_back(stage);
        // Changes the position only after the body stage; the later stages pass through untouched
        // and the height carries on into the final pose.
        if (stage == engine::CameraStage::Body) state.rawPosition.y = 10;
    }
};

TEST_F(VirtualCameraTest, ExtensionsRunAfterEachStage) {
    CameraDirector& director = MakeDirector();
    VirtualCamera& camera = MakeCamera("pinned", 10, {3, 0, -4});
    auto& pin = camera.sceneObject().AddComponent<PinHeight>();
    app.StepFrames(1);
    EXPECT_EQ(director.transform().position(), Vector3(3, 10, -4));
    // Exactly one frame has run, so each stage must appear once, in this order.
    EXPECT_EQ(pin.stages, (std::vector<engine::CameraStage>{
                              engine::CameraStage::Body, engine::CameraStage::Aim,
                              engine::CameraStage::Noise, engine::CameraStage::Finalize}));
    // A disabled extension is skipped. The pin acted on the frame's state, not on the camera's
    // placement, so y falls back from 10 to 0.
    pin.SetEnabled(false);
    app.StepFrames(1);
    EXPECT_EQ(director.transform().position(), Vector3(3, 0, -4));
}

TEST_F(VirtualCameraTest, ALiveCameraChangeBlendsOverTheBlendTime) {
    // A quarter of the 1 s blend time per frame, so blend fractions are exact in floats and the
    // lists below can be compared for equality.
    app.SetFrameStep(0.25f);
    CameraDirector& director = MakeDirector(CameraBlend::Style::Linear, 1.0f);
    VirtualCamera& a = MakeCamera("a", 10, {0, 0, 0});
    a.lens.fieldOfView = 60;
    VirtualCamera& b = MakeCamera("b", 5, {8, 0, 0});
    b.lens.fieldOfView = 40;
    app.StepFrames(1);
    // The first camera is cut to.
    EXPECT_EQ(director.transform().position(), Vector3(0, 0, 0));
    EXPECT_FALSE(director.isBlending());

    b.priority = 20;
    std::vector<float> xs;
    std::vector<float> fovs;
    for (int i = 0; i < 6; ++i) {
        app.StepFrames(1);
        xs.push_back(director.transform().position().x);
        fovs.push_back(director.lens().fieldOfView);
    }
    // The frame that notices the change is the blend's start and still shows x = 0. The next four
    // add a quarter of 8 each, and the sixth shows that it stays at the end.
    EXPECT_EQ(xs, (std::vector<float>{0, 2, 4, 6, 8, 8}));
    // The lens blends with the same fraction as the position: from 60 to 40 in steps of 5.
    EXPECT_EQ(fovs, (std::vector<float>{60, 55, 50, 45, 40, 40}));
    EXPECT_FALSE(director.isBlending());

    // Eased: slow at both ends, half way at half time.
    director.defaultBlend.style = CameraBlend::Style::EaseInOut;
    // Falls below the 10 of "a", so the blend runs back from x = 8 to x = 0.
    b.priority = 0;
    xs.clear();
    for (int i = 0; i < 5; ++i) {
        app.StepFrames(1);
        xs.push_back(director.transform().position().x);
    }
    // The curve is 3t² - 2t³: at t = 0.25 it gives 0.1875 - 0.03125 = 0.15625, so x is 8 - 1.25 =
    // 6.75. At 0.75 it mirrors that, leaving 1.25.
    EXPECT_EQ(xs, (std::vector<float>{8, 8 - 8 * 0.15625f, 4, 8 * 0.15625f, 0}));

    // A cut moves at once.
    director.defaultBlend.style = CameraBlend::Style::Cut;
    b.priority = 20;
    // The blend time is still 1 s, but a cut ignores it and reaches x = 8 in the first frame.
    app.StepFrames(1);
    EXPECT_EQ(director.transform().position(), Vector3(8, 0, 0));
}

}  // namespace
