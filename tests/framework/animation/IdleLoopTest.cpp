/*
 * Runs looping movement, looping scaling and a pointer-following finger in a scene that is loaded
 * while the game is paused. A shared helper registers the scene, sets the time scale to 0, loads
 * the scene and steps one frame, so the first value a test reads already includes 0.125 s of
 * animation. The loop tests then collect one value per step and compare the whole series, while
 * the finger test feeds pointer events in before a step and checks the result after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "framework/animation/MoveLoop.hpp"
#include "framework/animation/ScaleLoop.hpp"
#include "framework/views/FingerVisual.hpp"

namespace {

// Half a loop of the default 0.25 s.
constexpr float kStep = 0.125f;

// Loads one scene built by `build` and plays its first frame, paused: the loops are screen
// visuals and keep going at time scale 0.
void Load(engine::Application& app, const std::function<void(engine::Scene&)>& build) {
    // The registered lambda refers to `build` without copying it. The scene is built during the
    // Step below, while `build` is still alive, and must not be loaded again once Load has
    // returned.
    app.scenes().Register("Menu", [&](engine::Scene& scene) { build(scene); });
    engine::Time::SetTimeScale(0.0f);
    app.scenes().LoadSceneAsync("Menu");
    app.Step(kStep);
}

TEST(IdleLoopTest, AMoveLoopOnAUiElementBobsVerticallyOnlyAndElsewhereByTheWholeVector) {
    for (bool isUi : {true, false}) {
        SCOPED_TRACE(isUi ? "ui" : "world");
        engine::Application app;
        engine::Transform* moved = nullptr;
        Load(app, [&](engine::Scene& scene) {
            engine::SceneObject& arrow = scene.CreateObject("Arrow");
            // Starting away from the origin shows that moveBy is added to the object's own
            // position.
            arrow.transform().SetLocalPosition({5.0f, 5.0f, 0.0f});
            auto& loop = arrow.AddComponent<MoveLoop>();
            loop.isUi = isUi;
            loop.moveBy = {10.0f, 20.0f, 0.0f};
            moved = &arrow.transform();
        });
        // The first entry is half a loop in, not the start: y is 5 + 20 / 2 = 15.
        std::vector<engine::Vector3> positions{moved->localPosition()};
        for (int i = 0; i < 4; ++i) {
            app.Step(kStep);
            positions.push_back(moved->localPosition());
        }
        // Switches the expected horizontal movement off for UI: x stays at 5 there, while in the
        // world it runs 10, 15, 10, 5, 10.
        const float x = isUi ? 0.0f : 1.0f;
        // Out and back at constant speed: the far point comes at 0.25 s, the start again at 0.5 s,
        // and the last entry shows the next round beginning without a jump.
        EXPECT_EQ(positions, (std::vector<engine::Vector3>{{5.0f + 5.0f * x, 15.0f, 0.0f},
                                                           {5.0f + 10.0f * x, 25.0f, 0.0f},
                                                           {5.0f + 5.0f * x, 15.0f, 0.0f},
                                                           {5.0f, 5.0f, 0.0f},
                                                           {5.0f + 5.0f * x, 15.0f, 0.0f}}));
    }
}

TEST(IdleLoopTest, AScaleLoopPulsesFromItsScaleToThatScalePlusScaleAdd) {
    engine::Application app;
    engine::Transform* pulsing = nullptr;
    Load(app, [&](engine::Scene& scene) {
        engine::SceneObject& badge = scene.CreateObject("Badge");
        badge.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        // scaleAdd is an amount, not a target or a factor: from 2 the peak is 2.5 in x and 3 in y,
        // and z stays at 1 because nothing is added to it.
        badge.AddComponent<ScaleLoop>().scaleAdd = {0.5f, 1.0f, 0.0f};
        pulsing = &badge.transform();
    });
    std::vector<engine::Vector3> scales{pulsing->localScale()};
    for (int i = 0; i < 3; ++i) {
        app.Step(kStep);
        scales.push_back(pulsing->localScale());
    }
    EXPECT_EQ(
        scales,
        (std::vector<engine::Vector3>{
            {2.25f, 2.5f, 1.0f}, {2.5f, 3.0f, 1.0f}, {2.25f, 2.5f, 1.0f}, {2.0f, 2.0f, 1.0f}}));
}

TEST(IdleLoopTest, TheFingerFollowsThePointerAndPressesWhileItIsDown) {
    engine::Application app;
    FingerVisual* finger = nullptr;
    engine::Sprite up{"FingerUp"};
    engine::Sprite down{"FingerDown"};
    Load(app, [&](engine::Scene& scene) {
        engine::SceneObject& object = scene.CreateObject("Finger");
        finger = &object.AddComponent<FingerVisual>();
        engine::SceneObject& holder = object.CreateChild("Holder");
        // The depth of 3 must survive every pointer move, since pointer positions supply just x
        // and y.
        holder.transform().SetPosition({0.0f, 0.0f, 3.0f});
        finger->fingerHolder = &holder.transform();
        engine::SceneObject& image = holder.CreateChild("Image");
        // Starts hidden so that the check after loading shows the finger turning its own image on.
        image.SetActive(false);
        finger->fingerImage = &image.AddComponent<engine::Image>();
        finger->fingerUp = &up;
        finger->fingerDown = &down;
    });
    engine::Image& image = *finger->fingerImage;
    EXPECT_TRUE(image.sceneObject().active());
    // No sprite is chosen until the pointer does something.
    EXPECT_EQ(image.sprite, nullptr);

    engine::Input::PressPointer(0, {300.0f, 400.0f});
    app.Step(kStep);
    EXPECT_EQ(finger->fingerHolder->position(), (engine::Vector3{300.0f, 400.0f, 3.0f}));
    EXPECT_EQ(image.sprite, &down);
    engine::Input::MovePointer(0, {350.0f, 420.0f});
    app.Step(kStep);
    EXPECT_EQ(finger->fingerHolder->position(), (engine::Vector3{350.0f, 420.0f, 3.0f}));
    // Moving with the pointer still down shifts the holder but keeps the pressed sprite.
    EXPECT_EQ(image.sprite, &down);
    engine::Input::ReleasePointer(0);
    app.Step(kStep);
    EXPECT_EQ(image.sprite, &up);

    // A tap within one frame ends up.
    engine::Input::PressPointer(0, {10.0f, 10.0f});
    // Press and release both arrive before the next step. The release decides the sprite, yet the
    // holder still jumps to the place of the tap.
    engine::Input::ReleasePointer(0);
    app.Step(kStep);
    EXPECT_EQ(image.sprite, &up);
    EXPECT_EQ(finger->fingerHolder->position(), (engine::Vector3{10.0f, 10.0f, 3.0f}));
}

}  // namespace
