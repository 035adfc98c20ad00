#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/Scene.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/UISystem.hpp"
#include "tests/engine/ui/UITestSupport.hpp"

namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using ui_test::Box;

class RectTransformTest : public ui_test::UITest {};

struct CornerCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 position;
    Vector2 size;
    std::vector<float> box;
};

TEST_F(RectTransformTest, WorldCornersOnAnOverlayCanvasAreScreenPixels) {
    const CornerCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {200, 100},
         {450, 930, 650, 1030}},
        {"top-left pivot at the top-left anchor",
         {0, 1},
         {0, 1},
         {0, 1},
         {30, -40},
         {200, 100},
         {30, 1780, 230, 1880}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {10, 20, 1070, 1900}},
        {"bottom-right pivot, stretched across",
         {0, 0},
         {1, 0},
         {1, 0},
         {-5, 15},
         {-100, 60},
         {95, 15, 1075, 75}},
    };
    engine::Canvas& canvas = MakeCanvas("Canvas");
    for (const CornerCase& c : cases) {
        RectTransform& rect = MakeRect(canvas.sceneObject(), c.name, c.position, c.size);
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        EXPECT_EQ(Box(rect), c.box) << c.name;
    }
    Vector3 corners[4];
    MakeRect(canvas.sceneObject(), "order", {0, 0}, {100, 50}).GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vector3(490, 935, 0));  // bottom-left
    EXPECT_EQ(corners[1], Vector3(490, 985, 0));  // top-left
    EXPECT_EQ(corners[2], Vector3(590, 985, 0));  // top-right
    EXPECT_EQ(corners[3], Vector3(590, 935, 0));  // bottom-right
}

TEST_F(RectTransformTest, TheScaleFactorShrinksTheCanvasAndEnlargesItsContent) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    canvas.scaleFactor = 2.0f;
    RectTransform& child = MakeRect(canvas.sceneObject(), "child", {10, 0}, {100, 50});
    EXPECT_EQ(canvas.GetComponent<RectTransform>()->size(), Vector2(540, 960));
    EXPECT_EQ(Box(child), (std::vector<float>{460, 910, 660, 1010}));
}

TEST_F(RectTransformTest, ACanvasScalerFollowsTheScreenAgainstItsReferenceResolution) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {2160, 1920, 0.0f, 2.0f},
        {2160, 1920, 1.0f, 1.0f},
        {2160, 1920, 0.5f, 1.41421354f},
        {540, 960, 0.0f, 0.5f},
    };
    engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.sceneObject().AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        scaler.matchWidthOrHeight = c.match;
        app.Step(0.1f);
        EXPECT_FLOAT_EQ(canvas.scaleFactor, c.scale)
            << c.width << "x" << c.height << " " << c.match;
        const Vector2 size = canvas.GetComponent<RectTransform>()->size();
        EXPECT_FLOAT_EQ(size.x, static_cast<float>(c.width) / c.scale);
        EXPECT_FLOAT_EQ(size.y, static_cast<float>(c.height) / c.scale);
    }
}

TEST_F(RectTransformTest, FieldsAndTransformFollowEachOther) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& parent = MakeRect(canvas.sceneObject(), "panel", {0, 0}, {400, 400});
    RectTransform& child = MakeRect(parent.sceneObject(), "child", {0, 0}, {50, 50});
    app.Step(0.1f);

    // A field written by the game moves the transform at the next pass.
    child.SetAnchoredPositionField({100, 0});
    EXPECT_EQ(child.transform().position(), Vector3(540, 960, 0));
    app.Step(0.1f);
    EXPECT_EQ(child.transform().position(), Vector3(640, 960, 0));

    // A transform moved by a tween moves the anchored position.
    child.transform().SetPosition({700, 1000, 0});
    app.Step(0.1f);
    EXPECT_EQ(child.anchoredPosition(), Vector2(160, 40));

    // SetAnchoredPosition moves the transform at once.
    child.SetAnchoredPosition({-20, 30});
    EXPECT_EQ(child.transform().position(), Vector3(520, 990, 0));

    // A child anchored to its parent's right edge follows the edge when the parent grows.
    child.SetAnchorMin({1, 0.5f});
    child.SetAnchorMax({1, 0.5f});
    child.SetAnchoredPositionField({-50, 0});
    app.Step(0.1f);
    EXPECT_EQ(child.transform().position(), Vector3(690, 960, 0));
    parent.SetSizeDelta({600, 400});
    app.Step(0.1f);
    EXPECT_EQ(child.transform().position(), Vector3(790, 960, 0));
    EXPECT_EQ(child.anchoredPosition(), Vector2(-50, 0));
}

TEST_F(RectTransformTest, AFrameSyncsOnlyTheRectanglesWhoseInputsChanged) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& stretched = MakeRect(canvas.sceneObject(), "stretched", {0, 0}, {-100, -100});
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    RectTransform& left = MakeRect(stretched.sceneObject(), "left", {-100, 0}, {50, 50});
    RectTransform& right = MakeRect(stretched.sceneObject(), "right", {100, 0}, {50, 50});
    right.SetAnchorMin({1, 0.5f});
    right.SetAnchorMax({1, 0.5f});
    RectTransform& fixed = MakeRect(canvas.sceneObject(), "fixed", {0, 300}, {400, 200});
    RectTransform& inner = MakeRect(fixed.sceneObject(), "inner", {10, 10}, {50, 50});
    app.Step(0.1f);
    (void)left;

    struct Case {
        const char* change;
        std::function<void()> apply;
        std::uint64_t syncs;
    };
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"a field of one rectangle",
         [&] {
             inner.SetAnchoredPositionField({20, 10});
         },
         1},
        {"a transform moved by hand",
         [&] {
             inner.transform().SetLocalPosition({5, 5, 0});
         },
         1},
        // The children see a new parent size; the other panel and its child do not.
        {"a parent's size",
         [&] {
             stretched.SetSizeDelta({-200, -100});
         },
         3},
        {"a parent's pivot",
         [&] {
             stretched.SetPivot({0, 0});
         },
         3},
        // Every size under the canvas follows it but the fixed panel's, so its child stays.
        {"the canvas's scale", [&] { canvas.scaleFactor = 2.0f; }, 5},
    };
    for (const Case& c : cases) {
        c.apply();
        const std::uint64_t before = RectTransform::syncCount();
        app.Step(0.1f);
        EXPECT_EQ(RectTransform::syncCount() - before, c.syncs) << c.change;
        const std::uint64_t settled = RectTransform::syncCount();
        app.Step(0.1f);
        EXPECT_EQ(RectTransform::syncCount(), settled) << "after " << c.change;
    }
    // What the syncs left is what a full reconcile gives.
    EXPECT_EQ(inner.anchoredPosition(), Vector2(5, 5));
    EXPECT_EQ(Box(right), (std::vector<float>{830, 810, 930, 910}));
}

// The pass keeps its order of rectangles between frames: every change to the hierarchy under
// it (a new parent, a new child, a new canvas, an object gone) shows in the next frame.
TEST_F(RectTransformTest, TheSyncOrderFollowsEveryChangeOfTheHierarchy) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& a = MakeRect(canvas.sceneObject(), "a", {-200, 0}, {200, 200});
    RectTransform& b = MakeRect(canvas.sceneObject(), "b", {200, 0}, {200, 200});
    RectTransform& item = MakeRect(a.sceneObject(), "item", {10, 0}, {50, 50});
    app.Step(0.1f);
    EXPECT_EQ(item.transform().position(), Vector3(350, 960, 0));

    item.transform().SetParent(&b.transform(), false);
    item.SetAnchoredPositionField({20, 0});
    app.Step(0.1f);
    EXPECT_EQ(item.transform().position(), Vector3(760, 960, 0));

    // A child made after the order, and a second root canvas.
    RectTransform& late = MakeRect(item.sceneObject(), "late", {0, 30}, {10, 10});
    engine::Canvas& other = MakeCanvas("Other");
    RectTransform& overlay = MakeRect(other.sceneObject(), "overlay", {0, -100}, {10, 10});
    app.Step(0.1f);
    EXPECT_EQ(late.transform().position(), Vector3(760, 990, 0));
    EXPECT_EQ(overlay.transform().position(), Vector3(540, 860, 0));

    // Gone: the pass no longer reaches it, and the rest still syncs.
    engine::Destroy(&item.sceneObject());
    app.Step(0.1f);
    b.SetAnchoredPositionField({0, 100});
    app.Step(0.1f);
    EXPECT_EQ(b.transform().position(), Vector3(540, 1060, 0));
}

// A pass looks only at what a change touched: a quiet frame looks at the root canvas alone (at
// both passes), each kind of change brings back what it reached and what it left is what a full
// reconcile gives, and the frame after looks at the root canvas alone again.
TEST_F(RectTransformTest, APassLooksOnlyAtTheRectanglesAChangeReached) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect(canvas.sceneObject(), "panel", {0, 0}, {400, 400});
    RectTransform& child = MakeRect(panel.sceneObject(), "child", {0, 0}, {50, 50});
    RectTransform& other = MakeRect(canvas.sceneObject(), "other", {0, 300}, {100, 100});
    RectTransform& otherChild = MakeRect(other.sceneObject(), "otherChild", {0, 0}, {10, 10});
    auto& nested = other.sceneObject().AddComponent<engine::Canvas>();
    RectTransform& stretched = MakeRect(panel.sceneObject(), "stretched", {0, 0}, {0, 0});
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    engine::SceneObject& elsewhere = NewObject("elsewhere");
    app.Step(0.1f);
    engine::UISystem& ui = engine::UISystem::Current();

    struct Case {
        const char* change;
        std::function<void()> apply;
        std::uint64_t lookedAt;  // over the frame's two passes
        std::function<void()> check;
    };
    const Case cases[] = {
        // A quiet frame passes over the root canvas too, and so does the end-of-frame pass
        // of every frame below, once the input pass has synced what changed.
        {"nothing", [] {}, 0, [] {}},
        // The rectangle and the ones above it; the panel's other child stays unlooked.
        {"a field",
         [&] {
             child.SetAnchoredPositionField({10, 0});
         },
         3, [&] { EXPECT_EQ(child.transform().position(), Vector3(550, 960, 0)); }},
        {"a move of its transform",
         [&] {
             child.transform().SetLocalPosition({0, 20, 0});
         },
         3, [&] { EXPECT_EQ(child.anchoredPosition(), Vector2(0, 20)); }},
        // The children keep their place in it: only a change of its shape reaches them.
        {"a move of a parent's transform",
         [&] {
             panel.transform().SetPosition({570, 960, 0});
         },
         2,
         [&] {
             EXPECT_EQ(panel.anchoredPosition(), Vector2(30, 0));
             EXPECT_EQ(child.transform().position(), Vector3(570, 980, 0));
         }},
        {"a parent's size",
         [&] {
             panel.SetSizeDelta({600, 400});
         },
         4,
         [&] {
             EXPECT_EQ(Box(stretched), (std::vector<float>{270, 760, 870, 1160}));
         }},
        {"a new parent", [&] { child.transform().SetParent(&other.transform(), false); }, 6,
         [&] { EXPECT_EQ(child.transform().position(), Vector3(540, 1280, 0)); }},
        {"the object coming back",
         [&] {
             other.sceneObject().SetActive(false);
             app.Step(0.1f);
             otherChild.SetAnchoredPositionField({5, 0});
             other.sceneObject().SetActive(true);
         },
         2, [&] { EXPECT_EQ(otherChild.transform().position(), Vector3(545, 1260, 0)); }},
        {"a canvas coming back on",
         [&] {
             nested.SetEnabled(false);
             app.Step(0.1f);
             otherChild.SetAnchoredPositionField({-5, 0});
             app.Step(0.1f);
             EXPECT_EQ(otherChild.transform().position(), Vector3(545, 1260, 0));
             nested.SetEnabled(true);
         },
         3, [&] { EXPECT_EQ(otherChild.transform().position(), Vector3(535, 1260, 0)); }},
        // The canvas's children and the stretched one below the panel follow the screen.
        {"the screen's size", [&] { engine::Screen::SetSize(720, 1280); }, 3,
         [&] {
             EXPECT_EQ(canvas.transform().position(), Vector3(360, 640, 0));
             EXPECT_EQ(otherChild.transform().position(), Vector3(355, 940, 0));
         }},
        // A unit spawned in a battle: no order under the canvas is made again.
        {"a hierarchy change away from the canvas",
         [&] { elsewhere.CreateChild("unit").transform().SetParent(nullptr); }, 0, [] {}},
    };
    for (const Case& c : cases) {
        c.apply();
        const std::uint64_t before = ui.rectanglesLookedAt();
        app.Step(0.1f);
        EXPECT_EQ(ui.rectanglesLookedAt() - before, c.lookedAt) << c.change;
        c.check();
        const std::uint64_t settled = ui.rectanglesLookedAt();
        const std::uint64_t syncs = RectTransform::syncCount();
        app.Step(0.1f);
        EXPECT_EQ(ui.rectanglesLookedAt() - settled, 0u) << "after " << c.change;
        EXPECT_EQ(RectTransform::syncCount(), syncs) << "after " << c.change;
    }
}

// A root canvas under a plain rectangle (a board item's own canvas) syncs within it: a new size of
// that rectangle still reaches the canvas's fields while nothing else marks them.
TEST_F(RectTransformTest, ARootCanvasFollowsTheRectangleItSitsIn) {
    engine::SceneObject& item = NewObject("item");
    auto& itemRect = item.AddComponent<RectTransform>();
    itemRect.SetSizeDelta({100, 100});
    engine::SceneObject& canvasObject = item.CreateChild("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    auto* canvasRect = canvasObject.GetComponent<RectTransform>();
    app.Step(0.1f);
    const Vector2 before = canvasRect->anchoredPosition();
    itemRect.SetSizeDelta({300, 100});
    app.Step(0.1f);
    EXPECT_EQ(canvasRect->anchoredPosition() - before, Vector2(100, 0));
    EXPECT_EQ(canvas.transform().position(), Vector3(540, 960, 0));
}

TEST_F(RectTransformTest, WhatAnOffCanvasHoldsCatchesUpWhenItComesBackOn) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect(canvas.sceneObject(), "panel", {0, 0}, {400, 400});
    auto& inner = panel.sceneObject().AddComponent<engine::Canvas>();
    RectTransform& child = MakeRect(panel.sceneObject(), "child", {0, 0}, {50, 50});
    app.Step(0.1f);

    // Switched off: nothing below it is shown, so its rectangles wait.
    inner.SetEnabled(false);
    child.SetAnchoredPositionField({100, 0});
    panel.SetAnchoredPositionField({0, 40});
    app.Step(0.1f);
    EXPECT_EQ(panel.transform().position(), Vector3(540, 1000, 0));
    EXPECT_EQ(child.transform().position(), Vector3(540, 1000, 0));

    // Back on: the field written meanwhile and the moved parent both show.
    inner.SetEnabled(true);
    app.Step(0.1f);
    EXPECT_EQ(child.transform().position(), Vector3(640, 1000, 0));
    EXPECT_EQ(child.anchoredPosition(), Vector2(100, 0));
}

TEST_F(RectTransformTest, EdgeInsetsAndOffsetsPlaceTheRectangleInItsParent) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& parent = MakeRect(canvas.sceneObject(), "panel", {0, 0}, {400, 400});
    RectTransform& child = MakeRect(parent.sceneObject(), "child", {0, 0}, {50, 50});
    child.PinToParentEdge(RectTransform::Edge::Left, 10, 200);
    child.PinToParentEdge(RectTransform::Edge::Top, 20, 50);
    EXPECT_EQ(Box(child), (std::vector<float>{350, 1090, 550, 1140}));
    child.PinToParentEdge(RectTransform::Edge::Right, 10, 100);
    child.PinToParentEdge(RectTransform::Edge::Bottom, 0, 40);
    EXPECT_EQ(Box(child), (std::vector<float>{630, 760, 730, 800}));

    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    EXPECT_EQ(child.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(child.offsetMax(), Vector2(-30, -40));
    EXPECT_EQ(Box(child), (std::vector<float>{350, 780, 710, 1120}));

    child.SetSizeOnAxis(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(child.size().x, 100);
    EXPECT_EQ(child.sizeDelta().x, -300);
}

TEST_F(RectTransformTest, ScreenPointsMeetRotatedAndScaledRectangles) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& plain = MakeRect(canvas.sceneObject(), "plain", {0, 0}, {200, 100});
    // Half open: the left and bottom edges are inside, the right and top ones are not.
    EXPECT_TRUE(plain.ContainsScreenPoint({440, 960}));
    EXPECT_FALSE(plain.ContainsScreenPoint({640, 960}));
    EXPECT_TRUE(plain.ContainsScreenPoint({540, 910}));
    EXPECT_FALSE(plain.ContainsScreenPoint({540, 1010}));

    RectTransform& turned = MakeRect(canvas.sceneObject(), "turned", {0, 0}, {200, 100});
    turned.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    Vector2 local;
    ASSERT_TRUE(turned.ScreenPointToLocalPoint({540, 1040}, local));
    EXPECT_NEAR(local.x, 80.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.0f, 1e-4f);
    EXPECT_TRUE(turned.ContainsScreenPoint({540, 1040}));
    EXPECT_FALSE(turned.ContainsScreenPoint({620, 960}));

    RectTransform& scaled = MakeRect(canvas.sceneObject(), "scaled", {0, 0}, {200, 100});
    scaled.transform().SetLocalScale({2, 2, 1});
    EXPECT_TRUE(scaled.ContainsScreenPoint({720, 960}));
    ASSERT_TRUE(scaled.ScreenPointToLocalPoint({720, 960}, local));
    EXPECT_EQ(local, Vector2(90, 0));

    // Edge-on, a rectangle has no point under the screen.
    RectTransform& edgeOn = MakeRect(canvas.sceneObject(), "edge-on", {0, 0}, {200, 100});
    edgeOn.transform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    EXPECT_FALSE(edgeOn.ScreenPointToLocalPoint({540, 960}, local));
    EXPECT_FALSE(edgeOn.ContainsScreenPoint({540, 960}));
}

TEST_F(RectTransformTest, ARootCanvasFollowsTheScreenSize) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& child = MakeRect(canvas.sceneObject(), "child", {0, 0}, {100, 100});
    RectTransform& stretched = MakeRect(canvas.sceneObject(), "stretched", {0, 0}, {0, 0});
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    engine::Screen::SetSize(720, 1280);
    app.Step(0.1f);
    EXPECT_EQ(canvas.transform().position(), Vector3(360, 640, 0));
    EXPECT_EQ(child.transform().position(), Vector3(360, 640, 0));
    EXPECT_EQ(Box(stretched), (std::vector<float>{0, 0, 720, 1280}));
}

// A board item's own root canvas, under two plain objects, is placed against the screen again
// only when something it is placed by changed; each time it stands as placing puts it.
TEST_F(RectTransformTest, ARootCanvasIsPlacedAgainOnlyWhenWhatPlacesItChanged) {
    engine::Screen::SetSize(800, 1600);
    engine::SceneObject& holder = NewObject("holder");
    engine::SceneObject& item = holder.CreateChild("item");
    engine::SceneObject& elsewhere = NewObject("elsewhere");
    engine::SceneObject& canvasObject = item.CreateChild("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vector2{400, 1600};
    auto& rect = *canvasObject.GetComponent<RectTransform>();
    app.Step(0.1f);

    const auto expectPlaced = [&](const char* change) {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const float scale =
            scaler.enabled() ? scaler.ComputeScaleFactor() : canvas.scaleFactor.get();
        const Vector3 position = canvas.transform().position();
        EXPECT_NEAR(position.x, w / 2, 1e-3f) << change;
        EXPECT_NEAR(position.y, h / 2, 1e-3f) << change;
        EXPECT_NEAR(position.z, 0, 1e-3f) << change;
        const Vector3 up = canvas.transform().rotation() * Vector3(0, 1, 0);
        EXPECT_NEAR(up.x, 0, 1e-5f) << change;
        EXPECT_NEAR(up.y, 1, 1e-5f) << change;
        EXPECT_EQ(canvas.transform().localScale(), Vector3(scale, scale, scale)) << change;
        EXPECT_EQ(canvas.scaleFactor, scale) << change;
        EXPECT_EQ(rect.sizeDelta(), Vector2(w / scale, h / scale)) << change;
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::uint64_t placings;  // over the frame's two passes
    };
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"the screen's size", [] { engine::Screen::SetSize(800, 1200); }, 1},
        {"a scaler's setting", [&] { scaler.matchWidthOrHeight = 1; }, 1},
        // The scale it had stays: there is nothing to place.
        {"the scaler switched off", [&] { scaler.SetEnabled(false); }, 0},
        {"its scale factor", [&] { canvas.scaleFactor = 3; }, 1},
        {"the scaler back on", [&] { scaler.SetEnabled(true); }, 1},
        {"its scale factor under the scaler", [&] { canvas.scaleFactor = 5; }, 1},
        {"a move of its transform",
         [&] {
             canvas.transform().SetPosition({0, 0, 0});
         },
         1},
        {"a turn of its transform",
         [&] { canvas.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 30)); }, 1},
        {"a scale of its transform",
         [&] {
             canvas.transform().SetLocalScale({2, 2, 2});
         },
         1},
        {"its rectangle",
         [&] {
             rect.SetSizeDelta({5, 5});
         },
         1},
        {"a move of its parent",
         [&] {
             item.transform().SetLocalPosition({50, 0, 0});
         },
         1},
        {"a turn of the parent's parent",
         [&] { holder.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 90)); }, 1},
        {"a new parent",
         [&] {
             elsewhere.transform().SetLocalPosition({-300, 70, 0});
             canvasObject.transform().SetParent(&elsewhere.transform(), false);
         },
         1},
        {"a hierarchy change away from the canvas", [&] { NewObject("unit").CreateChild("part"); },
         0},
    };
    for (const Case& c : cases) {
        c.apply();
        const std::uint64_t before = engine::Canvas::placeCount();
        app.Step(0.1f);
        EXPECT_EQ(engine::Canvas::placeCount() - before, c.placings) << c.change;
        expectPlaced(c.change);
        const std::uint64_t settled = engine::Canvas::placeCount();
        app.Step(0.1f);
        EXPECT_EQ(engine::Canvas::placeCount(), settled) << "after " << c.change;
    }
}

// The scaler a canvas reads is the one on its object now: added, destroyed, or added while the
// object is inactive.
TEST_F(RectTransformTest, ACanvasReadsTheScalerOnItsObjectNow) {
    engine::Screen::SetSize(800, 1600);
    engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& rect = *canvas.sceneObject().GetComponent<RectTransform>();
    app.Step(0.1f);
    EXPECT_EQ(rect.sizeDelta(), Vector2(800, 1600));

    auto& scaler = canvas.sceneObject().AddComponent<engine::CanvasScaler>();
    scaler.scaleFactor = 2;
    app.Step(0.1f);
    EXPECT_EQ(rect.sizeDelta(), Vector2(400, 800));
    EXPECT_EQ(canvas.effectiveScaleFactor(), 2);

    engine::Destroy(&scaler);
    app.Step(0.1f);
    canvas.scaleFactor = 4;
    app.Step(0.1f);
    EXPECT_EQ(rect.sizeDelta(), Vector2(200, 400));
    EXPECT_EQ(canvas.effectiveScaleFactor(), 4);

    canvas.sceneObject().SetActive(false);
    app.Step(0.1f);
    canvas.sceneObject().AddComponent<engine::CanvasScaler>().scaleFactor = 5;
    EXPECT_EQ(canvas.effectiveScaleFactor(), 5);
    canvas.sceneObject().SetActive(true);
    app.Step(0.1f);
    EXPECT_EQ(rect.sizeDelta(), Vector2(160, 320));
}

}  // namespace
