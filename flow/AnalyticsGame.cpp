/*
 * Ties three level signals, started, completed and failed, to handlers with empty bodies for as
 * long as the component is enabled. Inject must run before OnEnable, since connecting goes through
 * the bus pointer stored there.
 */
#include "flow/AnalyticsGame.hpp"

#include "engine/di/SignalBus.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/signals/CombatSignals.hpp"

void AnalyticsGame::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _gameLoader = resolver.Resolve<GameLoader>();
}

void AnalyticsGame::OnEnable() {
    engine::Component::OnEnable();
    using S = CombatSignals;
    _subscriptions += _signalBus->Connect<S::LevelStarted>(this, &AnalyticsGame::OnLevelStarted);
    _subscriptions +=
        _signalBus->Connect<S::LevelCompleted>(this, &AnalyticsGame::OnLevelCompleted);
    _subscriptions += _signalBus->Connect<S::LevelFailed>(this, &AnalyticsGame::OnLevelFailed);
}

void AnalyticsGame::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}
