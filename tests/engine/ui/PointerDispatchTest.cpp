/*
 * Checks how EventSystem turns pointer input into enter, down, drag, up, click and exit events.
 * Probes on images append their name and event to one shared journal; a test queues Input calls,
 * runs a frame through StepAndTake and compares the whole journal, so the order of events counts
 * as much as their presence. Touches, the mouse, nested objects, several pointers and the choice
 * of the current EventSystem are covered.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UITestSupport.hpp"

namespace {

using engine::Input;
using engine::Vector2;
using ui_test::ClickProbe;
using ui_test::PointerProbe;
using Journal = std::vector<std::string>;

class PointerDispatchTest : public ui_test::UITest {
protected:
    PointerDispatchTest() {
        MakeEventSystem();
        canvas = &MakeCanvas("Canvas");
    }

    // An image of 200 x 100 at an offset from the centre, with a probe.
    PointerProbe& Probed(const std::string& name, Vector2 position = {0, 0}) {
        engine::Image& image = MakeImage(canvas->sceneObject(), name, position, {200, 100});
        return image.sceneObject().AddComponent<PointerProbe>(journal, name);
    }

    // Runs one frame and empties the journal, so the next comparison sees just what the next frame
    // added. Calls whose result is dropped are there to clear earlier events.
    Journal StepAndTake() {
        app.Step(1.0f / 60.0f);
        return Take();
    }

    static constexpr Vector2 kCentre{540, 960};
    engine::Canvas* canvas = nullptr;
};

TEST_F(PointerDispatchTest, ATapEntersPressesLiftsClicksAndExits) {
    Probed("b");
    Input::PressPointer(0, kCentre);
    EXPECT_EQ(StepAndTake(), (Journal{"b.enter", "b.down", "b.potential"}));
    EXPECT_EQ(StepAndTake(), Journal{});
    Input::ReleasePointer(0);
    // A lifted touch is no longer over anything, so exit follows the click.
    EXPECT_EQ(StepAndTake(), (Journal{"b.up", "b.click", "b.exit"}));
}

TEST_F(PointerDispatchTest, ADragStartsAtTheThresholdAndCancelsTheClick) {
    struct Case {
        float move;
        Journal whileMoving;
        Journal atRelease;
    };
    // The threshold of 10 is inclusive: 9 still clicks, 10 begins a drag and drops the click. It
    // is measured as a distance, so -40 counts as well. All three moves stay within the image
    // (440..640), hence exit comes with the release.
    const Case cases[] = {
        {9.0f, {}, {"b.up", "b.click", "b.exit"}},
        {10.0f, {"b.begin", "b.drag(550,960)"}, {"b.end", "b.up", "b.exit"}},
        {-40.0f, {"b.begin", "b.drag(500,960)"}, {"b.end", "b.up", "b.exit"}},
    };
    Probed("b");
    for (const Case& c : cases) {
        Input::PressPointer(0, kCentre);
        EXPECT_EQ(StepAndTake(), (Journal{"b.enter", "b.down", "b.potential"}));
        Input::MovePointer(0, {kCentre.x + c.move, kCentre.y});
        EXPECT_EQ(StepAndTake(), c.whileMoving) << c.move;
        Input::ReleasePointer(0);
        EXPECT_EQ(StepAndTake(), c.atRelease) << c.move;
    }
}

TEST_F(PointerDispatchTest, ADragGoesOnEveryFrameThePointerMovesEvenOffTheObject) {
    Probed("b");
    Input::PressPointer(0, kCentre);
    StepAndTake();
    Input::MovePointer(0, {560, 960});
    EXPECT_EQ(StepAndTake(), (Journal{"b.begin", "b.drag(560,960)"}));
    EXPECT_EQ(StepAndTake(), Journal{});  // held still: no drag
    Input::MovePointer(0, {900, 960});
    // Off the object: it is exited, the drag goes on.
    EXPECT_EQ(StepAndTake(), (Journal{"b.drag(900,960)", "b.exit"}));
    Input::ReleasePointer(0);
    // Exit was already sent when the pointer left, so the release brings just end and up.
    EXPECT_EQ(StepAndTake(), (Journal{"b.end", "b.up"}));
}

TEST_F(PointerDispatchTest, PressMoveAndReleaseInOneFrameKeepTheirOrder) {
    Probed("b");
    Input::PressPointer(0, kCentre);
    Input::MovePointer(0, {kCentre.x + 20, kCentre.y});
    Input::ReleasePointer(0);
    // The queued steps are played one after another; looking at the final state alone would lose
    // the press and the drag.
    EXPECT_EQ(StepAndTake(), (Journal{"b.enter", "b.down", "b.potential", "b.begin",
                                      "b.drag(560,960)", "b.end", "b.up", "b.exit"}));
}

TEST_F(PointerDispatchTest, TheNearestObjectWithAHandlerTakesTheEvent) {
    engine::Image& panel = MakeImage(canvas->sceneObject(), "panel", {0, 0}, {400, 400});
    panel.sceneObject().AddComponent<PointerProbe>(journal, "panel");
    engine::Image& icon = MakeImage(panel.sceneObject(), "icon", {0, 0}, {50, 50});
    Input::PressPointer(0, kCentre);
    Input::ReleasePointer(0);
    // The icon lies over the panel but has no handler, so the events climb to its parent.
    EXPECT_EQ(StepAndTake(), (Journal{"panel.enter", "panel.down", "panel.potential", "panel.up",
                                      "panel.click", "panel.exit"}));

    // A handler on the icon takes the press; enter and exit reach every object up the chain.
    auto& iconProbe = icon.sceneObject().AddComponent<PointerProbe>(journal, "icon");
    Input::PressPointer(0, kCentre);
    Input::ReleasePointer(0);
    // Enter and exit run from the icon up to the panel, while down, up and click stop at the icon.
    EXPECT_EQ(StepAndTake(), (Journal{"icon.enter", "panel.enter", "icon.down", "icon.potential",
                                      "icon.up", "icon.click", "icon.exit", "panel.exit"}));

    // A disabled handler is passed over.
    iconProbe.SetEnabled(false);
    Input::PressPointer(0, kCentre);
    Input::ReleasePointer(0);
    EXPECT_EQ(StepAndTake(), (Journal{"panel.enter", "panel.down", "panel.potential", "panel.up",
                                      "panel.click", "panel.exit"}));
}

TEST_F(PointerDispatchTest, AClickNeedsTheReleaseOnTheObjectThatTookThePress) {
    for (const char* name : {"a", "b"}) {
        // Centres at x 340 and 740 with a width of 200 give spans of 240..440 and 640..840, so the
        // two never overlap.
        engine::Image& image = MakeImage(canvas->sceneObject(), name,
                                         {name[0] == 'a' ? -200.0f : 200.0f, 0}, {200, 100});
        image.sceneObject().AddComponent<ClickProbe>(journal, name);
    }
    const Vector2 onA{340, 960};
    const Vector2 onB{740, 960};
    Input::PressPointer(0, onA);
    StepAndTake();
    Input::ReleasePointer(0, onB);
    EXPECT_EQ(StepAndTake(), Journal{});
    Input::PressPointer(0, onA);
    StepAndTake();
    Input::ReleasePointer(0, {540, 1500});
    EXPECT_EQ(StepAndTake(), Journal{});
    // Leaving and coming back before the release still clicks (no drag handler, no drag).
    Input::PressPointer(0, onA);
    StepAndTake();
    // This 400-pixel move is far past the drag threshold; with a PointerProbe in place of the
    // ClickProbe it would start a drag and cost the click.
    Input::MovePointer(0, onB);
    StepAndTake();
    Input::ReleasePointer(0, onA);
    EXPECT_EQ(StepAndTake(), Journal{"a.click"});
}

TEST_F(PointerDispatchTest, TouchesAreFollowedOneByOne) {
    Probed("a", {-200, 0});
    Probed("b", {200, 0});
    Input::PressPointer(0, {340, 960});
    Input::PressPointer(1, {740, 960});
    EXPECT_EQ(StepAndTake(),
              (Journal{"a.enter", "a.down", "a.potential", "b.enter", "b.down", "b.potential"}));
    Input::ReleasePointer(1);
    EXPECT_EQ(StepAndTake(), (Journal{"b.up", "b.click", "b.exit"}));
    Input::MovePointer(0, {370, 960});
    // Touch 0 stayed pressed while touch 1 came and went; its drag is measured from its own press,
    // 30 pixels away.
    EXPECT_EQ(StepAndTake(), (Journal{"a.begin", "a.drag(370,960)"}));
    Input::ReleasePointer(0);
    EXPECT_EQ(StepAndTake(), (Journal{"a.end", "a.up", "a.exit"}));
}

TEST_F(PointerDispatchTest, TheMouseHoversBeforeAndAfterItsPress) {
    Probed("b");
    Input::MovePointer(Input::kMousePointerId, {100, 100});
    EXPECT_EQ(StepAndTake(), Journal{});
    Input::MovePointer(Input::kMousePointerId, kCentre);
    EXPECT_EQ(StepAndTake(), Journal{"b.enter"});
    Input::PressPointer(Input::kMousePointerId, kCentre);
    Input::ReleasePointer(Input::kMousePointerId);
    // The mouse is already over the image and stays there after the release, so unlike a touch it
    // brings no enter before and no exit after.
    EXPECT_EQ(StepAndTake(), (Journal{"b.down", "b.potential", "b.up", "b.click"}));
    Input::MovePointer(Input::kMousePointerId, {100, 100});
    EXPECT_EQ(StepAndTake(), Journal{"b.exit"});
}

TEST_F(PointerDispatchTest, OnlyTheCurrentEnabledEventSystemDispatches) {
    Probed("b");
    engine::EventSystem* first = engine::EventSystem::current();
    ASSERT_NE(first, nullptr);
    engine::EventSystem& second = MakeEventSystem();
    // A second system does not take over while the first is enabled; it becomes current once the
    // first is disabled.
    EXPECT_EQ(engine::EventSystem::current(), first);
    first->SetEnabled(false);
    EXPECT_EQ(engine::EventSystem::current(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
    Input::PressPointer(0, kCentre);
    Input::ReleasePointer(0);
    // With no current system, the press and release reach no probe.
    EXPECT_EQ(StepAndTake(), Journal{});
}

TEST_F(PointerDispatchTest, TheDragThresholdIsTheEventSystemsSetting) {
    Probed("b");
    engine::EventSystem::current()->pixelDragThreshold = 30;
    Input::PressPointer(0, kCentre);
    StepAndTake();
    Input::MovePointer(0, {540, 989});
    // 989 - 960 is 29, one short of the threshold of 30; 990 reaches it.
    EXPECT_EQ(StepAndTake(), Journal{});
    Input::MovePointer(0, {540, 990});
    EXPECT_EQ(StepAndTake(), (Journal{"b.begin", "b.drag(540,990)"}));
    const engine::PointerEventData* data = engine::EventSystem::current()->GetPointerData(0);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->dragging);
    // The press position is kept while the drag moves on, and the pointer at y 990 is still inside
    // the image (910..1010).
    EXPECT_EQ(data->pressPosition, kCentre);
    EXPECT_EQ(data->pointerDrag.Get()->name(), "b");
    EXPECT_TRUE(engine::EventSystem::current()->IsPointerOverUI(0));
}

}  // namespace
