/*
 * Checks a popup, a stretch animation and a widening background, above all which clock each one
 * follows. The popup and the stretch play on while the time scale is 0, whereas the background
 * slows down with it. The popup tests share BuildPopup, and the others make their own small scene.
 * Expected values are taken at chosen moments of each animation, so the lengths of the steps
 * matter as much as the values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "framework/views/UIView.hpp"
#include "meta/widgets/BackgroundPattern.hpp"
#include "meta/widgets/PopupController.hpp"
#include "meta/widgets/StretchAnimation.hpp"
#include "tests/framework/ViewTestSupport.hpp"
#include "tests/meta/MenuTestSupport.hpp"

namespace {

using menu_test::kStep;

class SmallWidgetsTest : public menu_test::MenuFixture {
protected:
    // The time scale is global. Resetting it in the destructor works even when a failed ASSERT
    // leaves the test early, so a paused clock does not reach the next test.
    ~SmallWidgetsTest() override { engine::Time::SetTimeScale(1.0f); }

    void BuildPopup() {
        Boot();
        LoadMenu({}, [&](engine::SceneObject& canvas) {
            UIView& panel = viewtest::AddPanel(canvas, "PopupView", {0, 0});
            // The controller sits beside the scaled panel, not inside it, so deactivating that
            // panel leaves the controller's own object active.
            popup = &panel.sceneObject().CreateChild("Popup").AddComponent<PopupController>();
            popup->view = panel;
            engine::SceneObject& scaled = panel.sceneObject().CreateChild("Scaled");
            popup->popupPanel = scaled;
            popup->popupMainImage = widget_test::MakeImage(scaled, "Main", {200, 200});
            popup->levelUpIconImage = widget_test::MakeImage(scaled, "LevelUp", {50, 50});
            popup->defaultLevelUpSprite = &levelUp;
            popup->defaultLuckySprite = &lucky;
        });
        // Has to follow LoadMenu, which runs the lambda that sets popup and its panel. Scale()
        // reads through this pointer.
        panelTransform = &popup->popupPanel->transform();
    }
    float Scale() const { return panelTransform->localScale().x; }

    PopupController* popup = nullptr;
    engine::Transform* panelTransform = nullptr;
    engine::Sprite levelUp{"LevelUp"}, lucky{"Lucky"}, chest{"Chest"};
};

TEST_F(SmallWidgetsTest, APopupWithoutAnImageLogsAndStaysHidden) {
    BuildPopup();
    Run(1.0f);  // the start's hide has shrunk the panel away
    EXPECT_FALSE(popup->popupPanel->active());
    // Drops what building the scene has logged, so the list below must hold exactly the one error.
    log.Clear();
    popup->ShowImagePopup(nullptr);
    EXPECT_EQ(
        log.Lines(engine::LogLevel::Error),
        (std::vector<std::string>{"ShowPopup: Image parameter is required and cannot be null."}));
    // A second more would reveal a popup that only appeared late.
    Run(1.0f);
    EXPECT_FALSE(popup->popupPanel->active());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_TRUE(popup->view->IsHidden());
}

// Bounce to 1.2 in 0.5 s, settle to 1 in 0.2 s, stay 1 s, shrink away in 0.5 s; all of it while
// the game is paused.
TEST_F(SmallWidgetsTest, ALevelUpPopupBouncesInSettlesAndHidesItselfASecondLater) {
    BuildPopup();
    Run(1.0f);
    engine::Time::SetTimeScale(0.0f);
    // A null image falls back to the default level-up sprite, and false keeps the extra icon
    // hidden.
    popup->ShowLevelUpPopup(nullptr, false);
    EXPECT_TRUE(popup->popupPanel->active());
    EXPECT_EQ(popup->popupMainImage->sprite, &levelUp);
    EXPECT_FALSE(popup->levelUpIconImage->sceneObject().active());
    EXPECT_FALSE(popup->view->IsHidden());
    Run(0.5f);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    // Now at 0.75 s, just past the end of settling at 0.5 + 0.2 = 0.7 s.
    Run(0.25f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Now at 1.625 s. The stay lasts until 0.7 + 1 = 1.7 s, so the panel must not have begun to
    // shrink.
    Run(0.875f);  // still settled just before its second is up
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(popup->popupPanel->active());
    // Now at 2.375 s, past the end of the shrinking at 1.7 + 0.5 = 2.2 s.
    Run(0.75f);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(popup->popupPanel->active());

    popup->ShowLuckyImagePopup(&chest);
    EXPECT_EQ(popup->popupMainImage->sprite, &chest);
    // Called with the lucky popup still on show: a new popup can follow at once, and true brings
    // back the icon hidden earlier.
    popup->ShowLevelUpPopup(&chest, true);
    EXPECT_TRUE(popup->levelUpIconImage->sceneObject().active());
}

TEST_F(SmallWidgetsTest, StretchWidensThenTallensThenRestsInSixTenths) {
    Boot();
    engine::Transform* root = nullptr;
    LoadMenu({}, [&](engine::SceneObject& canvas) {
        root = &widget_test::MakeRect(canvas, "Button", {100, 100}).transform();
    });
    StretchAnimation stretch;
    std::vector<float> completed;
    engine::Time::SetTimeScale(0.0f);  // an animation asset plays on unscaled time
    stretch.DoAnimation(*root, [&] { completed.push_back(engine::Time::unscaledTime()); });
    // No frame runs between the start of the animation and this line, so this is its starting
    // time.
    const float began = engine::Time::unscaledTime();
    // A single frame of 0.2 s lands on the end of a phase, where the scale is exactly known: first
    // x at 1.5, then x back at 1 with y at 1.2, then both at 1.
    app.Step(0.2f);
    EXPECT_FLOAT_EQ(root->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(root->localScale().y, 1.0f);
    app.Step(0.2f);
    EXPECT_FLOAT_EQ(root->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(root->localScale().y, 1.2f);
    EXPECT_TRUE(completed.empty());
    app.Step(0.2f);
    EXPECT_EQ(root->localScale(), engine::Vector3::one());
    // Asserted, not expected, because the next line reads the first entry.
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_FLOAT_EQ(completed[0] - began, 0.6f);

    stretch.DoAnimation(*root, nullptr);  // no callback: completes silently
    Run(1.0f);
    EXPECT_EQ(root->localScale(), engine::Vector3::one());
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(SmallWidgetsTest, TheBackgroundWidensThirtyUnitsPerScaledSecondWhileActive) {
    Boot();
    BackgroundPattern* pattern = nullptr;
    LoadMenu({}, [&](engine::SceneObject& canvas) {
        engine::SceneObject& object = canvas.CreateChild("Background");
        pattern = &object.AddComponent<BackgroundPattern>();
        pattern->backgroundPattern = widget_test::MakeRect(object, "Tiles", {1000, 500});
    });
    engine::RectTransform& tiles = *pattern->backgroundPattern;
    // Growth is measured from here, so any width gained while loading does not count.
    const float start = tiles.sizeDelta().x;
    app.Step(1.0f / 60.0f);
    // 30 units per second for a sixtieth of a second is 0.5.
    EXPECT_FLOAT_EQ(tiles.sizeDelta().x - start, 0.5f);
    EXPECT_EQ(tiles.sizeDelta().y, 500.0f);
    engine::Time::SetTimeScale(0.5f);
    const float half = tiles.sizeDelta().x;
    app.Step(0.25f);
    // At half speed a quarter second counts as 0.125 s, and 30 * 0.125 = 3.75.
    EXPECT_FLOAT_EQ(tiles.sizeDelta().x - half, 3.75f);

    pattern->sceneObject().SetActive(false);
    const float stopped = tiles.sizeDelta().x;
    pattern->sceneObject().SetActive(true);
    Run(1.0f);
    // Activating the object again does not restart the widening. Had it gone on, a second at half
    // speed would have added 15 units.
    EXPECT_EQ(tiles.sizeDelta().x, stopped);  // the routine ended with the deactivation
}

}  // namespace
