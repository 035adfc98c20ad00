/*
 * Tests the small widgets around the map's scrolling: snapping to steps, even spacing along a
 * path, the level marker's sprite and the recycled chapter list. The snapping and list tests share
 * a fixture with a real scroll view and advance it frame by frame, with pointer input where a drag
 * is needed. The path and marker tests need no scroll view and call their widgets directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scroller.hpp"
#include "meta/map/AutoSnapScroll.hpp"
#include "meta/map/LevelInfoButton.hpp"
#include "meta/map/MenuScroll.hpp"
#include "meta/map/WorldLevelHolderView.hpp"
#include "meta/map/WorldProgressView.hpp"
#include "tests/engine/ui/UITestSupport.hpp"

namespace {

using engine::Input;
using engine::Vector3;

// A 400 x 400 horizontal scroll view at the centre (x 340..740) over content 1200 wide.
class ScrollWidgetsTest : public ui_test::UITest {
protected:
    ScrollWidgetsTest() {
        // Comes before the drags, because pointer input reaches the scroll view through the event
        // system.
        MakeEventSystem();
        engine::Canvas& canvas = MakeCanvas("Canvas");
        engine::Image& view = MakeImage(canvas.sceneObject(), "scroll", {0, 0}, {400, 400});
        scroll = &view.sceneObject().AddComponent<engine::ScrollRect>();
        engine::RectTransform& inside =
            MakeRect(view.sceneObject(), "content", {0, 0}, {1200, 400});
        // Anchor and pivot at the top left line up the left edges of content and view, so the
        // scroll starts at position 0. The travel is 1200 - 400 = 800 pixels.
        inside.SetAnchors({0.0f, 1.0f});
        inside.SetPivot({0.0f, 1.0f});
        inside.SetAnchoredPositionField({0, 0});
        scroll->content = inside;
        scroll->vertical = false;
        // Without inertia the content stays where the finger leaves it, so movement after the
        // release comes from the snapping alone.
        scroll->inertia = false;
        viewObject = &view.sceneObject();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app.Step(kStep);
    }

    static constexpr float kStep = 1.0f / 60.0f;
    engine::ScrollRect* scroll = nullptr;
    engine::SceneObject* viewObject = nullptr;
};

TEST_F(ScrollWidgetsTest, StepsAreEvenAndTheNearestWinsWithTiesToTheEarlier) {
    auto& snap = viewObject->AddComponent<AutoSnapScroll>();
    snap.SetSteps(5);
    // Steps lie at i / (count - 1), here 0.25 apart. These quarters are exact in binary, which
    // allows plain equality.
    EXPECT_EQ(snap.SnapPositions(), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(snap.FindNearestSnap(0.6f), 0.5f);
    // 0.625 is exactly halfway between 0.5 and 0.75 and goes to the earlier one. 0.63 is 0.13 from
    // the first and 0.12 from the second, so it goes on to 0.75.
    EXPECT_EQ(snap.FindNearestSnap(0.625f), 0.5f);
    EXPECT_EQ(snap.FindNearestSnap(0.63f), 0.75f);
    // With one step count - 1 is zero, so the single position 0 is a case of its own. Zero steps
    // must also clear the list left by the call before.
    snap.SetSteps(1);
    EXPECT_EQ(snap.SnapPositions(), std::vector<float>{0.0f});
    EXPECT_EQ(snap.FindNearestSnap(0.9f), 0.0f);
    snap.SetSteps(0);
    EXPECT_TRUE(snap.SnapPositions().empty());
}

// Free, then waiting while the finger is down, then snapping once it lets go, then free
// again with a single completion.
TEST_F(ScrollWidgetsTest, AReleasedScrollSnapsOnceAndIsFreeAgain) {
    auto& snap = viewObject->AddComponent<AutoSnapScroll>();
    snap.scrollRect = *scroll;
    // Enabled again with its editor field set, as a scene would wake it.
    snap.SetEnabled(false);
    snap.SetEnabled(true);
    int completed = 0;
    snap.OnSnapComplete.Add([&] { ++completed; });
    // The view's first report settles it on the first step, where it already is.
    Step(3);
    ASSERT_EQ(snap.SnapPositions().size(), 5u);
    EXPECT_FALSE(snap.IsWaitingForSnap());
    EXPECT_FALSE(snap.IsSnapping());
    // Settling on the first step may already have counted as a completion; from here on the count
    // covers the drag alone.
    completed = 0;

    // 496 of 800 pixels: 0.62, more than the threshold away from 0.5.
    Input::PressPointer(0, {540, 960});
    Step();
    // Two moves of 248 pixels to the left make the 496. Dragging left raises the position, and 496
    // / 800 is 0.62.
    Input::MovePointer(0, {292, 960});
    Step();
    Input::MovePointer(0, {44, 960});
    Step();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.62f, 1e-4f);
    EXPECT_TRUE(snap.IsWaitingForSnap());
    EXPECT_FALSE(snap.IsSnapping());
    Input::ReleasePointer(0);
    Step();
    EXPECT_TRUE(snap.IsSnapping());
    // The snap has already moved the content in the frame after the release, back towards 0.5, the
    // step nearest to 0.62.
    EXPECT_LT(scroll->horizontalNormalizedPosition(), 0.62f);
    Step(30);
    EXPECT_FALSE(snap.IsSnapping());
    EXPECT_FALSE(snap.IsWaitingForSnap());
    // The margin is wide, but a scroll that never moved would be off by 0.12 and still fail.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 0.1f);
    EXPECT_EQ(completed, 1);
    // Another half second at rest: arriving on a step must not start a new snap and report
    // completion again.
    Step(30);
    EXPECT_EQ(completed, 1);
}

TEST(WorldProgressViewTest, PathsAreResampledEvenly) {
    struct Case {
        const char* name;
        std::vector<Vector3> path;
        int count;
        std::vector<Vector3> points;
    };
    // The spacing is the whole path length / (count - 1), measured across corners. Two segments of
    // 4 and 6 with six points give 10 / 5 = 2, so the third point falls on the corner. With two
    // points just the ends remain and the corner at (3, 4) is dropped. A path of one point or a
    // count below two gives an empty result.
    const std::vector<Case> cases{
        {"straight", {{0, 0, 0}, {10, 0, 0}}, 3, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}},
        {"two segments",
         {{0, 0, 0}, {4, 0, 0}, {4, 6, 0}},
         6,
         {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {4, 4, 0}, {4, 6, 0}}},
        {"ends only", {{0, 0, 0}, {3, 4, 0}, {9, 4, 0}}, 2, {{0, 0, 0}, {9, 4, 0}}},
        {"one point", {{1, 1, 1}}, 3, {}},
        {"count below two", {{0, 0, 0}, {10, 0, 0}}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vector3> points =
            WorldProgressView::GetEvenlySpacedPoints(c.path, c.count);
        // Stops on a size mismatch, since the loop below indexes the expected points with the same
        // i.
        ASSERT_EQ(points.size(), c.points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_LT(Vector3::Distance(points[i], c.points[i]), 1e-4f) << i;
    }
}

TEST(WorldLevelHolderViewTest, TheMarkerShowsCompletedActiveOrLocked) {
    engine::Application app;
    engine::SceneObject& object = app.scenes().persistentScene().CreateObject("Marker");
    auto& marker = object.AddComponent<WorldLevelHolderView>();
    marker.panel = object.AddComponent<engine::Image>();
    marker.levelText = object.CreateChild("Text").AddComponent<engine::TextLabel>();
    const engine::Sprite done{"Done"}, locked{"Locked"}, active{"Active"};
    marker.completedSprite = &done;
    marker.lockedSprite = &locked;
    marker.activeSprite = &active;
    // Both flags are set here and the completed sprite wins. The third argument matters once the
    // second is false: true then gives the active sprite, false the locked one.
    marker.SetView(4, true, true);
    EXPECT_EQ(marker.panel->sprite, &done);
    EXPECT_EQ(marker.levelText->text, "4");
    marker.SetView(5, false, true);
    EXPECT_EQ(marker.panel->sprite, &active);
    marker.SetView(6, false, false);
    EXPECT_EQ(marker.panel->sprite, &locked);
}

const engine::ObjectTemplate kCardCell{
    "CardCell", [](engine::SceneObject& root) {
        // The width of 100 sets the numbers in the list test: four cells fill the 400 wide view.
        root.AddComponent<engine::RectTransform>().SetSizeDelta({100, 400});
    }};

// The chapter list hands its cards to the recycling base and its count to the scroller.
TEST_F(ScrollWidgetsTest, TheChapterListCountsItsCardsAndMakesOnlyTheCellsInView) {
    auto& scroller = viewObject->AddComponent<engine::Scroller>();
    scroller.vertical = false;
    auto& list = viewObject->AddComponent<MenuScroll>();
    list.scroller = scroller;
    list.cellPrefab = &kCardCell;
    Step();
    // Nine empty references are enough, because the count and the cell layout depend on the list's
    // length.
    std::vector<engine::Ref<LevelInfoButton>> cards(9);
    list.UpdateData(cards);
    EXPECT_EQ(scroller.TotalCount(), 9);
    // Nine cells of 100 make 900, replacing the 1200 the fixture gave the content.
    EXPECT_EQ(scroll->content->rect().width, 900.0f);
    Step();
    EXPECT_EQ(list.ActiveCells().size(), 4u);
    // The travel is 900 - 400 = 500, so at the far end the first five cells lie left of the view
    // and 5 to 8 are shown.
    scroll->SetHorizontalNormalizedPosition(1.0f);
    Step();
    std::vector<int> shown;
    for (const auto& cell : list.ActiveCells()) shown.push_back(cell.index);
    // Recycled cells need not sit in index order, so they are sorted before the comparison.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{5, 6, 7, 8}));
    // Still four after the jump to the other end: the existing cells were given new indices and no
    // further ones were made.
    EXPECT_EQ(list.CellsMade(), 4);
}

}  // namespace
