#include "flow/AnalyticsGame.hpp"

#include "engine/di/SignalBus.hpp"
#include "framework/CombatSignals.hpp"
#include "framework/GameLoader.hpp"

void AnalyticsGame::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _gameLoader = resolver.Resolve<GameLoader>();
}

void AnalyticsGame::OnEnable() {
    engine::Component::OnEnable();
    _signalBus->Subscribe<CombatSignals::LevelStarted>(this, &AnalyticsGame::OnLevelStarted);
    _signalBus->Subscribe<CombatSignals::LevelCompleted>(this, &AnalyticsGame::OnLevelCompleted);
    _signalBus->Subscribe<CombatSignals::LevelFailed>(this, &AnalyticsGame::OnLevelFailed);
}

void AnalyticsGame::OnDisable() {
    engine::Component::OnDisable();
    _signalBus->Unsubscribe<CombatSignals::LevelStarted>(this, &AnalyticsGame::OnLevelStarted);
    _signalBus->Unsubscribe<CombatSignals::LevelCompleted>(this, &AnalyticsGame::OnLevelCompleted);
    _signalBus->Unsubscribe<CombatSignals::LevelFailed>(this, &AnalyticsGame::OnLevelFailed);
}
