#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class CelebrationView;
class FtueSequence;
class GameLoader;
class PlayerXp;

// The menu's tutorials: each start of the menu decides from the progression and the saved flags
// which of them to offer, and greets the player on entering a new world.
class FtueMenu : public engine::Component {
public:
    static constexpr std::string_view UpgradeKey = "UpgradeFtue";
    static constexpr std::string_view UnlockKey = "UunlockFtue";
    static constexpr std::string_view EnemyIntroFtueKey = "EnemyIntroFtue";
    static constexpr std::string_view EnemyIntroFtueTriggerKey = "EnemyIntroFtueTrigger";
    static constexpr std::string_view PlayerXpFtueKey = "PlayerXpKey";
    // Real time between the menu's start and a tutorial.
    static constexpr float kTutorialDelaySeconds = 2.0f;
    static constexpr float kEnemyIntroDelaySeconds = 1.0f;

    engine::Ref<FtueSequence> upgradeFtue;
    engine::Ref<FtueSequence> unlockFtue;
    engine::Ref<FtueSequence> enemyIntroFtue;
    engine::Ref<FtueSequence> playerXpFtue;

    static std::string CelebrationMessage(const std::string& worldName);

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    void ShowUpgradeFtue();
    void ShowUnlockFtue();
    void ShowEnemyIntroFtue();
    void ShowPlayerXpFtue();

    void OnUpgradeCompleted(FtueSequence* sequence);
    void OnUnlockCompleted(FtueSequence* sequence);
    void OnEnemyIntroFtueCompleted(FtueSequence* sequence);
    void OnPlayerXpFtueCompleted(FtueSequence* sequence);

private:
    bool NoFailedAttempt() const;

    GameLoader* _gameLoader = nullptr;
    PlayerXp* _playerXp = nullptr;
    CelebrationView* _celebrationView = nullptr;
    engine::ScopedConnection _upgradeCompleted;
    engine::ScopedConnection _unlockCompleted;
    engine::ScopedConnection _enemyIntroCompleted;
    engine::ScopedConnection _playerXpCompleted;
};
