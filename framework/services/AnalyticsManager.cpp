/*
 * Turns level signals from the signal bus into analytics calls. Inject has to run before
 * Initialize, which connects the three handlers only when it has a bus and settings that enable
 * analytics. Each handler passes the signal's level to a public method that checks the setting
 * again, logs, and reports to the current analytics service if there is one. Dispose ends the
 * subscriptions and lets a later Initialize connect anew.
 */
#include "framework/services/AnalyticsManager.hpp"

#include <string>

#include "engine/analytics/Analytics.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/scenes/GameSettings.hpp"

void AnalyticsManager::Inject(engine::Resolver& resolver) {
    _gameSettings = resolver.Resolve<GameSettings>();
    _signalBus = &resolver.signalBus();
}

// Settings that were not resolved count as analytics being off.
bool AnalyticsManager::Enabled() const {
    return _gameSettings && _gameSettings->moduleSettings.useAnalytics;
}

void AnalyticsManager::Initialize() {
    // The _subscribed test keeps a repeated Initialize from connecting the handlers again, which
    // would report each event twice.
    if (!Enabled() || !_signalBus || _subscribed) return;
    _subscriptions += _signalBus->Connect(this, &AnalyticsManager::OnLevelStart);
    _subscriptions += _signalBus->Connect(this, &AnalyticsManager::OnLevelComplete);
    _subscriptions += _signalBus->Connect(this, &AnalyticsManager::OnLevelFail);
    _subscribed = true;
}

void AnalyticsManager::Dispose() {
    // What Initialize subscribed, even if the setting changed since.
    _subscriptions.Clear();
    _subscribed = false;
}

void AnalyticsManager::OnLevelStart(const GameSignals::LevelStartedSignal& signal) {
    LevelStarted(signal.Level);
}

void AnalyticsManager::OnLevelComplete(const GameSignals::LevelCompletedSignal& signal) {
    // The signal carries no score, so 0 is passed.
    LevelComplete(signal.Level, 0);
}

void AnalyticsManager::OnLevelFail(const GameSignals::LevelFailedSignal& signal) {
    LevelFail(signal.Level, 0);
}

void AnalyticsManager::LevelStarted(int level) {
    // Tested on each call, since this method can be called directly and the setting can change
    // after Initialize has subscribed.
    if (!Enabled()) return;
    engine::Log::Info("Sending level start of level " + std::to_string(level));
    // The log line above is written even when there is no current analytics service to report to.
    if (engine::Analytics* analytics = engine::Analytics::Current()) analytics->GameStarted(level);
}

void AnalyticsManager::LevelComplete(int level, int score) {
    if (!Enabled()) return;
    engine::Log::Info("Sending level complete of level " + std::to_string(level));
    if (engine::Analytics* analytics = engine::Analytics::Current())
        analytics->GameFinished(true, static_cast<float>(score), level);
}

void AnalyticsManager::LevelFail(int level, int score) {
    if (!Enabled()) return;
    engine::Log::Info("Sending level failed of level " + std::to_string(level));
    if (engine::Analytics* analytics = engine::Analytics::Current())
        analytics->GameFinished(false, static_cast<float>(score), level);
}
