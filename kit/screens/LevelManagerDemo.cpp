/*
 * Acts as the sender behind the level signals. Its methods read or update the stored level and
 * score and then fire the matching signal, and the screens respond without knowing this class.
 * Progress is the one value it keeps itself, starting from 0 with each new instance.
 */
#include "kit/screens/LevelManagerDemo.hpp"

#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/signals/GameSignals.hpp"

void LevelManagerDemo::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _storageManager = resolver.Resolve<StorageManager>();
    _playerResource = resolver.TryResolve<PlayerResource>();
    _signalBus = &resolver.signalBus();
}

int LevelManagerDemo::StoredLevel() const {
    // Without a store every level counts as 0, so the signals can still be fired.
    return _storageManager ? _storageManager->CurrentLevel() : 0;
}

void LevelManagerDemo::OnCreate() {
    engine::Component::OnCreate();
    _signalBus->Fire(GameSignals::LevelLoadedSignal{});
}

void LevelManagerDemo::LevelStart() {
    const int level = StoredLevel();
    _signalBus->Fire(GameSignals::LevelStartedSignal{level});
    engine::Log::Info("LevelManager: LevelStart " + std::to_string(level));
}

void LevelManagerDemo::AddScore(int scoreToAdd) {
    if (_storageManager)
        _storageManager->SetCurrentScore(_storageManager->CurrentScore() + scoreToAdd);
}

void LevelManagerDemo::AddProgress() {
    // Not capped here: ten calls reach about 1, and later ones send larger values, which the bar's
    // image limits.
    _progress += kProgressStep;
    _signalBus->Fire(GameSignals::ProgressUpdatedSignal{_progress});
}

void LevelManagerDemo::LevelComplete() {
    const int level = StoredLevel();
    engine::Log::Info("LevelManager: LevelComplete " + std::to_string(level));
    _signalBus->Fire(GameSignals::LevelCompletedSignal{level});
}

void LevelManagerDemo::LevelFail() {
    const int level = StoredLevel();
    engine::Log::Info("LevelManager: LevelFail " + std::to_string(level));
    _signalBus->Fire(GameSignals::LevelFailedSignal{level});
}

void LevelManagerDemo::LevelLoadSame() {
    // Fired before the reload is requested, so listeners in the current scene hear it.
    _signalBus->Fire(GameSignals::LevelLoadSameSignal{});
    engine::Application::Current().scenes().LoadSceneAsync(sceneObject().scene().name());
}

void LevelManagerDemo::LevelLoadNext() {
    // Stored before the signal, so a listener that reads the level gets the new one, such as 5
    // after 4.
    if (_storageManager) _storageManager->SetCurrentLevel(StoredLevel() + 1);
    _signalBus->Fire(GameSignals::LevelLoadNextSignal{});
}
