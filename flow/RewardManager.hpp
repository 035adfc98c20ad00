#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "flow/LevelProgressData.hpp"
#include "framework/signals/CombatSignals.hpp"

namespace engine {
class SignalBus;
}

class GameLoader;
class IBagItemsState;
class LevelSetting;
class PlayerHealth;

// Keeps every level's progress record: the battle writes the current level's after each wave
// and opens its chests at the last one; the menu claims them. The records live on the level
// assets, in world-then-level order for the saver.
class RewardManager : public engine::Component {
public:
    // Shares of the base's maximum health that reach chests 2 and 3.
    static constexpr float kSecondChestHealth = 0.49f;
    static constexpr float kThirdChestHealth = 0.99f;

    engine::Event<> OnProgressChanged;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    // Tells the saver; in the menu it also fires MainMenuInstaller::ChestRewarded.
    void Save();
    // Makes the current level's first count chests claimable (as far as it has them).
    void ForceRewardChest(int count);
    std::vector<LevelProgressData> GetProgressData() const;
    // A fresh record for every level, given to the levels and returned.
    std::vector<LevelProgressData> GetDefaultProgressData();
    // The k-th record to the k-th level; a list of another length is taken as far as it goes,
    // and the levels beyond a shorter one get their default record.
    void SetEntities(const std::vector<LevelProgressData>& entities);

private:
    void OnWaveCompleted(const CombatSignals::WaveCompleted& signal);
    std::vector<LevelSetting*> Levels() const;
    bool InLevel() const;

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<GameLoader> _gameLoader;
    engine::Ref<IBagItemsState> _bagItemsManager;
    engine::Ref<PlayerHealth> _playerHealth;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
