#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/views/UIView.hpp"

namespace engine {
class SignalBus;
}

class EnemyInfoButton;
class GameLoader;
class LevelSetting;
class ResourceButton;

// The level information popup: the current level's enemies and the current world's rewards.
class InfoPopUpView : public engine::Component {
public:
    engine::Ref<UIView> view;
    engine::Ref<engine::Button> closeButton;
    // Template of an EnemyInfoButton.
    const engine::ObjectTemplate* enemyInfoButtonPrefab = nullptr;
    engine::Ref<engine::Transform> parentOfInfoPanelItemCardView;
    // Template of a ResourceButton.
    const engine::ObjectTemplate* resourceButtonPrefab = nullptr;
    engine::Ref<engine::Transform> parentOfClaimableCard;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the popup and rebuilds its cards.
    void Show();
    void Close();
    void GenerateInfoPanel();
    void GenerateEnemyCardItemView();
    void GenerateClaimableItemCardView();
    // The current world's rewards, each (resource, amount) pair once, in first order.
    std::vector<ResourceAmountData> GetRewardListOfCurrentLevel();

    const std::vector<engine::Ref<EnemyInfoButton>>& EnemyCards() const {
        return _infoPanelItemCardViewList;
    }
    const std::vector<engine::Ref<ResourceButton>>& RewardCards() const {
        return _infoPanelClaimableCardItems;
    }

private:
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<GameLoader> _gameLoader;
    // A data asset: lives for the whole run.
    const LevelSetting* _currentLevelSetting = nullptr;
    std::vector<engine::Ref<EnemyInfoButton>> _infoPanelItemCardViewList;
    std::vector<engine::Ref<ResourceButton>> _infoPanelClaimableCardItems;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
