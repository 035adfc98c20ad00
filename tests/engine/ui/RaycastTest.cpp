/*
 * Checks which graphics a screen point hits, and in what order, by building small canvas
 * hierarchies and comparing the names of the hits from front to back. The tests raycast through an
 * event system, which gathers hits across canvases, and one also asks single raycasters directly.
 * Objects and their flags carry over from one expectation to the next inside a test, so the steps
 * depend on their order. No test steps a frame between a change and the raycast after it, so the
 * raycast itself has to pick the change up.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/TextLabel.hpp"
#include "tests/engine/ui/UITestSupport.hpp"

namespace {

using engine::Vector2;
using Names = std::vector<std::string>;

class RaycastTest : public ui_test::UITest {
protected:
    // The middle that rectangles at anchored position (0, 0) are centred on: a 400 by 400 one on a
    // root canvas covers x 340 to 740 and y 760 to 1160.
    static constexpr Vector2 kCentre{540, 960};

    // Adds a canvas with neither a sorting override nor a raycaster, so by default its graphics
    // sort with the parent canvas and are found by the parent's raycaster. A test that needs
    // either sets it up itself.
    engine::Canvas& NestedCanvas(engine::SceneObject& parent, const std::string& name) {
        engine::RectTransform& rect = MakeRect(parent, name, {0, 0}, {400, 400});
        return rect.sceneObject().AddComponent<engine::Canvas>();
    }
};

TEST_F(RaycastTest, HitsComeFrontToBackBySortingOrderThenHierarchy) {
    engine::EventSystem& events = MakeEventSystem();
    engine::Canvas& back = MakeCanvas("Back", 0);
    MakeImage(back.sceneObject(), "backImage", {0, 0}, {400, 400});
    engine::Canvas& front = MakeCanvas("Front", 5);
    engine::Image& panel = MakeImage(front.sceneObject(), "frontPanel", {0, 0}, {400, 400});
    engine::Canvas& low = NestedCanvas(panel.sceneObject(), "lowCanvas");
    // The override makes the nested canvas sort by its own -1 instead of Front's 5. That puts
    // nestedLow behind the order 0 canvases even though it sits under frontPanel.
    low.overrideSorting = true;
    low.sortingOrder = -1;
    MakeImage(low.sceneObject(), "nestedLow", {0, 0}, {50, 50});
    MakeImage(panel.sceneObject(), "frontChild", {0, 0}, {100, 100});
    MakeImage(panel.sceneObject(), "frontLater", {0, 0}, {200, 200});
    // Without an override this canvas stays at Front's order of 5, and as the panel's last child
    // its image comes out ahead of frontLater.
    engine::Canvas& inherits = NestedCanvas(panel.sceneObject(), "inheritCanvas");
    MakeImage(inherits.sceneObject(), "nestedTop", {0, 0}, {50, 50});
    // Same sorting order as Back, made later: in front of it.
    engine::Canvas& tie = MakeCanvas("Tie", 0);
    MakeImage(tie.sceneObject(), "tieImage", {0, 0}, {400, 400});
    // Camera canvases lie under overlay ones whatever their order.
    engine::Canvas& world = MakeCanvas("World", 100);
    world.renderMode = engine::RenderMode::ScreenSpaceCamera;
    MakeImage(world.sceneObject(), "cameraImage", {0, 0}, {400, 400});

    // Front's graphics (5) come first, the last in the hierarchy leading, then Tie and Back (0),
    // then nestedLow (-1). World's order of 100 does not lift cameraImage out of last place.
    EXPECT_EQ(HitNames(events, kCentre),
              (Names{"nestedTop", "frontLater", "frontChild", "frontPanel", "tieImage", "backImage",
                     "nestedLow", "cameraImage"}));
    // Off the small images only the large ones remain.
    EXPECT_EQ(HitNames(events, {540 + 150, 960}),
              (Names{"frontPanel", "tieImage", "backImage", "cameraImage"}));
    // The large images start at x 340 and y 760, so this point misses them all and the list is
    // empty.
    EXPECT_EQ(HitNames(events, {10, 10}), Names{});
}

TEST_F(RaycastTest, ResultsCarryTheirRaycasterOrderAndPoint) {
    engine::EventSystem& events = MakeEventSystem();
    engine::Canvas& canvas = MakeCanvas("Canvas", 3);
    MakeImage(canvas.sceneObject(), "a", {0, 0}, {400, 400});
    engine::Image& b = MakeImage(canvas.sceneObject(), "b", {0, 0}, {400, 400});
    std::vector<engine::RaycastResult> hits;
    events.RaycastAll({600, 900}, hits);
    // An assert rather than an expect: the lines below index hits[0] and hits[1], which must not
    // be read if fewer came back.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic.Get(), &b);
    EXPECT_EQ(hits[0].module.Get(), canvas.GetComponent<engine::GraphicRaycaster>());
    EXPECT_EQ(hits[0].sortingOrder, 3);
    // Depth grows in drawing order, so b, made after a, has 1 and is the first hit, while a has 0.
    EXPECT_EQ(hits[0].depth, 1);
    EXPECT_EQ(hits[1].depth, 0);
    EXPECT_EQ(hits[0].screenPosition, Vector2(600, 900));
    // On an overlay canvas world units are screen pixels, so the hit's world position is the
    // pointer's with z at 0.
    EXPECT_EQ(hits[0].worldPosition, engine::Vector3(600, 900, 0));
    EXPECT_TRUE(events.IsPointerOverUI({600, 900}));
    EXPECT_FALSE(events.IsPointerOverUI({100, 100}));
}

TEST_F(RaycastTest, WhatTakesAGraphicOutOfRaycasts) {
    engine::EventSystem& events = MakeEventSystem();
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& panel = MakeImage(canvas.sceneObject(), "panel", {0, 0}, {400, 400});
    engine::Image& child = MakeImage(panel.sceneObject(), "child", {0, 0}, {100, 100});
    auto& label = child.sceneObject().CreateChild("label").AddComponent<engine::TextLabel>();
    // The label is not made through MakeImage, so it gets its size here to cover the same 100 by
    // 100 area as child.
    label.GetComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    EXPECT_EQ(HitNames(events, kCentre), (Names{"label", "child", "panel"}));

    // Stays off for the rest of the test, which is why label is missing from every list below,
    // even while child is hit.
    label.raycastTarget = false;
    EXPECT_EQ(HitNames(events, kCentre), (Names{"child", "panel"}));

    // Transparency does not matter.
    child.color.a = 0.0f;
    EXPECT_EQ(HitNames(events, kCentre), (Names{"child", "panel"}));

    // A group that stops blocking takes its subtree out, up to a group that ignores its parents.
    auto& group = panel.sceneObject().AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    group.alpha = 0.0f;
    EXPECT_EQ(HitNames(events, kCentre), Names{});
    auto& own = child.sceneObject().AddComponent<engine::CanvasGroup>();
    // The child's own group cuts it off from the panel's, and it still blocks raycasts by default,
    // so child returns while panel stays out.
    own.ignoreParentGroups = true;
    EXPECT_EQ(HitNames(events, kCentre), Names{"child"});
    // A disabled group no longer counts, so panel is hit again without blocksRaycasts being set
    // back.
    group.SetEnabled(false);
    EXPECT_EQ(HitNames(events, kCentre), (Names{"child", "panel"}));

    // Switching off the component and deactivating its object are tried in turn, each undone
    // before the next. Both must take out child and leave the panel behind it.
    child.SetEnabled(false);
    EXPECT_EQ(HitNames(events, kCentre), Names{"panel"});
    child.SetEnabled(true);
    child.sceneObject().SetActive(false);
    EXPECT_EQ(HitNames(events, kCentre), Names{"panel"});
    child.sceneObject().SetActive(true);

    // Facing away: out with ignoreReversedGraphics.
    child.transform().SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(HitNames(events, kCentre), Names{"panel"});
    canvas.GetComponent<engine::GraphicRaycaster>()->ignoreReversedGraphics = false;
    EXPECT_EQ(HitNames(events, kCentre), (Names{"child", "panel"}));

    canvas.SetEnabled(false);
    EXPECT_EQ(HitNames(events, kCentre), Names{});
    canvas.SetEnabled(true);
    // The canvas is back on here, so the empty result comes from the raycaster alone: a canvas
    // that is shown gives no hits without an enabled one.
    canvas.GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(HitNames(events, kCentre), Names{});
    EXPECT_FALSE(events.IsPointerOverUI(kCentre));
}

TEST_F(RaycastTest, ADisabledNestedCanvasHidesItsSubtree) {
    engine::EventSystem& events = MakeEventSystem();
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Canvas& nested = NestedCanvas(canvas.sceneObject(), "view");
    MakeImage(nested.sceneObject(), "inView", {0, 0}, {100, 100});
    MakeImage(canvas.sceneObject(), "beside", {0, 0}, {300, 300});
    EXPECT_EQ(HitNames(events, kCentre), (Names{"beside", "inView"}));
    nested.SetEnabled(false);
    EXPECT_EQ(HitNames(events, kCentre), Names{"beside"});
    // The image is still found below the disabled canvas: its object stays in the hierarchy, and
    // only isShown turns false.
    engine::Image& inView = *nested.GetComponentInChildren<engine::Image>();
    EXPECT_FALSE(inView.isShown());
}

TEST_F(RaycastTest, ARectMaskClipsWhatLiesOutsideIt) {
    engine::EventSystem& events = MakeEventSystem();
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::RectTransform& viewport =
        MakeRect(canvas.sceneObject(), "viewport", {0, 0}, {100, 100});
    // The viewport covers x 490 to 590 and its content x 340 to 740. The point at x 660 is
    // therefore inside the content but outside the mask, and it hits again once the mask is
    // disabled.
    viewport.sceneObject().AddComponent<engine::RectMask>();
    MakeImage(viewport.sceneObject(), "content", {0, 0}, {400, 400});
    EXPECT_EQ(HitNames(events, kCentre), Names{"content"});
    EXPECT_EQ(HitNames(events, {540 + 120, 960}), Names{});
    viewport.GetComponent<engine::RectMask>()->SetEnabled(false);
    EXPECT_EQ(HitNames(events, {540 + 120, 960}), Names{"content"});
}

TEST_F(RaycastTest, ACanvasRaycasterSeesItsOwnGraphicsOnly) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    MakeImage(canvas.sceneObject(), "rootImage", {0, 0}, {400, 400});
    engine::Canvas& nested = NestedCanvas(canvas.sceneObject(), "popup");
    MakeImage(nested.sceneObject(), "popupImage", {0, 0}, {100, 100});
    engine::Canvas& other = MakeCanvas("Other");
    MakeImage(other.sceneObject(), "otherImage", {0, 0}, {400, 400});

    const auto names = [](const std::vector<engine::RaycastResult>& hits) {
        Names out;
        for (const auto& hit : hits) out.push_back(hit.sceneObject->name());
        return out;
    };
    std::vector<engine::RaycastResult> hits;
    // A nested canvas without a raycaster of its own belongs to its parent's.
    canvas.GetComponent<engine::GraphicRaycaster>()->Raycast(kCentre, hits);
    // otherImage covers this point too, but belongs to another root canvas, so this raycaster
    // leaves it out.
    EXPECT_EQ(names(hits), (Names{"popupImage", "rootImage"}));

    // With a raycaster of its own the popup leaves its parent's: the same call on the parent
    // canvas now gives rootImage alone.
    auto& popupRaycaster = nested.sceneObject().AddComponent<engine::GraphicRaycaster>();
    // The vector is shared by the three calls, so it is emptied to keep each expectation to the
    // hits of one raycast.
    hits.clear();
    canvas.GetComponent<engine::GraphicRaycaster>()->Raycast(kCentre, hits);
    EXPECT_EQ(names(hits), Names{"rootImage"});
    hits.clear();
    popupRaycaster.Raycast(kCentre, hits);
    EXPECT_EQ(names(hits), Names{"popupImage"});
    // The event system still sees all of them, each root walked once.
    EXPECT_EQ(HitNames(MakeEventSystem(), kCentre),
              (Names{"otherImage", "popupImage", "rootImage"}));
}

TEST_F(RaycastTest, AStretchedChildIsHitWhereItsParentsNewSizePutsIt) {
    engine::EventSystem& events = MakeEventSystem();
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::RectTransform& panel = MakeRect(canvas.sceneObject(), "panel", {0, 0}, {200, 200});
    // Anchors from (0, 0) to (1, 1) with a zero size delta make the image exactly as large as its
    // parent, so its size has to be worked out again when the parent's changes.
    const auto stretched = [this](engine::SceneObject& parent, const std::string& name) {
        engine::Image& image = MakeImage(parent, name, {0, 0}, {0, 0});
        auto& rect = *image.GetComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        return &rect;
    };
    engine::RectTransform* fill = stretched(panel.sceneObject(), "fill");
    // The grandchild's right half only: it reads the size its parent has from the panel.
    engine::RectTransform* half = stretched(fill->sceneObject(), "half");
    half->SetAnchorMin({0.5f, 0});
    // A rectangle with no graphic is synced by the walk alone.
    engine::RectTransform& band = MakeRect(fill->sceneObject(), "band", {0, 0}, {0, 0});
    band.SetAnchorMin({0.5f, 0});
    band.SetAnchorMax({1, 1});
    const Vector2 right{540 + 150, 960};
    const Vector2 left{540 - 150, 960};
    // The panel is 200 wide and ends at x 640, so the point at 690 is outside it and the children
    // that fill it.
    EXPECT_EQ(HitNames(events, right), Names{});

    // No frame runs between the change and the raycasts: the walk syncs with the new sizes.
    panel.SetSizeDelta({400, 400});
    EXPECT_EQ(HitNames(events, right), (Names{"half", "fill"}));
    EXPECT_EQ(HitNames(events, left), Names{"fill"});
    // The band spans the right half of fill, so its centre lies a quarter of the width from fill's
    // centre: 100 at a width of 400, and 50 once the panel is back to 200.
    EXPECT_EQ(band.transform().localPosition().x, 100.0f);
    // This writes the field without moving the transform, so the raycast must sync it first. The
    // panel then covers x 140 to 540 and half covers 340 to 540, so 690 misses and 490 hits both.
    panel.SetAnchoredPositionField({-200, 0});
    EXPECT_EQ(HitNames(events, right), Names{});
    EXPECT_EQ(HitNames(events, {540 - 50, 960}), (Names{"half", "fill"}));
    panel.SetAnchoredPositionField({0, 0});
    panel.SetSizeDelta({200, 200});
    EXPECT_EQ(HitNames(events, right), Names{});
    EXPECT_EQ(HitNames(events, {540 + 50, 960}), (Names{"half", "fill"}));
    EXPECT_EQ(band.transform().localPosition().x, 50.0f);
}

}  // namespace
