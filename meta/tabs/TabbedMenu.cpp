/*
 * Places the screens in a row once and afterwards moves only their common root, so a switch is a
 * single tween of the root's x. The row is laid out around the screen that is current at creation,
 * and root positions are counted from that same screen. Each switch also reselects the buttons,
 * which animate their own size.
 */
#include "meta/tabs/TabbedMenu.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "meta/tabs/TabbedMenuButton.hpp"

void TabbedMenu::OnCreate() {
    Component::OnCreate();
    // The first screen's width is used for all of them; without a first screen the default width
    // stands.
    if (!screens.empty() && screens.front()) _screenWidth = screens.front()->rect().width;
    _initialOffset = currentScreen;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        engine::RectTransform* screen = screens[i].Get();
        if (!screen) continue;
        screen->sceneObject().SetActive(true);
        // With width 1440 and currentScreen 2, screens 0 to 3 land at -2880, -1440, 0 and 1440.
        // The index is cast to int before the subtraction, since an unsigned result would wrap for
        // screens left of the current one.
        screen->SetAnchoredPosition(
            {_screenWidth * static_cast<float>(static_cast<int>(i) - currentScreen),
             screen->anchoredPosition().y});
    }
    if (engine::RectTransform* root = menuScreenRoot.Get())
        root->SetAnchoredPosition({0.0f, root->anchoredPosition().y});
}

void TabbedMenu::OnStart() {
    Component::OnStart();
    // Heights go in before SelectButton, because Select copies the selected size as it is at that
    // moment.
    for (const engine::Ref<TabbedMenuButton>& button : buttons)
        if (button) button->SetHeightIncrease(heightIncrease);
    SelectButton(currentScreen);
}

// Counted from the screen the row was laid around: with width 1440 and offset 2, screen 3 needs
// the root at -1440 and screen 0 at 2880.
float TabbedMenu::RootXFor(int screen) const {
    return -_screenWidth * static_cast<float>(screen - _initialOffset);
}

// An index without a button leaves every button deselected; this can happen because SwitchToScreen
// checks its value against the screens only.
void TabbedMenu::SelectButton(int value) {
    for (const engine::Ref<TabbedMenuButton>& button : buttons)
        if (button) button->Deselect();
    if (value >= 0 && value < static_cast<int>(buttons.size()))
        if (TabbedMenuButton* button = buttons[static_cast<std::size_t>(value)].Get())
            button->Select();
}

void TabbedMenu::SwitchToScreen(int value) {
    if (value < 0 || value >= static_cast<int>(screens.size())) {
        engine::Log::Error("TabbedMenu on '" + name() + "': no screen " + std::to_string(value) +
                           " among " + std::to_string(screens.size()) + ".");
        return;
    }
    currentScreen = value;
    if (engine::RectTransform* root = menuScreenRoot.Get()) {
        engine::Tween::KillOn(root);
        engine::Tween::To<float>([root] { return root->anchoredPosition().x; },
                                 [root](float x) {
                                     root->SetAnchoredPosition({x, root->anchoredPosition().y});
                                 },
                                 RootXFor(value), transitionDuration)
            .SetEase(transitionEase)
            .SetOwner(*root)
            .SetTarget(root);
    }
    SelectButton(value);
}

void TabbedMenu::SwitchToScreenInstant() {
    if (engine::RectTransform* root = menuScreenRoot.Get()) {
        // A slide still running would go on writing x and undo the jump.
        engine::Tween::KillOn(root);
        root->SetAnchoredPosition({RootXFor(currentScreen), root->anchoredPosition().y});
    }
    SelectButton(currentScreen);
}
