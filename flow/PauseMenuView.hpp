#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"

namespace engine {
class Button;
class SignalBus;
class Transform;
}  // namespace engine

class ConfirmationView;
class EnemyInfoButton;
class GameLoader;
class SettingView;
class TimeManager;
class UIView;

// The battle's pause menu: resume, settings, leave the level after a confirmation, and the cards
// of the level's enemies. Time stands still while it is open.
class PauseMenuView : public engine::Component {
public:
    engine::Ref<UIView> view;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> returnToGame;
    engine::Ref<engine::Button> settingButton;
    // Template of an EnemyInfoButton.
    const engine::ObjectTemplate* enemyInfoButtonPrefab = nullptr;
    engine::Ref<engine::Transform> parentOfInfoPanelItemCardView;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowPauseMenu();
    void HidePauseMenu();
    void ResumeGame();
    // Back to the menu.
    void EndCombat();
    void GenerateEnemyCardItemView();

    const std::vector<engine::Ref<EnemyInfoButton>>& EnemyCards() const {
        return _infoPanelItemCardViewList;
    }

private:
    void OnHomeButtonClicked();
    void OnSettingButtonClicked();

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<ConfirmationView> _confirmationView;
    engine::Ref<SettingView> _settingsView;
    engine::Ref<TimeManager> _timeManager;
    engine::Ref<GameLoader> _gameLoader;
    std::vector<engine::Ref<EnemyInfoButton>> _infoPanelItemCardViewList;
    // The buttons listened to, so that a change of the fields never leaves a listener behind.
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
