#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/views/RvButton.hpp"
#include "framework/views/UIView.hpp"

class InventoryManager;

namespace engine {
class SignalBus;
}

// The screen of the board phase: the refresh button in its free, paid or rewarded look, the
// rewarded level-2 offer and the fight button with its hint when no unit is powered.
class InventoryView : public engine::Component {
public:
    engine::Ref<UIView> view;
    engine::Ref<RvButton> guaranteed2Button;
    engine::Ref<engine::Button> refreshButton;
    engine::Ref<engine::Button> fightButton;
    engine::Ref<engine::TextLabel> refreshText;
    engine::Ref<engine::TextLabel> freeRefreshText;
    // The coin text beside the coin icon.
    engine::Ref<engine::TextLabel> silverCoinsText;
    // The ad mark on the refresh button.
    engine::Ref<engine::Image> rvImage;
    // The coin icon on the refresh button; also the icon of the coin offer.
    engine::Ref<engine::Image> silverCoinsImage;
    engine::Ref<engine::Image> disclaimerImager;
    // The level-2 offer's ad has rewarded.
    engine::Event<> OnRefreshLevelTwo;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    bool ShowingRvRefresh() const { return _showingRvRefresh; }
    const engine::Sprite* SilverCoinsSprite() const;

    void ClickRefreshButton();
    // Starts the fight when a powered unit is on the grid, else shows the hint.
    void ClickFightButton();
    void ShowFreeRefresh();
    void ShowAllowedRefresh();
    void ShowRvRefresh();
    void ShowDisclaimer();
    void GuaranteedLevelTwoRefresh(const std::string& placement);

private:
    void OnOpenInventory();
    void OnInventoryModificationCompleted();
    void SetShown(engine::Component* part, bool shown);

    engine::SignalBus* _signal = nullptr;
    engine::Ref<InventoryManager> _inventory;
    bool _showingRvRefresh = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
