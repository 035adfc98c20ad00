/*
 * Checks where layout groups, grids and size fitters put their children, and when layouts run
 * again. Tests build a tree of rectangles under a canvas, step the application once so that the
 * layouts run, and compare boxes on the screen with numbers worked out by hand. The last two tests
 * apply a table of changes to one tree: the first compares the frame's result with a forced
 * rebuild, the second counts layout passes. Their rows build on one another, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "tests/engine/ui/UITestSupport.hpp"

namespace {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using ui_test::Box;

class LayoutTest : public ui_test::UITest {
protected:
    // Compares left, bottom, right and top in that order, so `expected` needs four values. The
    // tolerance is there for sizes such as 206.66667 that floats cannot hold exactly.
    static void ExpectBox(RectTransform& rect, const std::vector<float>& expected,
                          const std::string& what) {
        const std::vector<float> box = Box(rect);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(box[i], expected[i], 1e-3f) << what << ", value " << i;
    }

    // Adds a new component on each call. To set more on the same rectangle, keep the returned
    // reference or use GetComponent.
    engine::LayoutElement& Element(RectTransform& rect) {
        return rect.sceneObject().AddComponent<engine::LayoutElement>();
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByPaddingSpacingAndAlignment) {
    // An alignment and the boxes it must give. The children with their gap are 100 + 10 + 150 =
    // 260 wide, and the row less its padding is 550. Centred, half of the spare 290 goes to the
    // left: 240 + 20 + 145 = 405.
    struct Case {
        TextAnchor alignment;
        std::vector<float> first;
        std::vector<float> second;
    };
    // The row spans x 240..840, y 860..1060; children 100 x 50 and 150 x 80, not resized.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {260, 1005, 360, 1055}, {370, 975, 520, 1055}},
        {TextAnchor::MiddleCenter, {405, 940, 505, 990}, {515, 925, 665, 1005}},
        {TextAnchor::LowerRight, {550, 875, 650, 925}, {660, 875, 810, 955}},
    };
    engine::Canvas& canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        RectTransform& row = MakeRect(canvas.sceneObject(), "row", {0, 0}, {600, 200});
        auto& group = row.sceneObject().AddComponent<engine::HorizontalLayoutGroup>();
        // The order is left, right, top, bottom. For UpperLeft the first child therefore starts at
        // 240 + 20 and its top is at 1060 - 5; for LowerRight the last one ends at 840 - 30 and
        // stands on 860 + 15.
        group.padding = {20, 30, 5, 15};
        group.spacing = 10;
        group.childAlignment = c.alignment;
        RectTransform& first = MakeRect(row.sceneObject(), "first", {0, 0}, {100, 50});
        // Neither an inactive child nor one that ignores layout takes a place.
        MakeRect(row.sceneObject(), "inactive", {0, 0}, {300, 300}).sceneObject().SetActive(false);
        RectTransform& ignored = MakeRect(row.sceneObject(), "ignored", {0, 0}, {40, 40});
        Element(ignored).ignoreLayout = true;
        RectTransform& second = MakeRect(row.sceneObject(), "second", {0, 0}, {150, 80});
        app.Step(0.1f);
        const std::string name = "alignment " + std::to_string(static_cast<int>(c.alignment));
        ExpectBox(first, c.first, name + " first");
        ExpectBox(second, c.second, name + " second");
        // The ignored child keeps its own place in the middle of the row under every alignment.
        ExpectBox(ignored, {520, 940, 560, 980}, name + " ignored");
        // The finished row is switched off before the next one is built in the same place.
        row.sceneObject().SetActive(false);
    }
}

TEST_F(LayoutTest, VerticalGroupControllingSizesSharesRoomByMinPreferredAndFlexible) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& column = MakeRect(canvas.sceneObject(), "column", {0, 0}, {200, 600});
    auto& group = column.sceneObject().AddComponent<engine::VerticalLayoutGroup>();
    group.padding = {10, 10, 10, 10};
    group.spacing = 5;
    group.childControlWidth = true;
    group.childControlHeight = true;
    // The children have no preferred width of their own. Expansion stretches them over the 180
    // left between the paddings, x 450 to 630.
    group.childForceExpandWidth = true;
    RectTransform& a = MakeRect(column.sceneObject(), "a", {0, 0}, {1, 1});
    RectTransform& b = MakeRect(column.sceneObject(), "b", {0, 0}, {1, 1});
    RectTransform& c = MakeRect(column.sceneObject(), "c", {0, 0}, {1, 1});
    Element(a).minHeight = 50;
    a.GetComponent<engine::LayoutElement>()->preferredHeight = 100;
    auto& eb = Element(b);
    eb.preferredHeight = 100;
    // Flexible sizes are weights and not lengths: b takes 1 part and c 2 parts of the height left
    // over. Since a has no weight, it stays at its preferred 100.
    eb.flexibleHeight = 1;
    auto& ec = Element(c);
    ec.preferredHeight = 50;
    ec.flexibleHeight = 2;
    app.Step(0.1f);

    // The column spans y 660..1260. Preferred sizes fit; the 320 left go 1 : 2 to b and c.
    ExpectBox(a, {450, 1150, 630, 1250}, "a");
    // Padding, gaps and preferred heights need 20 + 10 + 250 = 280 of 600. From the other 320, b
    // gets a third, 100 + 106.67, and c gets two thirds, 50 + 213.33.
    ExpectBox(b, {450, 1150 - 5 - 206.66667f, 630, 1145}, "b");
    ExpectBox(c, {450, 670, 630, 670 + 263.33333f}, "c");
    // Axis 1 is the vertical one. The minimum is 50 for a plus 30 of padding and gaps, as a child
    // without a minimum adds 0.
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetMinSize(column, 1), 80);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(column, 1), 280);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetFlexibleSize(column, 1), 3);

    // Squeezed below the preferred sizes, each child sits 60 % of the way from min to preferred.
    column.SetSizeDelta({200, 200});
    app.Step(0.1f);
    // The column now spans y 860..1060: a takes 80, b 60, c 30.
    ExpectBox(a, {450, 970, 630, 1050}, "a squeezed");
    ExpectBox(b, {450, 905, 630, 965}, "b squeezed");
    ExpectBox(c, {450, 870, 630, 900}, "c squeezed");
}

TEST_F(LayoutTest, GridFillsCellsFromItsStartCornerWithinItsAlignment) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    // The grid spans x 340..740, y 810..1110.
    RectTransform& gridRect = MakeRect(canvas.sceneObject(), "grid", {0, 0}, {400, 300});
    auto& grid = gridRect.sceneObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    // Left 20 and top 10, so the first cell's corner is at x 360, y 1100.
    grid.padding = {20, 0, 10, 0};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    std::vector<RectTransform*> cells;
    // The children's own 7 x 7 must not matter, because the grid gives them its cell size.
    for (int i = 0; i < 5; ++i)
        cells.push_back(
            &MakeRect(gridRect.sceneObject(), "cell" + std::to_string(i), {0, 0}, {7, 7}));
    app.Step(0.1f);
    ExpectBox(*cells[0], {360, 1050, 460, 1100}, "cell 0");
    ExpectBox(*cells[1], {470, 1050, 570, 1100}, "cell 1");
    ExpectBox(*cells[2], {360, 995, 460, 1045}, "cell 2");
    ExpectBox(*cells[4], {360, 940, 460, 990}, "cell 4");
    // Two columns need 20 + 2 * 100 + 10 = 230 in width. Five cells then make three rows, which
    // need 10 + 3 * 50 + 2 * 5 = 170 in height.
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(gridRect, 0), 230);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(gridRect, 1), 170);

    // As many columns as fit (3), filled from the lower right, the block centred.
    grid.constraint = engine::GridLayoutGroup::Constraint::Flexible;
    grid.startCorner = engine::GridLayoutGroup::Corner::LowerRight;
    grid.childAlignment = TextAnchor::MiddleCenter;
    app.Step(0.1f);
    // The block of 3 x 2 cells is 320 x 105 in a space of 380 x 290, so it starts 30 from the left
    // and 92.5 from the bottom: x 390, y 902.5. Cell 0 takes its lower right corner, cell 2 ends
    // that row on the left, and cell 3 begins the row above.
    ExpectBox(*cells[0], {610, 902.5f, 710, 952.5f}, "flexible cell 0");
    ExpectBox(*cells[2], {390, 902.5f, 490, 952.5f}, "flexible cell 2");
    ExpectBox(*cells[3], {610, 957.5f, 710, 1007.5f}, "flexible cell 3");
    ExpectBox(*cells[4], {500, 957.5f, 600, 1007.5f}, "flexible cell 4");

    // Column by column.
    grid.startAxis = engine::GridLayoutGroup::Axis::Vertical;
    grid.startCorner = engine::GridLayoutGroup::Corner::UpperLeft;
    grid.childAlignment = TextAnchor::UpperLeft;
    // With a fixed row count the same number now limits rows: cells 0 and 1 fill the first column,
    // 2 and 3 the second, and 4 starts the third.
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 2;
    app.Step(0.1f);
    ExpectBox(*cells[1], {360, 995, 460, 1045}, "column-wise cell 1");
    ExpectBox(*cells[2], {470, 1050, 570, 1100}, "column-wise cell 2");
    ExpectBox(*cells[4], {580, 1050, 680, 1100}, "column-wise cell 4");
}

TEST_F(LayoutTest, ASizeFitterSizesContentToWhatItsGroupNeeds) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& content = MakeRect(canvas.sceneObject(), "content", {0, 0}, {10, 10});
    auto& group = content.sceneObject().AddComponent<engine::VerticalLayoutGroup>();
    group.padding = {10, 10, 10, 10};
    group.spacing = 5;
    auto& fitter = content.sceneObject().AddComponent<engine::ContentSizeFitter>();
    fitter.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    MakeRect(content.sceneObject(), "a", {0, 0}, {100, 50});
    RectTransform& b = MakeRect(content.sceneObject(), "b", {0, 0}, {120, 70});
    app.Step(0.1f);
    // The widest child, 120, plus 20 of padding gives 140. The heights add up to 50 + 70 + 5 + 20
    // = 145.
    EXPECT_EQ(content.size(), Vector2(140, 145));
    // The group lays out inside the fitted size in the same pass.
    ExpectBox(b, {480, 897.5f, 600, 967.5f}, "b");

    // The narrower child leaves the width alone and adds its 30 and one more gap of 5 to the
    // height.
    MakeRect(content.sceneObject(), "c", {0, 0}, {60, 30});
    app.Step(0.1f);
    EXPECT_EQ(content.size(), Vector2(140, 180));
}

TEST_F(LayoutTest, HandMovesLastUntilTheLayoutsInputsChangeAndForceRebuildActsAtOnce) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& row = MakeRect(canvas.sceneObject(), "row", {0, 0}, {600, 200});
    auto& group = row.sceneObject().AddComponent<engine::HorizontalLayoutGroup>();
    RectTransform& first = MakeRect(row.sceneObject(), "first", {0, 0}, {100, 100});
    MakeRect(row.sceneObject(), "second", {0, 0}, {100, 100});
    app.Step(0.1f);
    ExpectBox(first, {240, 960, 340, 1060}, "laid out");

    // A tween moves a laid-out child: the layout leaves it there.
    first.transform().SetPosition({300, 500, 0});
    app.Step(0.1f);
    // The second step makes sure that the layout doesn't take the child back a frame later either.
    app.Step(0.1f);
    EXPECT_EQ(first.transform().position(), Vector3(300, 500, 0));

    // A new child changes the layout's inputs: everything is placed again.
    RectTransform& third = MakeRect(row.sceneObject(), "third", {0, 0}, {100, 100});
    // The new child's pass also brings the moved child back to 240, since a pass places the whole
    // row and not just what is new.
    app.Step(0.1f);
    ExpectBox(first, {240, 960, 340, 1060}, "after a new child");
    ExpectBox(third, {440, 960, 540, 1060}, "third");

    // Reordering children is a change too.
    third.transform().SetAsFirstSibling();
    app.Step(0.1f);
    ExpectBox(third, {240, 960, 340, 1060}, "third first");

    // ForceRebuild places at once, transforms included.
    group.padding = engine::RectOffset{50, 0, 0, 0};
    engine::LayoutRebuilder::ForceRebuild(row);
    // There is no step in between. The left edge is 240 + 50 = 290, and the position is that of
    // the centred pivot, 50 further right.
    EXPECT_EQ(third.transform().position(), Vector3(340, 1010, 0));
}

// Each change below is one a layout reads. After the frame in which it happens, the layouts
// stand where a full rebuild puts them, and the frame after moves nothing.
TEST_F(LayoutTest, EveryChangeALayoutReadsLaysItOutAgain) {
    // Screen and reference resolution are equal at first, so the scaler works with a scale of 1
    // until a row below changes the screen.
    engine::Screen::SetSize(1000, 2000);
    engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.sceneObject().AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vector2{1000, 2000};
    // A column across the canvas, as tall as its content.
    RectTransform& column = MakeRect(canvas.sceneObject(), "column", {0, 0}, {0, 0});
    column.SetAnchorMin({0, 0.5f});
    // Anchored to both sides with a size delta of 0, the column is as wide as the canvas and
    // follows it. Its height comes from the fitter.
    column.SetAnchorMax({1, 0.5f});
    auto& group = column.sceneObject().AddComponent<engine::VerticalLayoutGroup>();
    group.childControlWidth = true;
    group.childControlHeight = true;
    auto& fitter = column.sceneObject().AddComponent<engine::ContentSizeFitter>();
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    RectTransform& label = MakeRect(column.sceneObject(), "label", {0, 0}, {10, 10});
    engine::LayoutElement& element = Element(label);
    element.preferredHeight = 40;
    const engine::Sprite small{"small", {0, 0, 64, 32}};
    const engine::Sprite tall{"tall", {0, 0, 64, 90}};
    engine::Image& icon = MakeImage(column.sceneObject(), "icon", {0, 0}, {10, 10});
    icon.sprite = &small;
    // A nested row whose children keep their sizes: the column reads the row's.
    RectTransform& row = MakeRect(column.sceneObject(), "row", {0, 0}, {10, 10});
    auto& rowGroup = row.sceneObject().AddComponent<engine::HorizontalLayoutGroup>();
    RectTransform& x = MakeRect(row.sceneObject(), "x", {0, 0}, {30, 50});
    RectTransform& y = MakeRect(row.sceneObject(), "y", {0, 0}, {30, 70});
    RectTransform& spacer = MakeRect(column.sceneObject(), "spacer", {0, 0}, {10, 10});
    Element(spacer).preferredHeight = 20;
    // The boxes compared after each change. Children deeper in the tree are listed too, so a
    // nested row that is out of date shows up as well.
    std::vector<RectTransform*> rects{&column, &label, icon.rectTransform(), &row, &x, &y, &spacer};
    const auto boxes = [&] {
        std::vector<std::vector<float>> out;
        for (RectTransform* rect : rects) out.push_back(Box(*rect));
        return out;
    };
    app.Step(0.1f);

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The changes add up: each starts from the tree the rows before it left. Switching the label's
    // element off, for instance, also ends the ignoring that the row before set, which brings the
    // label back into the column.
    const Case cases[] = {
        {"a layout element's size", [&] { element.preferredHeight = 60; }},
        {"a layout element ignoring layout", [&] { element.ignoreLayout = true; }},
        {"a layout element switched off", [&] { element.SetEnabled(false); }},
        {"a layout element added", [&] { Element(*icon.rectTransform()).preferredHeight = 25; }},
        // Heard once it is gone, at the end of the frame it was destroyed in.
        {"a layout element destroyed",
         [&] {
             engine::Destroy(icon.sceneObject().GetComponent<engine::LayoutElement>());
             // Destruction takes effect at the end of this step, so the layout can react in the
             // step the loop makes afterwards.
             app.Step(0.1f);
         }},
        {"an image switched off", [&] { icon.SetEnabled(false); }},
        {"an image switched on", [&] { icon.SetEnabled(true); }},
        {"an image's sprite", [&] { icon.sprite = &tall; }},
        {"an image's type", [&] { icon.type = engine::Image::Type::Sliced; }},
        {"the group's spacing", [&] { group.spacing = 7; }},
        {"the group's padding",
         [&] {
             group.padding = engine::RectOffset{5, 6, 7, 8};
         }},
        {"the group's alignment", [&] { group.childAlignment = TextAnchor::LowerRight; }},
        {"a nested row's child size",
         [&] {
             y.SetSizeDelta({30, 120});
         }},
        {"a nested row's child going inactive", [&] { y.sceneObject().SetActive(false); }},
        {"a nested row switched off", [&] { rowGroup.SetEnabled(false); }},
        {"a child's pivot",
         [&] {
             x.SetPivot({0, 0});
         }},
        {"the group's expansion", [&] { group.childForceExpandWidth = true; }},
        {"a child coming",
         [&] {
             // The new child joins the compared boxes here and stays among them for the rows that
             // follow.
             rects.push_back(&MakeRect(column.sceneObject(), "new", {0, 0}, {10, 10}));
         }},
        {"a child moving up", [&] { spacer.transform().SetAsFirstSibling(); }},
        {"a child leaving", [&] { label.transform().SetParent(&canvas.transform(), false); }},
        {"the fitter's mode",
         [&] { fitter.verticalFit = engine::ContentSizeFitter::FitMode::MinSize; }},
        {"the column's own size",
         [&] {
             // The width becomes 1000 - 100 = 900. The height of 300 doesn't last, because the
             // fitter sets it again.
             column.SetSizeDelta({-100, 300});
         }},
        {"the screen's size", [&] { engine::Screen::SetSize(800, 2000); }},
        {"the scaler's match", [&] { scaler.matchWidthOrHeight = 1; }},
        {"the canvas's scale",
         [&] {
             // The scaler goes first, since it would otherwise set the scale factor itself.
             scaler.SetEnabled(false);
             canvas.scaleFactor = 2;
         }},
    };
    for (const Case& c : cases) {
        // Taken before the change, so that the check below shows the change really had an effect.
        // A row that moved nothing would prove nothing.
        const auto before = boxes();
        c.apply();
        app.Step(0.1f);
        const auto after = boxes();
        EXPECT_NE(after, before) << c.change << " moves something";
        // A forced rebuild must give the same boxes, compared exactly. If one of them differs, the
        // frame missed something that a layout reads.
        engine::LayoutRebuilder::ForceRebuild(column);
        EXPECT_EQ(boxes(), after) << c.change;
        // The further step must find nothing left to do. A difference here would mean that the
        // layout needs more than one frame to settle.
        app.Step(0.1f);
        EXPECT_EQ(boxes(), after) << "after " << c.change;
    }
}

// A change no layout reads (a damage number under the canvas, a widening background) runs no
// layout pass; one that a layout may read runs one, and the frame after runs none.
TEST_F(LayoutTest, OnlyChangesALayoutMayReadRunALayoutPass) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect(canvas.sceneObject(), "panel", {0, 0}, {400, 400});
    engine::Image& number = MakeImage(panel.sceneObject(), "number", {0, 0}, {20, 20});
    RectTransform& list = MakeRect(canvas.sceneObject(), "list", {0, 0}, {300, 600});
    // The group doesn't control its children's sizes, so it reads them, and resizing the item is a
    // change to its input. What lies below the item, such as `deep`, is not.
    list.sceneObject().AddComponent<engine::VerticalLayoutGroup>();
    const engine::Sprite sprite{"sprite", {0, 0, 40, 40}};
    engine::Image& item = MakeImage(list.sceneObject(), "item", {0, 0}, {50, 50});
    item.sprite = &sprite;
    RectTransform& deep = MakeRect(item.sceneObject(), "deep", {0, 0}, {10, 10});
    RectTransform& frame = MakeRect(canvas.sceneObject(), "frame", {0, 0}, {200, 200});
    RectTransform& fitted = MakeRect(frame.sceneObject(), "fitted", {0, 0}, {10, 10});
    fitted.SetAnchorMin({0, 0});
    // The anchors stretch across the frame, so the width is the frame's width plus the size delta.
    // To stay at 120 in a frame of 200, the fitter must set the delta to -80.
    fitted.SetAnchorMax({1, 0});
    auto& fitter = fitted.sceneObject().AddComponent<engine::ContentSizeFitter>();
    fitter.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    Element(fitted).preferredWidth = 120;
    // This step takes the first layout of the new tree, so that the passes counted below come from
    // the table's changes.
    app.Step(0.1f);
    engine::UISystem& ui = engine::UISystem::Current();

    // A change and whether it must cause a layout pass. The rows run in order on one tree, as in
    // the test above.
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool laysOut;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a rectangle no layout reads, resized",
         [&] {
             panel.SetSizeDelta({420, 400});
         },
         false},
        {"its pivot",
         [&] {
             panel.SetPivot({0, 0});
         },
         false},
        {"an object no layout reads, going inactive",
         [&] { number.sceneObject().SetActive(false); }, false},
        {"the same coming back", [&] { number.sceneObject().SetActive(true); }, false},
        {"its image switched off", [&] { number.SetEnabled(false); }, false},
        {"below a laid-out child, a rectangle resized",
         [&] {
             deep.SetSizeDelta({30, 30});
         },
         false},
        {"a laid-out child resized",
         [&] {
             item.rectTransform()->SetSizeDelta({60, 50});
         },
         true},
        {"a laid-out child's image switched off", [&] { item.SetEnabled(false); }, true},
        {"a laid-out child going inactive", [&] { item.sceneObject().SetActive(false); }, true},
        {"a fitted rectangle's parent resized",
         [&] {
             // The fitter's own rectangle isn't touched, but its stretched width depends on the
             // parent, so its size delta must be worked out again.
             frame.SetSizeDelta({250, 200});
         },
         true},
        // The new layout's chain reads the panel from then on.
        {"a layout added below the panel, then the panel resized",
         [&] {
             number.sceneObject().AddComponent<engine::ContentSizeFitter>();
             // Adding the component causes a pass of its own. This step uses it up, so the pass
             // counted afterwards belongs to the panel's new size, the kind of change that caused
             // none in the second row.
             app.Step(0.1f);
             panel.SetSizeDelta({440, 400});
         },
         true},
        {"the panel moved under the list, then resized",
         [&] {
             panel.transform().SetParent(&list.transform(), false);
             // The move is settled here in the same way, which leaves the resize as the change
             // that is measured.
             app.Step(0.1f);
             panel.SetSizeDelta({460, 400});
         },
         true},
    };
    for (const Case& c : cases) {
        c.apply();
        // Read after the change is applied, so passes run by steps inside `apply` are not counted.
        const std::uint64_t before = ui.layoutPasses();
        app.Step(0.1f);
        // Asks whether a pass ran at all, not how many, because one frame may need more than one.
        EXPECT_EQ(ui.layoutPasses() > before, c.laysOut) << c.change;
        const std::uint64_t settled = ui.layoutPasses();
        app.Step(0.1f);
        EXPECT_EQ(ui.layoutPasses(), settled) << "after " << c.change;
    }
    // The fitter followed its parent's new width (its anchors stretch across it).
    EXPECT_EQ(fitted.sizeDelta().x, 120 - 250);
}

}  // namespace
