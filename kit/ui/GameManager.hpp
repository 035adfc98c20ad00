/*
 * Declares a component that reacts to level signals using services handed over at injection.
 * Inject resolves them and passes them to Construct, which can also be called directly with plain
 * pointers.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/signals/GameSignals.hpp"

namespace engine {
class SignalBus;
}
class GameSettings;
class StorageManager;

namespace Tolver {

// The base kit's game manager: a steady frame rate and time scale, and the level's start and
// completion in the log.
class GameManager : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;

    void Inject(engine::Resolver& resolver) override;
    // Null is accepted: no bus means no subscriptions, and no storage leaves the running level
    // unchanged.
    void Construct(engine::SignalBus* signalBus, StorageManager* storageManager,
                   const GameSettings* gameSettings);

    const GameSettings* GetGameSettings() const { return _gameSettings; }
    // A flag kept for callers; nothing in this class acts on it.
    bool AnalyticsInitialized() const { return _analyticsInitialized; }
    void SetAnalyticsInitialized(bool initialized) { _analyticsInitialized = initialized; }
    // Stays 0 until a level starts while storage is present.
    int runningLevel() const { return _runningLevel; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void LevelStarted(const GameSignals::LevelStartedSignal& signal);
    void LevelComplete(const GameSignals::LevelCompletedSignal& signal);

private:
    engine::SignalBus* _signalBus = nullptr;
    StorageManager* _storageManager = nullptr;
    const GameSettings* _gameSettings = nullptr;
    int _runningLevel = 0;
    bool _analyticsInitialized = false;
    // Holds the connections made in OnEnable until OnDisable clears them.
    engine::ScopedConnections _subscriptions;
};

}  // namespace Tolver
