/*
 * Drives buttons, toggles, sliders, canvas groups, labels and images through simulated pointers
 * and direct calls. Pointer input is queued on the static Input class and takes effect in the next
 * app.Step, so tests set the pointer, step, and then look at state or at values gathered by event
 * callbacks. Setters and direct calls such as Click are checked without a step. Positions are in
 * screen units around the centre (540, 960), where the controls are placed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "tests/engine/ui/UITestSupport.hpp"

namespace {

using engine::Input;
using engine::Vector2;

// Every test gets an event system and one canvas to build its controls on.
class ControlsTest : public ui_test::UITest {
protected:
    ControlsTest() {
        MakeEventSystem();
        canvas = &MakeCanvas("Canvas");
    }

    // Press and release both land before a single step, so a whole click must be recognised within
    // one frame.
    void Tap(Vector2 point) {
        Input::PressPointer(0, point);
        Input::ReleasePointer(0);
        app.Step(1.0f / 60.0f);
    }

    static constexpr Vector2 kCentre{540, 960};
    engine::Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, AButtonClicksOnlyWhenActiveEnabledAndInteractable) {
    engine::Image& panelImage = MakeImage(canvas->sceneObject(), "panel", {0, 0}, {400, 400});
    engine::SceneObject& panel = panelImage.sceneObject();
    engine::Image& image = MakeImage(panel, "button", {0, 0}, {200, 100});
    auto& button = image.sceneObject().AddComponent<engine::Button>();
    // The button was given no graphic: it took the image on its own object when it was added.
    EXPECT_EQ(button.targetGraphic.Get(), &image);
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });

    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // Click goes round the pointer but obeys the same rules, and its result tells whether the
    // click was carried out.
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 2);

    // A way to block the button and the way to undo it. Undoing matters because the locks are
    // tried one after another on the same button, and each must block it alone.
    struct Lock {
        const char* what;
        std::function<void()> lock;
        std::function<void()> unlock;
    };
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    const Lock locks[] = {
        {"not interactable", [&] { button.interactable = false; },
         [&] { button.interactable = true; }},
        {"disabled", [&] { button.SetEnabled(false); }, [&] { button.SetEnabled(true); }},
        {"group not interactable", [&] { group.interactable = false; },
         [&] { group.interactable = true; }},
    };
    for (const Lock& lock : locks) {
        lock.lock();
        // Neither way of clicking may get through, so the count stays at the 2 reached before the
        // loop.
        Tap(kCentre);
        EXPECT_FALSE(button.Click()) << lock.what;
        EXPECT_EQ(clicks, 2) << lock.what;
        lock.unlock();
    }
    // A group that ignores its parents lets its button work under a locked panel.
    group.interactable = false;
    // The button's new group is interactable itself and cuts off the locked panel group above it.
    image.sceneObject().AddComponent<engine::CanvasGroup>().ignoreParentGroups = true;
    Tap(kCentre);
    EXPECT_EQ(clicks, 3);
    // The finger has lifted, so the button falls back to Normal instead of staying pressed or
    // highlighted.
    EXPECT_EQ(button.currentSelectionState(), engine::Selectable::SelectionState::Normal);

    image.sceneObject().SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, ASelectableFollowsThePointer) {
    engine::Image& image = MakeImage(canvas->sceneObject(), "button", {0, 0}, {200, 100});
    auto& button = image.sceneObject().AddComponent<engine::Button>();
    using State = engine::Selectable::SelectionState;
    Input::PressPointer(0, kCentre);
    app.Step(0.1f);
    EXPECT_EQ(button.currentSelectionState(), State::Pressed);
    EXPECT_TRUE(button.isPointerInside());
    // The button spans x 440 to 640, so 900 is outside it while the pointer is still held down.
    Input::MovePointer(0, {900, 960});
    app.Step(0.1f);
    EXPECT_FALSE(button.isPointerInside());
    Input::ReleasePointer(0);
    app.Step(0.1f);
    EXPECT_EQ(button.currentSelectionState(), State::Normal);
    // The mouse pointer can hover without being pressed, which is what gives Highlighted.
    Input::MovePointer(Input::kMousePointerId, kCentre);
    app.Step(0.1f);
    EXPECT_EQ(button.currentSelectionState(), State::Highlighted);
    button.interactable = false;
    // No step is needed: the state follows `interactable` at once.
    EXPECT_EQ(button.currentSelectionState(), State::Disabled);
}

TEST_F(ControlsTest, AToggleFlipsOnClickAndShowsItsCheckMark) {
    engine::Image& image = MakeImage(canvas->sceneObject(), "toggle", {0, 0}, {200, 100});
    engine::Image& check = MakeImage(image.sceneObject(), "check", {0, 0}, {20, 20});
    // The check mark covers the point that is tapped. Without raycasts it lets the tap reach the
    // toggle's own image.
    check.raycastTarget = false;
    auto& toggle = image.sceneObject().AddComponent<engine::Toggle>();
    toggle.graphic = &check;
    std::vector<bool> seen;
    toggle.OnValueChanged.Add([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle.isOn());

    Tap(kCentre);
    Tap(kCentre);
    // A toggle starts on, so the first tap reports false and the second true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    toggle.SetIsOn(false);
    EXPECT_FALSE(check.enabled());
    toggle.SetIsOn(false);  // no change, no event
    // The silent setter changes the value and the check mark but adds nothing to `seen`, which
    // holds three entries to the end.
    toggle.SetIsOnSilently(true);
    EXPECT_TRUE(check.enabled());
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(ControlsTest, ASliderFollowsThePointerAndMovesItsFillAndHandle) {
    // A 400 wide slider: x 340..740.
    engine::Image& background = MakeImage(canvas->sceneObject(), "slider", {0, 0}, {400, 40});
    auto& slider = background.sceneObject().AddComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    engine::RectTransform& fill = MakeRect(background.sceneObject(), "fill", {0, 0}, {0, 0});
    engine::RectTransform& handle = MakeRect(background.sceneObject(), "handle", {0, 0}, {20, 0});
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    std::vector<float> values;
    slider.OnValueChanged.Add([&](float v) { values.push_back(v); });

    // 430 is 90 of 400 units along the slider: 2.25 on the 0 to 10 scale, rounded to 2. At 443 it
    // is 2.575, which rounds to 3, and 2000 is clamped to 10.
    Input::PressPointer(0, {430, 960});
    app.Step(0.1f);
    // The slider drags from the first movement: no threshold.
    Input::MovePointer(0, {443, 960});
    app.Step(0.1f);
    Input::MovePointer(0, {2000, 960});
    app.Step(0.1f);
    Input::ReleasePointer(0);
    app.Step(0.1f);
    EXPECT_EQ(values, (std::vector<float>{2.0f, 3.0f, 10.0f}));

    slider.SetValue(4);
    // Fill and handle are placed through their anchors, as fractions of the slider: 4 of 10 fills
    // from 0 to 0.4 and puts both handle anchors at 0.4.
    EXPECT_EQ(fill.anchorMin(), Vector2(0, 0));
    EXPECT_EQ(fill.anchorMax(), Vector2(0.4f, 1));
    EXPECT_EQ(handle.anchorMin(), Vector2(0.4f, 0));
    EXPECT_EQ(handle.anchorMax(), Vector2(0.4f, 1));
    slider.direction = engine::Slider::Direction::RightToLeft;
    slider.SetValue(3);
    // Right to left, the fill hangs on the right edge, so 3 of 10 covers 0.7 to 1.
    EXPECT_FLOAT_EQ(fill.anchorMin().x, 0.7f);
    EXPECT_EQ(fill.anchorMax(), Vector2(1, 1));
    slider.SetValueSilently(12);
    EXPECT_EQ(slider.value(), 10);
    // Three events came from the drag and two from SetValue. The silent call clamped 12 to 10
    // without one.
    EXPECT_EQ(values.size(), 5u);

    slider.interactable = false;
    // On a slider that takes input this press would set 2.
    Input::PressPointer(0, {430, 960});
    Input::ReleasePointer(0);
    app.Step(0.1f);
    EXPECT_EQ(slider.value(), 10);
}

TEST_F(ControlsTest, CanvasGroupsMultiplyDownToAGroupThatIgnoresItsParents) {
    engine::Image& panel = MakeImage(canvas->sceneObject(), "panel", {0, 0}, {400, 400});
    engine::Image& inner = MakeImage(panel.sceneObject(), "inner", {0, 0}, {200, 200});
    engine::Image& leaf = MakeImage(inner.sceneObject(), "leaf", {0, 0}, {100, 100});
    leaf.color.a = 0.5f;
    auto& outer = panel.sceneObject().AddComponent<engine::CanvasGroup>();
    outer.alpha = 0.5f;
    auto& middle = inner.sceneObject().AddComponent<engine::CanvasGroup>();
    middle.alpha = 0.8f;
    // The image's own alpha times both groups: 0.5 * 0.8 * 0.5 = 0.2. Once the middle group
    // ignores its parents, the outer 0.5 drops out and 0.4 is left.
    EXPECT_FLOAT_EQ(leaf.effectiveAlpha(), 0.2f);
    EXPECT_TRUE(leaf.isShown());
    middle.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(leaf.effectiveAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(panel.effectiveAlpha(), 0.5f);
    // An alpha of 0 hides what lies below this group, but not the panel above it.
    middle.alpha = 0.0f;
    EXPECT_FALSE(leaf.isShown());
    EXPECT_TRUE(panel.isShown());
    canvas->SetEnabled(false);
    EXPECT_FALSE(panel.isShown());
}

TEST_F(ControlsTest, TextLabelsKeepTheirMarkupAndStripItForReading) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // Text that is not a tag stays as written: a "<" followed by a space or a digit, or one that
    // is never closed. In "<3 <b>love</b>" the tags after such a "<" are still removed.
    const Case cases[] = {
        {"UNIT <color=#00FFFF>EVOLVED</color>", "UNIT EVOLVED"},
        {"<b>Bold</b> and <size=50>big</size>", "Bold and big"},
        {"line<br>break", "line\nbreak"},
        {"a < b > c", "a < b > c"},
        {"<#FF0000>red</color>", "red"},
        {"unclosed <color=red", "unclosed <color=red"},
        {"<3 <b>love</b>", "<3 love"},
        {"", ""},
    };
    auto& label = canvas->sceneObject().CreateChild("label").AddComponent<engine::TextLabel>();
    for (const Case& c : cases) {
        label.text = c.text;
        EXPECT_EQ(label.plainText(), c.plain) << c.text;
        // Reading the plain text must not change the markup that was set.
        EXPECT_EQ(label.text, c.text);
    }
    label.richText = false;
    label.text = "<b>raw</b>";
    EXPECT_EQ(label.plainText(), "<b>raw</b>");
}

TEST_F(ControlsTest, ImagesFillWithinRangeAndKeepTheirSpritesAspect) {
    engine::Sprite wide{"wide", {0, 0, 200, 100}};
    engine::Image& image = MakeImage(canvas->sceneObject(), "image", {0, 0}, {100, 100});
    image.sprite = &wide;
    image.SetFillAmount(1.4f);
    EXPECT_EQ(image.fillAmount, 1.0f);
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.fillAmount, 0.0f);
    image.SetFillAmount(0.25f);
    EXPECT_EQ(image.fillAmount, 0.25f);

    EXPECT_EQ(image.drawnRect(), engine::Rect(-50, -50, 100, 100));
    image.preserveAspect = true;
    // The sprite is twice as wide as high, so within 100 x 100 it is drawn 100 x 50, with the
    // spare height split evenly by the centred pivot.
    EXPECT_EQ(image.drawnRect(), engine::Rect(-50, -25, 100, 50));
    image.GetComponent<engine::RectTransform>()->SetPivot({0, 0});
    // The rectangle is measured from the pivot, and the pivot also decides where the spare height
    // goes: at the bottom left, all of it is above the image.
    EXPECT_EQ(image.drawnRect(), engine::Rect(0, 0, 100, 50));
    image.type = engine::Image::Type::Sliced;
    // A sliced image fills its whole rectangle, even with preserveAspect set.
    EXPECT_EQ(image.drawnRect(), engine::Rect(0, 0, 100, 100));

    image.SetSizeFromSprite();
    EXPECT_EQ(image.GetComponent<engine::RectTransform>()->sizeDelta(), Vector2(200, 100));
}

}  // namespace
