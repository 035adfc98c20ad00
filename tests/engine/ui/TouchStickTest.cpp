/*
 * Checks an on-screen stick by pressing, moving and releasing a simulated pointer, with a frame
 * stepped so that the input is handled. A press inside the stick's area sets its centre, and later
 * moves raise a callback with the offset from that centre, divided by the radius and limited to
 * length 1. The fixture collects these offsets in `amounts`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/TouchStick.hpp"
#include "tests/engine/ui/UITestSupport.hpp"

namespace {

using engine::Input;
using engine::Vector2;

class TouchStickTest : public ui_test::UITest {
protected:
    TouchStickTest() {
        MakeEventSystem();
        engine::Canvas& canvas = MakeCanvas("Canvas");
        // The lower half of the screen.
        engine::Image& area = MakeImage(canvas.sceneObject(), "Stick", {0, -480}, {1080, 960});
        stick = &area.sceneObject().AddComponent<engine::TouchStick>();
        stick->radius = 100.0f;
        connection = stick->OnExecuted.Connect([this](engine::TouchStick& from, Vector2 amount) {
            EXPECT_EQ(&from, stick);
            amounts.push_back(amount);
        });
    }
    void Frame() { app.Step(1.0f / 60.0f); }

    engine::TouchStick* stick = nullptr;
    std::vector<Vector2> amounts;
    // Declared after `amounts`, so it is destroyed before the vector the handler writes to.
    engine::ScopedConnection connection;
};

TEST_F(TouchStickTest, APressCentresItAndEachMoveReportsTheClampedOffset) {
    Input::PressPointer(0, {300, 400});
    Frame();
    EXPECT_TRUE(stick->held());
    EXPECT_EQ(stick->center(), (Vector2{300, 400}));
    EXPECT_TRUE(amounts.empty());       // the press alone raises nothing
    Input::MovePointer(0, {303, 400});  // a move smaller than the drag threshold counts too
    Frame();
    Input::MovePointer(0, {300, 450});
    Frame();
    Input::MovePointer(0, {600, 400});  // beyond the radius: on the unit circle
    Frame();
    Frame();  // no move, no call
    // Offsets of 3, 50 and 300 over the radius of 100 give 0.03, 0.5 and 3, and the last is
    // limited to 1.
    ASSERT_EQ(amounts.size(), 3u);
    EXPECT_FLOAT_EQ(amounts[0].x, 0.03f);
    EXPECT_FLOAT_EQ(amounts[1].y, 0.5f);
    EXPECT_FLOAT_EQ(amounts[2].x, 1.0f);
    EXPECT_FLOAT_EQ(amounts[2].y, 0.0f);
    Input::ReleasePointer(0);
    Frame();
    EXPECT_EQ(amounts.size(), 3u);
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->amount(), Vector2::zero());
    // The next press centres it afresh.
    Input::PressPointer(0, {700, 200});
    Frame();
    // From the new centre, 150 - 200 = -50 gives -0.5.
    Input::MovePointer(0, {700, 150});
    Frame();
    ASSERT_EQ(amounts.size(), 4u);
    EXPECT_FLOAT_EQ(amounts[3].y, -0.5f);
    Input::ReleasePointer(0);
    Frame();
}

TEST_F(TouchStickTest, APressOutsideItsAreaIsNotItsOwn) {
    // The area covers y 0 to 960, so 1500 lies above it. The move that follows shows that a drag
    // begun outside is not picked up either.
    Input::PressPointer(0, {540, 1500});  // upper half
    Frame();
    Input::MovePointer(0, {640, 1500});
    Frame();
    EXPECT_FALSE(stick->held());
    EXPECT_TRUE(amounts.empty());
    Input::ReleasePointer(0);
    Frame();
}

}  // namespace
