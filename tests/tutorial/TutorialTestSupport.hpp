/*
 * Gives tutorial tests an application with a fixed frame length and a scene that holds the
 * services, the game manager and the overlay. Load registers the scene, sets up its installers,
 * builds the overlay, lets the test add objects and bindings, and steps one frame so that the
 * scene is up when it returns. From then on the test moves time with Advance. The raw pointers in
 * the fixture refer to objects of that scene: they are null before Load and valid only while the
 * scene lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/composition/FtueInstaller.hpp"
#include "framework/composition/GridAndDragDropInstaller.hpp"
#include "framework/composition/SackwenInventoryInstaller.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/scenes/GameManager.hpp"
#include "tests/support/LambdaInstaller.hpp"
#include "tests/support/SceneServices.hpp"
#include "tutorial/DialogueView.hpp"
#include "tutorial/FocusDimImage.hpp"
#include "tutorial/FocusedMaskView.hpp"
#include "tutorial/GestureView.hpp"

namespace tutorial_test {

// Exact in binary, so waits add up without rounding.
inline constexpr float kStep = 0.0625f;

// A scene with the tutorial overlay on its own canvas (the dim layer with its hole, the hand,
// the dialogue box, the gesture hand), the game manager and what a test adds.
class TutorialFixture : public ::testing::Test {
protected:
    TutorialFixture() {
        // Save data, the random seed and the screen size are shared by the whole process, so they
        // are set afresh for each test before a scene loads.
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(99u);
        engine::Screen::SetSize(1080, 1920);
        app->SetFrameStep(kStep);
    }
    ~TutorialFixture() override {
        // The time scale would carry over into the next test. The application goes while the
        // storage, haptics and installers that its scene points to still exist, and the save store
        // is reset last so that nothing written during the shutdown remains.
        engine::Time::SetTimeScale(1.0f);
        app.reset();
        engine::SaveStore::ResetDefault();
    }

    // build runs once the overlay exists, so it may use mask, dialogue and gesture; bind adds to
    // the scene's container. Either can be left out.
    engine::Scene& Load(std::function<void(engine::Scene&)> build = {},
                        std::function<void(engine::Context&)> bind = {}) {
        // Both functions are captured by value, because the registered builder is stored beyond
        // this call and references to the parameters would dangle.
        app->scenes().Register("Battle", [this, build, bind](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [this, bind](engine::SceneContext& context) {
                context.installers = {&gridInstaller, &inventoryInstaller, &ftueInstaller};
                context.sceneObject().AddComponent<test_support::LambdaInstaller>().install =
                    [this, bind](engine::Context& c) {
                        test_support::SceneServices::Bind(c, haptics, &storage);
                        c.Bind<Quarnel::GameManager>().FromHierarchy();
                        // Calling an empty std::function throws, so the default has to be checked
                        // for.
                        if (bind) bind(c);
                    };
            });
            // Gives the FromHierarchy binding above its component to find in the scene.
            gameManager = &scene.CreateObject("Services").AddComponent<Quarnel::GameManager>();
            BuildOverlay(scene);
            if (build) build(scene);
        });
        // This only asks for the load. The step below carries it out, so the active scene is read
        // after it.
        app->scenes().LoadSceneAsync("Battle");
        app->Step(kStep);
        return *app->scenes().activeScene();
    }

    static engine::RectTransform& Rect(engine::SceneObject& parent, const std::string& name,
                                       engine::Vector2 at, engine::Vector2 size) {
        auto& rect = parent.CreateChild(name).AddComponent<engine::RectTransform>();
        rect.SetAnchoredPositionField(at);
        rect.SetSizeDelta(size);
        return rect;
    }

    // A screen button at a point, on its own canvas below the overlay.
    engine::Button& ScreenButton(engine::Scene& scene, const std::string& name, engine::Vector2 at,
                                 engine::Vector2 size) {
        // The canvas is made on the first call and shared by later buttons. It belongs to the
        // scene of that call, so a test that uses it should load just one scene.
        if (!screen) {
            engine::SceneObject& object = scene.CreateObject("ScreenCanvas");
            // Lower than the overlay's 50, so the mask and the dialogue lie above the test's own
            // buttons.
            object.AddComponent<engine::Canvas>().sortingOrder = 10;
            object.AddComponent<engine::GraphicRaycaster>();
            screen = &object;
        }
        engine::RectTransform& rect = Rect(*screen, name, at, size);
        rect.sceneObject().AddComponent<engine::Image>();
        return rect.sceneObject().AddComponent<engine::Button>();
    }

    void Advance(float seconds) { app->Advance(seconds); }

    engine::CapturingLogSink log;  // first, so it sees the application's end too
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    // Must stay ahead of haptics, whose initialiser takes its address: members are built in the
    // order of declaration.
    StorageManager storage;
    HapticManager haptics{&storage};
    GridAndDragDropInstaller gridInstaller;
    SackwenInventoryInstaller inventoryInstaller;
    FtueInstaller ftueInstaller;
    Quarnel::GameManager* gameManager = nullptr;
    FocusedMaskView* mask = nullptr;
    DialogueView* dialogue = nullptr;
    GestureView* gesture = nullptr;
    engine::RectTransform* hole = nullptr;
    engine::RectTransform* hand = nullptr;
    engine::SceneObject* screen = nullptr;

private:
    // The mask and the gesture hand are siblings on one canvas; the dim layer, the hole, the
    // pointing hand and the dialogue box hang below the mask. Each view's fields are filled by
    // hand once the object they name exists.
    void BuildOverlay(engine::Scene& scene) {
        engine::SceneObject& canvas = scene.CreateObject("TutorialCanvas");
        canvas.AddComponent<engine::Canvas>().sortingOrder = 50;
        canvas.AddComponent<engine::GraphicRaycaster>();
        engine::SceneObject& maskObject =
            Rect(canvas, "Mask", {}, {1080.0f, 1920.0f}).sceneObject();
        mask = &maskObject.AddComponent<FocusedMaskView>();
        engine::SceneObject& focus =
            Rect(maskObject, "Focus", {}, {1080.0f, 1920.0f}).sceneObject();
        auto& dim =
            Rect(focus, "Dim", {}, {1080.0f, 1920.0f}).sceneObject().AddComponent<FocusDimImage>();
        hole = &Rect(focus, "Hole", {10.0f, 20.0f}, {50.0f, 60.0f});
        // With these anchors and its own offset and size, the hole does not start from a neutral
        // layout, so leftovers of it would show after a focus.
        hole->SetAnchorMin({0.4f, 0.4f});
        hole->SetAnchorMax({0.6f, 0.6f});
        // The dim layer and the mask view must share this one rect, or the gap in the dimming
        // would not follow the focus.
        dim.hole = hole;
        mask->focusParent = focus;
        mask->focusRect = hole;
        hand = &Rect(maskObject, "Hand", {}, {40.0f, 40.0f});
        // The hand is only a picture; as a raycast target it could take touches meant for what
        // lies beneath it.
        hand->sceneObject().AddComponent<engine::Image>().raycastTarget = false;
        mask->handRect = hand;
        engine::SceneObject& box =
            Rect(maskObject, "DialogueBox", {0.0f, -300.0f}, {100.0f, 100.0f}).sceneObject();
        dialogue = &box.AddComponent<DialogueView>();
        engine::RectTransform& panel = Rect(box, "Panel", {}, {900.0f, 380.0f});
        panel.sceneObject().AddComponent<engine::Image>();
        dialogue->dialoguePanel = panel.sceneObject();
        // The view's rect is the 900 x 380 panel, not the 100 x 100 box that carries the
        // component.
        dialogue->dialogueRect = panel;
        dialogue->dialogueText = Rect(panel.sceneObject(), "Text", {}, {800.0f, 200.0f})
                                     .sceneObject()
                                     .AddComponent<engine::TextLabel>();
        engine::RectTransform& ok =
            Rect(panel.sceneObject(), "Ok", {0.0f, -120.0f}, {300.0f, 100.0f});
        ok.sceneObject().AddComponent<engine::Image>();
        dialogue->button = ok.sceneObject().AddComponent<engine::Button>();
        mask->dialogueView = *dialogue;
        engine::SceneObject& gestureObject =
            Rect(canvas, "Gesture", {}, {1080.0f, 1920.0f}).sceneObject();
        gesture = &gestureObject.AddComponent<GestureView>();
        engine::RectTransform& gestureHand = Rect(gestureObject, "GestureHand", {}, {40.0f, 40.0f});
        gesture->handImage = gestureHand.sceneObject().AddComponent<engine::Image>();
        gesture->handRect = gestureHand;
    }
};

}  // namespace tutorial_test
