/*
 * Drives input frame by frame: the tests feed pointer and key events through Input's static calls,
 * advance the fixture's Application by a step, then read what that frame reports. A fed press
 * stays pending until the step, so the order of feeding, stepping and reading matters throughout.
 * In the last two tests a picker turns the primary pointer's press into a scene object, and a
 * handler found from that object receives the down, held and up calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/ColliderPointerPicker.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vector2;

// GoogleTest builds a new fixture for each test, so no test shares its Application with another.
// The member outlives the locals of a test body, which matters for anything local that Input still
// points to.
class InputTest : public ::testing::Test {
protected:
    // Runs one frame of a sixtieth of a second, in which the input fed so far takes effect.
    void Step() { app.Step(1.0f / 60.0f); }

    engine::Application app;
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesAndLeavesTheFrameAfterItEnds) {
    Input::PressPointer(0, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0);  // fed input waits for the frame
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::MovePointer(0, {110, 200});
    // Two moves before one step merge into one. The position is the last one fed, and the delta
    // runs from the previous frame's position: (130, 190) - (100, 200) = (30, -10).
    Input::MovePointer(0, {130, 190});
    Step();
    const engine::Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.position, Vector2(130, 190));
    EXPECT_EQ(moved.deltaPosition, Vector2(30, -10));
    EXPECT_EQ(moved.pressPosition, Vector2(100, 200));
    Input::ReleasePointer(0);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::PressPointer(3, {1, 1});
    // A press cancelled before its first frame reports Canceled at once, and no Began is seen for
    // it.
    Input::CancelPointer(3);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
}

TEST_F(InputTest, ThePrimaryPointerIsTheFirstPressedWhileNoneWasHeld) {
    Input::PressPointer(0, {10, 10});
    Step();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    Input::PressPointer(1, {50, 50});
    Step();
    // A second finger is not the primary pointer.
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vector2(10, 10));
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::ReleasePointer(0);
    Step();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    Step();
    // Finger 1 is still down but was pressed while finger 0 was primary.
    EXPECT_FALSE(Input::GetPointer());
    Input::ReleasePointer(1);
    // Finger 1 is released before the mouse is pressed, so nothing is held at that moment and the
    // mouse becomes the primary pointer within the same frame.
    Input::PressPointer(Input::kMousePointerId, {300, 400});
    Step();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::touchCount(), 1);  // the finger that ended; the mouse is no touch
    Input::ReleasePointer(Input::kMousePointerId, {310, 400});
    Step();
    Step();
    // The mouse stays where it was released.
    EXPECT_EQ(Input::pointerPosition(), Vector2(310, 400));
}

// A frame takes in at most one press and its release for a given pointer or key, and the next
// press is carried over. Press, release, press thus gives down and up in the first frame, then
// down and held in the second, so code that polls once a frame misses neither press.
TEST_F(InputTest, APressAndReleaseInOneFrameShowBothAndNoFrameLosesAPress) {
    Input::PressPointer(0, {5, 5});
    Input::ReleasePointer(0);
    // Pressed again before the frame: that press waits for the next frame.
    Input::PressPointer(0, {7, 7});
    Step();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    Step();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vector2(7, 7));

    Input::PressKey(Key::W);
    Input::ReleaseKey(Key::W);
    Input::PressKey(Key::W);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_FALSE(Input::GetKey(Key::W));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
}

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    Input::PressKey(Key::C);
    Input::PressKey(Key::F);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::C));
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_FALSE(Input::GetKeyDown(Key::A));
    EXPECT_TRUE(Input::anyKeyDown());
    Input::PressKey(Key::C);  // a host's key repeat changes nothing
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::C));
    EXPECT_TRUE(Input::GetKey(Key::C));
    EXPECT_FALSE(Input::anyKeyDown());
    Input::ReleaseKey(Key::C);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::C));
    EXPECT_FALSE(Input::GetKey(Key::C));
    EXPECT_TRUE(Input::GetKey(Key::F));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(Key::C));
    // F is still held here. The reset drops it without a release, so the next frame reports
    // neither held nor up; code waiting for GetKeyUp gets no signal from a reset.
    Input::ResetAll();
    Step();
    EXPECT_FALSE(Input::GetKey(Key::F));
    EXPECT_FALSE(Input::GetKeyUp(Key::F));
}

TEST_F(InputTest, BadFeedsAreLoggedAndDropped) {
    engine::CapturingLogSink log;
    Input::ReleasePointer(2);
    Input::MovePointer(2, {1, 1});
    Input::PressPointer(-5, {1, 1});
    Input::PressKey(Key::Count);
    Input::PressPointer(0, {1, 1});
    Input::PressPointer(0, {2, 2});
    Step();
    // The five bad calls above leave five entries, three warnings and two errors. GetTouch(5)
    // comes later because it logs an error of its own and would change the count.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "pressed while already down"));
    EXPECT_EQ(Input::touchCount(), 1);
    // The second press of finger 0 is dropped whole, so its position (2, 2) does not replace (1,
    // 1).
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
    // A bad index yields a touch whose fingerId is 0, the same as a real finger 0. Callers have to
    // check the index against touchCount() rather than judge by the result.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no touch at index 5"));
}

// Writes what the world pointer does to it.
class WorldProbe : public engine::Component, public engine::WorldPointerHandler {
public:
    // Keeps a pointer to the caller's journal, which must therefore live for as long as pointer
    // calls can arrive.
    explicit WorldProbe(std::vector<std::string>& journal) : _journal(&journal) {}
    void OnWorldPointerDown() override { _journal->push_back(name() + ".down"); }
    void OnWorldPointerHeld() override { _journal->push_back(name() + ".held"); }
    void OnWorldPointerUp() override { _journal->push_back(name() + ".up"); }

private:
    std::vector<std::string>* _journal;
};

// Picks one object for points left of x = 500.
class FixedPicker : public engine::WorldPointerPicker {
public:
    engine::SceneObject* target = nullptr;
    // Records the points queried, so a test can tell how often the picker was consulted as well as
    // what it returned.
    std::vector<Vector2> asked;
    engine::SceneObject* Pick(Vector2 point) override {
        asked.push_back(point);
        return point.x < 500 ? target : nullptr;
    }
};

TEST_F(InputTest, WorldObjectsHearThePrimaryPointerThroughThePicker) {
    std::vector<std::string> journal;
    engine::SceneObject& item = app.scenes().persistentScene().CreateObject("item");
    item.AddComponent<WorldProbe>(journal);
    // The picker returns this child while the probe sits on its parent, so the calls have to find
    // their handler by going up the hierarchy.
    engine::SceneObject& square = item.CreateChild("square");
    FixedPicker picker;
    picker.target = &square;

    // Without a picker nothing is called.
    Input::PressPointer(0, {100, 100});
    Step();
    Input::ReleasePointer(0);
    Step();
    EXPECT_TRUE(journal.empty());

    Input::SetWorldPointerPicker(&picker);
    Input::PressPointer(0, {100, 100});
    Step();
    Step();
    Input::MovePointer(0, {900, 100});  // held calls go on off the object
    Step();
    Input::ReleasePointer(0);
    Step();
    // Four frames give four entries. The object is picked on the press and kept until the release:
    // the picker is asked once, at (100, 100), although the pointer later moves to x = 900, where
    // Pick would return null.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"item.down", "item.held", "item.held", "item.up"}));
    EXPECT_EQ(picker.asked, std::vector<Vector2>{Vector2(100, 100)});

    journal.clear();
    Input::PressPointer(0, {100, 100});
    Input::ReleasePointer(0);
    Input::PressPointer(1, {100, 100});  // not primary: no call
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"item.down", "item.up"}));
    // The picker is a local, destroyed before the fixture's application, so Input must let go of
    // it first.
    Input::SetWorldPointerPicker(nullptr);
}

TEST_F(InputTest, TheColliderPickerFindsTheObjectUnderThePointerThroughTheCamera) {
    engine::Screen::SetSize(1080, 1920);
    std::vector<std::string> journal;
    engine::Scene& scene = app.scenes().persistentScene();
    engine::SceneObject& item = scene.CreateObject("item");
    item.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
    item.AddComponent<WorldProbe>(journal);
    engine::SceneObject& view = scene.CreateObject("view");
    view.transform().SetPosition({0, 0, -10});
    view.AddComponent<engine::Camera>();
    // Adding the component registers it with Input as the picker, and disabling it below clears
    // that registration.
    auto& picker = view.AddComponent<engine::ColliderPointerPicker>();
    EXPECT_EQ(Input::worldPointerPicker(), &picker);

    // (540, 960) is the middle of the 1080 by 1920 screen, so the ray from the camera at z = -10
    // meets the box of size 2. From (20, 20), near a corner, the ray misses it.
    Input::PressPointer(0, {540, 960});
    Input::ReleasePointer(0);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"item.down", "item.up"}));
    journal.clear();
    Input::PressPointer(0, {20, 20});
    Input::ReleasePointer(0);
    Step();
    EXPECT_TRUE(journal.empty());
    // An empty mask excludes the box's layer, so the same central press that hit before now finds
    // nothing.
    picker.layerMask = engine::LayerMask::Nothing();
    Input::PressPointer(0, {540, 960});
    Input::ReleasePointer(0);
    Step();
    EXPECT_TRUE(journal.empty());
    picker.SetEnabled(false);
    EXPECT_EQ(Input::worldPointerPicker(), nullptr);
}

}  // namespace
