/*
 * Checks a vertical scroll view through its calls and through simulated pointer input, one frame
 * at a time. The fixture builds the view, its content and an event system on a canvas, and
 * collects in `changes` the vertical position that each value callback reports. Input is placed
 * first and handled when a frame runs, so a test presses, moves or releases and then steps before
 * it looks. The expected numbers rest on a travel of 600, the content's 1000 less the viewport's
 * 400, and on frames of 0.1 s.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "tests/engine/ui/UITestSupport.hpp"

namespace {

using engine::Input;
using engine::Vector2;

// A 400 x 400 vertical scroll view at the centre (x 340..740, y 760..1160) over content 1000
// tall whose top starts at the viewport's top.
class ScrollRectTest : public ui_test::UITest {
protected:
    ScrollRectTest() {
        MakeEventSystem();
        engine::Canvas& canvas = MakeCanvas("Canvas");
        engine::Image& view = MakeImage(canvas.sceneObject(), "scroll", {0, 0}, {400, 400});
        view.sceneObject().AddComponent<engine::RectMask>();
        scroll = &view.sceneObject().AddComponent<engine::ScrollRect>();
        engine::Image& inside = MakeImage(view.sceneObject(), "content", {0, 200}, {400, 1000});
        content = inside.GetComponent<engine::RectTransform>();
        // With the pivot on the top edge, the content's anchored y is the height of its top above
        // the viewport's centre: 200 at the start, half the viewport's 400, and 800 when scrolled
        // to the bottom.
        content->SetPivot({0.5f, 1.0f});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->OnValueChanged.Add([this](Vector2 position) { changes.push_back(position.y); });
        app.Step(kStep);
        // Drops whatever the first frame reported, so a test sees just the changes it causes
        // itself.
        changes.clear();
    }

    void Step() { app.Step(kStep); }

    static constexpr float kStep = 0.1f;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<float> changes;
};

TEST_F(ScrollRectTest, NormalizedPositionsRunFromTheBottomToTheTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    // Content no wider than the viewport reads 0 across.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    // Position 0 puts the content's bottom on the viewport's bottom: 200 + 600 = 800.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 800));
    // A quarter of the 600 travel is 150, and 800 - 150 = 650.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 650));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    Step();
    // Two sets before one step are reported once, with the last value; the 0 in between is not
    // seen.
    EXPECT_EQ(changes, std::vector<float>{0.25f});
    Step();
    EXPECT_EQ(changes.size(), 1u);  // nothing moved

    // Set beyond the range, clamped movement brings it back at the next late update.
    scroll->SetVerticalNormalizedPosition(1.5f);
    // 1.5 asked for 800 - 900 = -100, which is outside 200 to 800, so the content goes back to the
    // nearer end.
    Step();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 200));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentUnderThePointerWithinTheClamp) {
    // With inertia on, the content could coast after the release and the last position would
    // depend on the speed of the drag.
    scroll->inertia = false;
    Input::PressPointer(0, {540, 960});
    Step();
    Input::MovePointer(0, {540, 1060});
    Step();
    // The pointer rose by 100 and the content with it, from 200 to 300. That leaves 500 of the 600
    // travel, which reads 5/6.
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 300));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 5.0f / 6.0f, 1e-6f);
    EXPECT_TRUE(scroll->isDragging());
    // Sideways movement does not move a vertical scroll view across.
    Input::MovePointer(0, {900, 2960});
    // The pointer is now 2000 above the press, which would put the content at 2200; the clamp
    // holds it at 800.
    Step();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 800));
    Input::ReleasePointer(0);
    Step();
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 800));
    EXPECT_EQ(changes, (std::vector<float>{5.0f / 6.0f, 0.0f}));
}

TEST_F(ScrollRectTest, AfterARelease_TheContentCoastsAndSlowsDown) {
    Input::PressPointer(0, {540, 960});
    Step();
    // Two equal moves give a steady speed to measure: 30 in 0.1 s is 300 per second, and the
    // content ends at 200 + 60 = 260.
    Input::MovePointer(0, {540, 990});
    Step();
    Input::MovePointer(0, {540, 1020});
    Step();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 260));
    EXPECT_FLOAT_EQ(scroll->velocity().y, 300.0f);
    Input::ReleasePointer(0);
    Step();
    // 300 per second times 0.135 to the power of 0.1 for each 0.1 s frame.
    EXPECT_NEAR(scroll->velocity().y, 245.5583f, 1e-2f);
    // The velocity is slowed first and then moves the content: 260 + 245.5583 x 0.1 = 284.5558.
    // Moving first would give 290.
    EXPECT_NEAR(content->anchoredPosition().y, 284.5558f, 1e-2f);
    Step();
    EXPECT_NEAR(scroll->velocity().y, 200.9963f, 1e-2f);
    EXPECT_NEAR(content->anchoredPosition().y, 304.6555f, 1e-2f);
    // Multiplying by a factor does not bring a velocity to zero: after 40 more frames about 0.07
    // would be left. The exact zero below shows that a small velocity is cut to a stop.
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    const float rest = content->anchoredPosition().y;
    Step();
    EXPECT_EQ(content->anchoredPosition().y, rest);

    // A press stops the coasting at once.
    scroll->SetVelocity({0, 500});
    Input::PressPointer(0, {540, 960});
    Step();
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    Input::ReleasePointer(0);
    Step();

    // Coasting into the clamp stops there.
    scroll->SetVelocity({0, 100000});
    // At this speed one frame would carry the content about 8185 units, far past the end at 800.
    Step();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 800));
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(ScrollRectTest, AButtonInTheContentLetsGoWhenTheViewScrolls) {
    engine::Image& image = MakeImage(content->sceneObject(), "button", {0, 400}, {200, 100});
    auto& button = image.sceneObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    // The button's centre: the content's top (1160) less 100.
    const Vector2 onButton{540, 1060};
    // Press and release both come before the step, so a single frame has to handle the whole
    // click.
    Input::PressPointer(0, onButton);
    Input::ReleasePointer(0);
    Step();
    EXPECT_EQ(clicks, 1);

    Input::PressPointer(0, onButton);
    Step();
    EXPECT_TRUE(button.isPointerDown());
    // A move of 30 counts as a drag: the button gives up its press, the content rises from 200 to
    // 230, and the release further down makes no second click.
    Input::MovePointer(0, {540, 1090});
    Step();
    EXPECT_FALSE(button.isPointerDown());
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 230));
    Input::ReleasePointer(0);
    Step();
    EXPECT_EQ(clicks, 1);
}

// The content's box is kept between measures while nothing it is made from changed: every such
// change must be seen, so the positions read as a scroll view made after the change reads them.
TEST_F(ScrollRectTest, AKeptContentBoxFollowsEveryChangeItIsMadeFrom) {
    engine::SceneObject& viewObject = scroll->sceneObject();
    engine::RectTransform& holder = MakeRect(viewObject, "holder", {0, 0}, {400, 400});
    // A sibling of the scroll view that is 300 tall instead of 400, so switching to it changes the
    // travel.
    engine::RectTransform& otherView =
        MakeRect(*viewObject.parentObject(), "otherView", {0, 60}, {400, 300});
    engine::RectTransform& otherContent =
        MakeRect(viewObject, "otherContent", {0, 300}, {800, 900});
    otherContent.SetPivot({0.5f, 1.0f});
    // Gives the reference value: a new scroll view on the same content has no box kept from
    // earlier. A scroll view without a set viewport measures against its own rectangle, and since
    // the twin sits on another object it has to be handed that rectangle.
    const auto fresh = [&] {
        auto& twin = NewObject("twin").AddComponent<engine::ScrollRect>();
        twin.viewport = scroll->viewport.Get() ? scroll->viewport.Get()
                                               : scroll->GetComponent<engine::RectTransform>();
        twin.content = scroll->content.Get();
        return twin.normalizedPosition();
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The cases build on each other, so their order counts: the parent is scaled and turned after
    // the content has been put under it, and the other viewport is moved once it is in use.
    // Earlier, those changes would not touch the measured box.
    const std::vector<Case> cases{
        {"content moved by its field",
         [&] {
             content->SetAnchoredPositionField({0, 500});
         }},
        {"content grown",
         [&] {
             content->SetSizeDelta({600, 1600});
         }},
        {"content pivot",
         [&] {
             content->SetPivot({0.0f, 0.5f});
         }},
        {"content transform moved",
         [&] {
             content->transform().SetLocalPosition({30, 100, 0});
         }},
        {"content under an offset parent",
         [&] {
             holder.SetAnchoredPositionField({50, -150});
             content->transform().SetParent(&holder.transform(), false);
         }},
        {"parent scaled",
         [&] {
             holder.transform().SetLocalScale({0.5f, 0.5f, 1});
         }},
        {"parent turned",
         [&] {
             holder.transform().SetLocalRotation(engine::Quaternion::Euler({0, 0, 90}));
         }},
        {"another viewport", [&] { scroll->viewport = &otherView; }},
        {"viewport moved",
         [&] {
             otherView.SetAnchoredPositionField({70, 60});
         }},
        {"another content", [&] { scroll->content = &otherContent; }},
    };
    // No frame is stepped in this loop, since the clamp in the late update could move the content
    // between two readings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const Vector2 before = scroll->normalizedPosition();
        ASSERT_EQ(scroll->normalizedPosition(), before);  // measured again: nothing changed
        c.apply();
        const Vector2 after = scroll->normalizedPosition();
        // If the change left the position as it was, a stale box would read right too and the next
        // check would prove nothing.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, fresh());
    }
}

}  // namespace
