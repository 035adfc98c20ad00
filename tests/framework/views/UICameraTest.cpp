/*
 * Checks that a component in the persistent scene puts the user-interface camera on top of the
 * main camera's stack when a scene has loaded. The fixture builds the camera and the stacking
 * component once; each test then loads one or more small scenes through Load, which also steps the
 * application a frame, and compares the main camera found and its stack. Captured info lines tell
 * why a load stacked nothing.
 */
#include "framework/views/UICamera.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"

namespace {

using engine::Camera;
using engine::CameraRenderData;
using engine::LogLevel;

// The user-interface camera lives in the persistent scene, as on the project's object.
class UICameraTest : public ::testing::Test {
protected:
    // The camera and the stacker share one object, which is what lets OnValidate find the camera
    // again after a test has cleared the reference.
    UICameraTest() {
        engine::SceneObject& object = app.scenes().persistentScene().CreateObject("UICamera");
        uiCamera = &object.AddComponent<Camera>();
        stacker = &object.AddComponent<UICamera>();
        stacker->uiCamera = uiCamera;
    }

    // Loads a scene made by `build` and returns the main camera it made, if any.
    void Load(const std::string& name, std::function<void(engine::Scene&)> build) {
        // Pointers that `build` fills are to be read only after this call: by then the step has
        // run, the scene is loaded and the stacker has reacted to it.
        app.scenes().Register(name, std::move(build));
        app.scenes().LoadSceneAsync(name);
        app.Step(1.0f / 60.0f);
    }

    // A main camera, with the render pipeline's data when asked.
    static Camera& MainCamera(engine::Scene& scene, bool withRenderData) {
        engine::SceneObject& object = scene.CreateObject("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        if (withRenderData) object.AddComponent<CameraRenderData>();
        return object.AddComponent<Camera>();
    }

    // Turns the stack's handles into plain pointers so that a whole stack, order included,
    // compares with one vector. The camera must carry its render data, as the component is used
    // without a null test.
    std::vector<Camera*> StackOf(Camera& camera) const {
        std::vector<Camera*> stack;
        for (const auto& entry : camera.GetComponent<CameraRenderData>()->cameraStack)
            stack.push_back(entry.Get());
        return stack;
    }

    // Declared before the application, so it is constructed first and destroyed last, and outlives
    // whatever the application may log while closing.
    engine::CapturingLogSink log;
    engine::Application app;
    Camera* uiCamera = nullptr;
    UICamera* stacker = nullptr;
};

TEST_F(UICameraTest, EachLoadedSceneGetsTheUICameraOnTopOfItsMainCameraStack) {
    Camera* battle = nullptr;
    Camera* overlay = nullptr;
    Load("Battle", [&](engine::Scene& s) {
        battle = &MainCamera(s, true);
        overlay = &s.CreateObject("Effects").AddComponent<Camera>();
        // With a camera already on the stack, the test can tell appending from replacing: the
        // expected order is the overlay first and the UI camera after it.
        battle->GetComponent<CameraRenderData>()->cameraStack.emplace_back(overlay);
    });
    EXPECT_EQ(stacker->MainCamera(), battle);
    EXPECT_EQ(StackOf(*battle), (std::vector<Camera*>{overlay, uiCamera}));

    Camera* menu = nullptr;
    Load("Menu", [&](engine::Scene& s) { menu = &MainCamera(s, true); });
    EXPECT_EQ(stacker->MainCamera(), menu);
    EXPECT_EQ(StackOf(*menu), std::vector<Camera*>{uiCamera});
    EXPECT_TRUE(log.Lines(LogLevel::Info).empty());
}

TEST_F(UICameraTest, AMainCameraWithoutPipelineDataOrAMissingUICameraIsLoggedAndSkipped) {
    Camera* plain = nullptr;
    Load("Plain", [&](engine::Scene& s) { plain = &MainCamera(s, false); });
    // The main camera is remembered even though nothing can be stacked on it.
    EXPECT_EQ(stacker->MainCamera(), plain);
    EXPECT_EQ(log.Lines(LogLevel::Info),
              std::vector<std::string>{
                  "The main camera does not use the render pipeline's camera data."});

    // Drops the first load's line, so that the comparison below sees the second load alone.
    log.Clear();
    stacker->uiCamera = nullptr;
    Camera* battle = nullptr;
    Load("Battle", [&](engine::Scene& s) { battle = &MainCamera(s, true); });
    EXPECT_EQ(log.Lines(LogLevel::Info),
              std::vector<std::string>{"UI Camera not found in the loaded scene!"});
    // Besides the info line, the missing camera gives one error, and the load still completes.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(StackOf(*battle).empty());

    // The editor's validation takes the camera on the same object.
    stacker->OnValidate();
    EXPECT_EQ(stacker->uiCamera.Get(), uiCamera);
}

TEST_F(UICameraTest, ASceneWithoutMainCameraIsLoggedInsteadOfFailing) {
    Load("Empty", [](engine::Scene& s) { s.CreateObject("Nothing"); });
    EXPECT_EQ(stacker->MainCamera(), nullptr);
    EXPECT_EQ(log.Lines(LogLevel::Info),
              std::vector<std::string>{
                  "The loaded scene has no main camera; the UI camera is not stacked."});
}

TEST_F(UICameraTest, AMainCameraKeptAcrossLoadsStacksTheUICameraOnce) {
    // This main camera sits in the persistent scene, so both loads meet the same one. Appending at
    // each load without a check would leave two entries; the test expects one.
    Camera& kept = MainCamera(app.scenes().persistentScene(), true);
    Load("Battle", [](engine::Scene&) {});
    Load("Menu", [](engine::Scene&) {});
    EXPECT_EQ(stacker->MainCamera(), &kept);
    EXPECT_EQ(StackOf(kept), std::vector<Camera*>{uiCamera});
}

TEST_F(UICameraTest, ADisabledStackerIgnoresLoadsUntilEnabledAgain) {
    stacker->SetEnabled(false);
    Camera* battle = nullptr;
    Load("Battle", [&](engine::Scene& s) { battle = &MainCamera(s, true); });
    // A disabled stacker does not even note the main camera, so this stays null and not merely the
    // stack empty.
    EXPECT_EQ(stacker->MainCamera(), nullptr);
    EXPECT_TRUE(StackOf(*battle).empty());
    stacker->SetEnabled(true);
    Camera* menu = nullptr;
    Load("Menu", [&](engine::Scene& s) { menu = &MainCamera(s, true); });
    EXPECT_EQ(StackOf(*menu), std::vector<Camera*>{uiCamera});
}

}  // namespace
