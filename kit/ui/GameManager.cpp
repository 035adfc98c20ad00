/*
 * Sets the frame rate and time scale on creation, then follows the level signals while enabled.
 * Injection has to come before OnEnable: without a signal bus nothing is connected until the next
 * enable.
 */
#include "kit/ui/GameManager.hpp"

#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/scenes/GameSettings.hpp"

namespace Tolver {

void GameManager::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    // The settings are looked up with TryResolve, so GetGameSettings may return null.
    Construct(&resolver.signalBus(), resolver.Resolve<StorageManager>(),
              resolver.TryResolve<GameSettings>());
}

void GameManager::Construct(engine::SignalBus* signalBus, StorageManager* storageManager,
                            const GameSettings* gameSettings) {
    _signalBus = signalBus;
    _storageManager = storageManager;
    _gameSettings = gameSettings;
}

void GameManager::OnCreate() {
    engine::Component::OnCreate();
    engine::Application::Current().SetTargetFrameRate(kTargetFrameRate);
    // The time scale is global, so a pause left at 0 by an earlier scene would otherwise carry
    // over.
    engine::Time::SetTimeScale(1.0f);
}

void GameManager::OnEnable() {
    engine::Component::OnEnable();
    if (!_signalBus) return;
    _subscriptions += _signalBus->Connect(this, &GameManager::LevelStarted);
    _subscriptions += _signalBus->Connect(this, &GameManager::LevelComplete);
}

void GameManager::OnDisable() {
    engine::Component::OnDisable();
    // Pairs with the connections made in OnEnable; without it, enabling again would handle each
    // signal twice.
    _subscriptions.Clear();
}

void GameManager::LevelStarted(const GameSignals::LevelStartedSignal& signal) {
    engine::Log::Info("GameManager: Level " + std::to_string(signal.Level) + " Started");
    // The level comes from storage and not from the signal, so it can differ from the number
    // logged above; without storage the former value stays.
    if (_storageManager) _runningLevel = _storageManager->CurrentLevel();
}

void GameManager::LevelComplete(const GameSignals::LevelCompletedSignal& signal) {
    engine::Log::Info("GameManager: Level " + std::to_string(signal.Level) + " Complete");
}

}  // namespace Tolver
