/*
 * Drives a ScrollRect with simulated touches and checks two components that build on it.
 * PageScroll lays pages side by side and, once a drag ends, moves to the nearest one;
 * RecyclingScrollView shows a long list with a handful of cells that are rebound as rows scroll
 * out of view. The fixture supplies the view and its content, and the tests feed Input and step
 * the app frame by frame so that drags reach the scroll view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/PageScroll.hpp"
#include "engine/ui/RecyclingScrollView.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scroller.hpp"
#include "tests/engine/ui/UITestSupport.hpp"

namespace {

using engine::Input;
using engine::Vector2;

// A 400 x 400 horizontal scroll view at the centre of the screen (x 340..740).
class PagedViewTest : public ui_test::UITest {
protected:
    PagedViewTest() {
        MakeEventSystem();
        engine::Canvas& canvas = MakeCanvas("Canvas");
        engine::Image& view = MakeImage(canvas.sceneObject(), "scroll", {0, 0}, {400, 400});
        scroll = &view.sceneObject().AddComponent<engine::ScrollRect>();
        engine::RectTransform& inside = MakeRect(view.sceneObject(), "content", {0, 0}, {400, 400});
        // Anchors and pivot sit at the top-left corner, so pages run to positive x and list rows
        // to negative y from the view's own corner.
        inside.SetAnchors({0.0f, 1.0f});
        inside.SetPivot({0.0f, 1.0f});
        inside.SetAnchoredPositionField({0, 0});
        scroll->content = inside;
        viewObject = &view.sceneObject();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app.Step(kStep);
    }
    // Drags the content by dx pixels and lets go.
    void Swipe(float dx) {
        // Each input gets its own frame, so the drag is seen in two halves: for dx = -250 the
        // pointer goes 540, 415, 290.
        Input::PressPointer(0, {540, 960});
        Step();
        Input::MovePointer(0, {540 + dx / 2, 960});
        Step();
        Input::MovePointer(0, {540 + dx, 960});
        Step();
        Input::ReleasePointer(0);
        Step();
    }

    static constexpr float kStep = 1.0f / 60.0f;
    engine::ScrollRect* scroll = nullptr;
    engine::SceneObject* viewObject = nullptr;
};

TEST_F(PagedViewTest, AReleaseSettlesOnTheNearestPage) {
    scroll->vertical = false;
    // Without inertia, PageScroll alone moves the content after the release.
    scroll->inertia = false;
    auto& pages = viewObject->AddComponent<engine::PageScroll>();
    std::vector<int> settled;
    pages.OnPageSettled.Add([&](int page) { settled.push_back(page); });
    for (int i = 0; i < 3; ++i) pages.AddPage(MakeRect(*viewObject, "page", {0, 0}, {10, 10}));
    ASSERT_EQ(pages.PageCount(), 3);
    // Three pages of 400 make 1200, leaving 1200 - 400 = 800 to scroll, so the pages rest at 0,
    // 0.5 and 1. AddPage has also resized the 10 x 10 rects to the view and moved them under the
    // content.
    EXPECT_EQ(scroll->content->rect().width, 1200.0f);
    EXPECT_EQ(pages.Page(2)->anchoredPosition(), Vector2(800, 0));
    EXPECT_EQ(pages.Page(2)->rect().width, 400.0f);
    EXPECT_EQ(pages.Page(2)->transform().parent(), &scroll->content->transform());
    EXPECT_EQ(pages.NearestPage(0.25f), 0);  // a tie goes to the earlier page
    EXPECT_EQ(pages.NearestPage(0.26f), 1);
    Step();

    // 250 of 800 pixels: 0.3125, nearest to the middle page.
    Swipe(-250);
    EXPECT_TRUE(pages.IsSettling());
    Step(60);
    EXPECT_FALSE(pages.IsSettling());
    EXPECT_EQ(pages.CurrentPage(), 1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_EQ(settled, std::vector<int>{1});

    // A short swipe back falls back onto the same page.
    Swipe(150);
    // From 400 the content goes back to 250, which is 0.3125 again and still nearest to 0.5.
    // Settling is reported a second time even though the page is the same.
    Step(60);
    EXPECT_EQ(pages.CurrentPage(), 1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_EQ(settled, (std::vector<int>{1, 1}));

    pages.GoToPage(7);
    // Page 7 is clamped to the last index, 2, and the jump is complete without a frame in between.
    EXPECT_EQ(pages.CurrentPage(), 2);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-3f);
}

// A list of cells 100 tall in a 400-tall view: five cells cover any position.
class TextCell : public engine::Component, public engine::RecyclingCell<int> {
public:
    void SetCellData(int index, const int& data) override {
        shownIndex = index;
        shownData = data;
    }
    // A cell that was never bound fails the list check, as -1 is not -1 * 10.
    int shownIndex = -1;
    int shownData = -1;
};

const engine::ObjectTemplate kCell{
    "Cell", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({400, 100});
        root.AddComponent<TextCell>();
    }};

class NumberList : public engine::RecyclingScrollView<int> {
public:
    const engine::ObjectTemplate* CellPrefab() const override { return &kCell; }
    void Initialize() override {
        RecyclingScrollView::Initialize();
        // This connection lets scrolling refresh the cells; with no scroller set by now,
        // UpdatePosition has to be called by hand.
        if (scroller) _moved = scroller->OnValueChanged.Connect(this, &NumberList::UpdatePosition);
    }

private:
    engine::ScopedConnection _moved;
};

TEST_F(PagedViewTest, TheListReusesCellsAsTheyLeaveTheViewAndShowsTheRightItems) {
    scroll->horizontal = false;
    scroll->inertia = false;
    auto& scroller = viewObject->AddComponent<engine::Scroller>();
    auto& list = viewObject->AddComponent<NumberList>();
    list.scroller = scroller;
    Step();
    std::vector<int> items;
    // Values are ten times the index, so a cell holding another row's data is caught.
    for (int i = 0; i < 50; ++i) items.push_back(i * 10);
    list.SetContents(items);
    scroller.SetTotalCount(50);
    EXPECT_EQ(scroller.TotalCount(), 50);
    EXPECT_EQ(scroll->content->rect().height, 5000.0f);
    list.UpdatePosition(scroller.Position());
    const auto check = [&](int first, int last) {
        std::vector<int> indices;
        for (const auto& cell : list.ActiveCells()) {
            const TextCell* text = cell.object->GetComponent<TextCell>();
            EXPECT_EQ(text->shownData, text->shownIndex * 10);
            EXPECT_EQ(text->shownIndex, cell.index);
            EXPECT_EQ(cell.object->GetComponent<engine::RectTransform>()->anchoredPosition().y,
                      -100.0f * static_cast<float>(cell.index));
            indices.push_back(cell.index);
        }
        std::sort(indices.begin(), indices.end());
        std::vector<int> expected;
        for (int i = first; i <= last; ++i) expected.push_back(i);
        EXPECT_EQ(indices, expected);
    };
    // Rows 0 to 3 fill 0..400 exactly; row 4 begins on the edge and gets no cell.
    check(0, 3);
    EXPECT_EQ(list.CellsMade(), 4);

    // Dragging up 250 pixels shows items 2 to 6 through the scroller's report.
    Input::PressPointer(0, {540, 960});
    Step();
    Input::MovePointer(0, {540, 1085});
    Step();
    Input::MovePointer(0, {540, 1210});
    Step();
    Input::ReleasePointer(0);
    Step();
    EXPECT_NEAR(scroller.Position(), 250.0f, 1e-3f);
    // The view covers 250..650 and cuts through rows 2 and 6, so five rows show and one more cell
    // is made.
    check(2, 6);
    EXPECT_EQ(list.CellsMade(), 5);

    // Far down the list nothing new is made.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Step();
    // Normalized 0 is the bottom: 5000 - 400 = 4600, the top of row 46.
    check(46, 49);
    EXPECT_EQ(list.CellsMade(), 5);

    // The count follows the data.
    list.SetContents({7, 8});
    scroller.SetTotalCount(2);
    Step();
    EXPECT_EQ(scroll->content->rect().height, 200.0f);
    list.UpdatePosition(scroller.Position());
    // Two rows do not fill the view, so the active set shrinks to two.
    ASSERT_EQ(list.ActiveCells().size(), 2u);
    EXPECT_EQ(list.CellsMade(), 5);
}

}  // namespace
