#pragma once

#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Lifecycle.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/signals/GameSignals.hpp"

class GameSettings;

namespace engine {
class SignalBus;
}

// Reports level start, completion and failure to the publisher's analytics service, when the
// game settings turn analytics on.
class AnalyticsManager : public engine::InitializeStep, public engine::DisposeStep {
public:
    void Inject(engine::Resolver& resolver);
    // Subscribes to the three level signals when analytics is on.
    void Initialize() override;
    void Dispose() override;

    void OnLevelStart(const GameSignals::LevelStartedSignal& signal);
    void OnLevelComplete(const GameSignals::LevelCompletedSignal& signal);
    void OnLevelFail(const GameSignals::LevelFailedSignal& signal);

    void LevelStarted(int level);
    void LevelComplete(int level, int score);
    void LevelFail(int level, int score);

private:
    bool Enabled() const;

    GameSettings* _gameSettings = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    bool _subscribed = false;
    // Made in Initialize, ended in Dispose.
    engine::ScopedConnections _subscriptions;
};
