#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RectTransform.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"

class ButtonFeedback;
class GameLoader;

// One tab of the menu's tab bar: grows when selected, stays locked until the saved progression
// reaches unlockAtProgression, and carries a notification dot.
class TabButton : public engine::Component {
public:
    static constexpr float kWidthDuration = 0.2f;
    static constexpr float kHeightDuration = 0.1f;
    static constexpr float kSelectedWidth = 2.0f;
    static constexpr float kSelectedHeightFactor = 1.1f;

    bool unlockByDefault = true;
    int unlockAtProgression = 2;
    engine::Ref<engine::Button> button;
    // Its flexible width sizes the tab in the bar.
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::SceneObject> highlightPanel;
    engine::Ref<engine::SceneObject> unhighlightPanel;
    engine::Ref<engine::SceneObject> notificationPanel;
    engine::Ref<engine::SceneObject> lockedPanel;
    engine::Ref<engine::Image> tabImage;
    std::string tabName;
    TargetPositionName targetPosition = TargetPositionName::Shop;
    // A click on an unlocked tab.
    engine::Event<TabButton*> OnSelected;

    void Inject(engine::Resolver& resolver) override;
    // Locks or unlocks the tab, once: a new unlock shows from the next menu load on.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Select(bool animate);
    void Deselect(bool animate);
    bool CanSelect() const;
    // Only while the tab is unlocked.
    void ShowNotification(bool state);
    void AdjustHeightTo(float height);

    bool IsSelected() const { return _isSelected; }
    bool IsLocked() const { return _isLocked; }

private:
    void OnButtonClicked();
    void TweenFlexibleWidth(float from, float to, float duration);
    // Whether the tab is announced on this menu load.
    bool AnnouncesItself() const;

    GameLoader* _gameLoader = nullptr;
    engine::Ref<FeatureUnlockedView> _featureUnlockedView;
    bool _isSelected = false;
    engine::Ref<ButtonFeedback> _buttonFeedback;
    engine::Ref<engine::RectTransform> _rect;
    float _height = 0.0f;
    bool _isLocked = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
