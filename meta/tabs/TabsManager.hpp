#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/Canvas.hpp"

class TabButton;
class UIView;

// The menu's pages under the tab bar: laid one screen width apart and slid sideways when a tab
// is chosen. Page k belongs to button k.
class TabsManager : public engine::Component {
public:
    engine::Ref<UIView> view;
    int defaultTabIndex = 1;
    std::vector<engine::Ref<TabButton>> tabButtons;
    std::vector<engine::Ref<UIView>> tabViews;
    float animationTime = 0.5f;
    // Once per change of tab, with the new index.
    engine::Event<int> OnTabSelection;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void Select(int i, bool instant);
    void Deselect(int i);
    void OnTabSelect(TabButton* tabButton);
    void SelectTabByIndex(int index);
    void ShowNotificationAt(int index, bool state);
    void Hide();

    const std::vector<engine::Ref<UIView>>& TabViews() const { return tabViews; }
    int ActiveTabIndex() const { return _activeTabIndex; }
    float ScreenWidth() const { return _screenWidth; }

private:
    bool IsButtonIndex(int index) const {
        return index >= 0 && index < static_cast<int>(tabButtons.size());
    }

    int _activeTabIndex = -1;
    float _screenWidth = 0.0f;
    engine::Ref<engine::Canvas> _canvas;
    int _bestSiblingIndexView = -1;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
