/*
 * Builds a three-screen TabbedMenu in code and checks its start layout, a sliding switch and an
 * instant one. The screens stand side by side under one root, and a switch moves that root while
 * each button takes the selected or normal icon and height. The menu starts on screen 2, so the
 * expected positions are counted from there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "meta/tabs/TabbedMenu.hpp"
#include "meta/tabs/TabbedMenuButton.hpp"
#include "tests/meta/MenuTestSupport.hpp"

namespace {

class TabbedMenuTest : public menu_test::MenuFixture {};

TEST_F(TabbedMenuTest, ScreensLieAroundTheCurrentOneAndASwitchSlidesTheRoot) {
    Boot();
    engine::Sprite normal{"Normal"}, selected{"Selected"};
    TabbedMenu* menu = nullptr;
    std::vector<TabbedMenuButton*> buttons;
    std::vector<engine::RectTransform*> screens;
    LoadMenu({}, [&](engine::SceneObject& canvas) {
        menu = &canvas.CreateChild("Menu").AddComponent<TabbedMenu>();
        engine::RectTransform& root = widget_test::MakeRect(canvas, "Root", {1080, 1920});
        menu->menuScreenRoot = root;
        menu->heightIncrease = 20.0f;
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform& screen =
                widget_test::MakeRect(root.sceneObject(), "Screen", {1080, 1920}, {0, 30});
            // Only the first screen starts active although the menu opens on the third, so finding
            // all three active later shows that the menu activates them itself.
            screen.sceneObject().SetActive(i == 0);
            screens.push_back(&screen);
            menu->screens.emplace_back(screen);
            engine::Image& image = widget_test::MakeImage(canvas, "Button", {100, 80});
            auto& button = image.sceneObject().AddComponent<TabbedMenuButton>();
            button.buttonNormalIcon = &normal;
            button.buttonSelectedIcon = &selected;
            buttons.push_back(&button);
            menu->buttons.emplace_back(button);
        }
    });
    ASSERT_EQ(menu->ScreenWidth(), 1080.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(screens[i]->sceneObject().active());
        // Screen i lies (i - 2) widths from the middle: -2160, -1080 and 0. The height of 30 set
        // above has to survive, as only x is laid out.
        EXPECT_EQ(screens[i]->anchoredPosition(), (engine::Vector2{1080.0f * (i - 2), 30.0f}));
        EXPECT_EQ(buttons[i]->GetComponent<engine::Image>()->sprite, i == 2 ? &selected : &normal);
        EXPECT_EQ(buttons[i]->TargetSizeDelta(),
                  (engine::Vector2{100.0f, i == 2 ? 100.0f : 80.0f}));
    }

    menu->SwitchToScreen(0);
    auto* size = buttons[0]->GetComponent<engine::RectTransform>();
    Run(menu_test::kStep);  // a sixteenth of a second closes 5/16 of the way
    // The size trails its target instead of jumping to it: 80 + 20 * 5/16 = 86.25 after one step.
    EXPECT_FLOAT_EQ(size->sizeDelta().y, 80.0f + 20.0f * 5.0f / 16.0f);
    Run(0.75f);
    // Screen 0 lies at -2160 inside the root, so the root must stand at +2160 to bring it to the
    // middle.
    EXPECT_EQ(menu->menuScreenRoot->anchoredPosition().x, 2160.0f);
    EXPECT_EQ(buttons[0]->GetComponent<engine::Image>()->sprite, &selected);
    EXPECT_EQ(buttons[2]->GetComponent<engine::Image>()->sprite, &normal);
    EXPECT_EQ(buttons[2]->TargetSizeDelta(), (engine::Vector2{100.0f, 80.0f}));

    // The instant switch takes no index but goes to currentScreen, so that has to be set first.
    // Nothing runs before the checks: the root and the button targets change within the call.
    menu->currentScreen = 1;
    menu->SwitchToScreenInstant();
    EXPECT_EQ(menu->menuScreenRoot->anchoredPosition().x, 1080.0f);
    EXPECT_EQ(buttons[1]->TargetSizeDelta(), (engine::Vector2{100.0f, 100.0f}));
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

}  // namespace
