#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TouchDriver.hpp"
#include "engine/input/ColliderPointerPicker.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "tests/engine/ui/UITestSupport.hpp"

namespace {

using engine::Vector2;

// Notes its world pointer calls with where the pointer was.
class FingerProbe : public engine::Component, public engine::WorldPointerHandler {
public:
    explicit FingerProbe(std::vector<std::string>& journal) : _journal(&journal) {}
    void OnWorldPointerDown() override { Note("down"); }
    void OnWorldPointerHeld() override { Note("held"); }
    void OnWorldPointerUp() override { Note("up"); }

private:
    void Note(const char* what) {
        const Vector2 p = engine::Input::pointerPosition();
        _journal->push_back(std::string(what) + "(" + std::to_string(static_cast<int>(p.x)) + "," +
                            std::to_string(static_cast<int>(p.y)) + ")");
    }
    std::vector<std::string>* _journal;
};

class TouchDriverTest : public ui_test::UITest {
protected:
    // One frame as the host runs it: the finger's step, then the frame.
    void Frame() {
        touch.BeforeFrame();
        app.Step(1.0f / 120.0f);
    }
    int FramesUntilIdle() {
        int frames = 0;
        while (touch.Busy() && frames < 1000) {
            Frame();
            ++frames;
        }
        return frames;
    }

    TouchDriver touch;
};

TEST_F(TouchDriverTest, ATapClicksTheFrontButtonAndNothingCoveredOrLocked) {
    MakeEventSystem();
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& image = MakeImage(canvas.sceneObject(), "button", {100, -200}, {200, 100});
    auto& button = image.sceneObject().AddComponent<engine::Button>();
    MakeImage(image.sceneObject(), "label", {0, 0}, {50, 20});  // a child does not cover it
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    app.Step(1.0f / 120.0f);

    const auto point = screen_targets::TapPointOf(button);
    ASSERT_TRUE(point);
    EXPECT_EQ(*point, Vector2(640, 760));
    ASSERT_TRUE(touch.Tap(*point));
    EXPECT_FALSE(touch.Tap(*point));  // one gesture at a time
    EXPECT_EQ(FramesUntilIdle(), TouchDriver::kTapHoldFrames + 1);
    EXPECT_EQ(clicks, 1);

    // A panel in front takes the finger; a button that cannot click is not a target either.
    engine::Canvas& over = MakeCanvas("Over", 5);
    engine::Image& panel = MakeImage(over.sceneObject(), "panel", {0, 0}, {1080, 1920});
    app.Step(1.0f / 120.0f);
    EXPECT_FALSE(screen_targets::TapPointOf(button));
    panel.sceneObject().SetActive(false);
    EXPECT_TRUE(screen_targets::TapPointOf(button));
    button.interactable = false;
    EXPECT_FALSE(screen_targets::TapPointOf(button));
}

TEST_F(TouchDriverTest, ADragPressesHoldsMovesInStepsAndReleasesOnAPickedCollider) {
    engine::SceneObject& item = NewObject("item");
    item.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
    item.AddComponent<FingerProbe>(journal);
    engine::SceneObject& view = NewObject("view");
    view.SetTag(engine::Camera::kMainCameraTag);
    view.transform().SetPosition({0, 0, -10});
    auto& camera = view.AddComponent<engine::Camera>();
    view.AddComponent<engine::ColliderPointerPicker>();
    app.Step(1.0f / 120.0f);

    const auto from = screen_targets::WorldToScreen(camera, item.transform().position());
    ASSERT_TRUE(from);
    EXPECT_EQ(*from, Vector2(540, 960));
    EXPECT_FALSE(screen_targets::WorldToScreen(camera, {0, 0, -20}));  // behind the camera

    ASSERT_TRUE(touch.Drag(*from, {740, 560}, 2, 2, 1));
    EXPECT_EQ(FramesUntilIdle(), 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"down(540,960)", "held(540,960)", "held(540,960)",
                                                 "held(640,760)", "held(740,560)", "held(740,560)",
                                                 "up(740,560)"}));
    app.Step(1.0f / 120.0f);
    EXPECT_EQ(engine::Input::touchCount(), 0);  // the finger is off the screen

    // A held drag rests on its end point until it is released; nothing else starts meanwhile.
    journal.clear();
    ASSERT_TRUE(touch.DragAndHold(*from, {740, 560}, 0, 1));
    Frame();
    Frame();
    EXPECT_TRUE(touch.Holding());
    EXPECT_FALSE(touch.Tap(*from));
    Frame();
    // A resting finger moves on and rests again where it went.
    ASSERT_TRUE(touch.MoveHeld({700, 600}));
    Frame();
    EXPECT_TRUE(touch.Holding());
    touch.Release();
    Frame();
    EXPECT_FALSE(touch.Holding());
    EXPECT_FALSE(touch.MoveHeld({700, 600}));  // no finger rests
    EXPECT_EQ(journal, (std::vector<std::string>{"down(540,960)", "held(740,560)", "held(740,560)",
                                                 "held(700,600)", "up(700,600)"}));

    // A cancel lifts the finger at once, mid-gesture.
    journal.clear();
    ASSERT_TRUE(touch.Drag(*from, {740, 560}, 5, 2, 1));
    Frame();
    Frame();
    touch.Cancel();
    EXPECT_FALSE(touch.Busy());
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"down(540,960)", "held(540,960)", "up(540,960)"}));
}

}  // namespace
