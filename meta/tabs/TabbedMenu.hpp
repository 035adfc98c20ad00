#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Easing.hpp"
#include "engine/ui/RectTransform.hpp"

class TabbedMenuButton;

// A simpler sliding-page menu: its screens sit side by side in a root that slides to the chosen
// one; the switch is bound to buttons in the editor.
class TabbedMenu : public engine::Component {
public:
    engine::Ref<engine::RectTransform> menuScreenRoot;
    std::vector<engine::Ref<engine::RectTransform>> screens;
    // The screen shown at first, and the one the last switch went to.
    int currentScreen = 2;
    float transitionDuration = 0.75f;
    engine::Ease transitionEase = engine::Ease::InOutQuad;
    std::vector<engine::Ref<TabbedMenuButton>> buttons;
    float heightIncrease = 0.0f;

    void OnCreate() override;
    void OnStart() override;

    void SwitchToScreen(int value);
    // Jumps to currentScreen at once.
    void SwitchToScreenInstant();

    float ScreenWidth() const { return _screenWidth; }

private:
    float RootXFor(int screen) const;
    void SelectButton(int value);

    int _initialOffset = 0;
    float _screenWidth = 1440.0f;
};
