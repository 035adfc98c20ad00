/*
 * Keeps the registered scene builders, the persistent scene and at most one active scene.
 * LoadSceneAsync only records a request; ProcessPendingLoad later carries it out by freeing the
 * old scene, building and waking the new one, and raising the events.
 */
#include "engine/core/SceneManager.hpp"

#include "engine/core/Log.hpp"

namespace engine {

SceneManager::SceneManager(FrameLoop& loop)
    : _loop(&loop), _persistent(new Scene(loop, "Persistent", -1)) {
    // No load ever wakes this scene, so it counts as loaded from the start and its objects wake
    // when made.
    _persistent->_loaded = true;
}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
    for (auto& entry : _registry) {
        if (entry.name == name) {
            Log::Warning("Scene '" + name + "' registered twice; the later builder wins.");
            // The entry is replaced in place, so the scene keeps its registry index.
            entry.builder = std::move(builder);
            return;
        }
    }
    _registry.push_back({std::move(name), std::move(builder)});
}

std::string SceneManager::NameOf(int registryIndex) const {
    if (registryIndex < 0 || registryIndex >= registeredCount()) return {};
    return _registry[static_cast<std::size_t>(registryIndex)].name;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    for (std::size_t i = 0; i < _registry.size(); ++i)
        if (_registry[i].name == name) return LoadSceneAsync(static_cast<int>(i));
    Log::Error("Scene '" + std::string(name) + "' is not registered; nothing loaded.");
    return nullptr;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int registryIndex) {
    if (registryIndex < 0 || registryIndex >= registeredCount()) {
        Log::Error("No scene at build index " + std::to_string(registryIndex) +
                   "; nothing loaded.");
        return nullptr;
    }
    if (_pending) {
        Log::Warning("Scene '" + _pending->_sceneName + "' was still loading; '" +
                     _registry[static_cast<std::size_t>(registryIndex)].name + "' replaces it.");
    }
    // A replaced request's handle never becomes done and its OnCompleted is not raised.
    _pending = std::make_shared<SceneLoad>();
    _pending->_sceneName = _registry[static_cast<std::size_t>(registryIndex)].name;
    _pendingIndex = registryIndex;
    return _pending;
}

void SceneManager::ProcessPendingLoad() {
    if (!_pending) return;
    // Moved out first, so a load requested by a hook or handler below becomes a new request for
    // the next call.
    auto operation = std::move(_pending);
    const Entry& entry = _registry[static_cast<std::size_t>(_pendingIndex)];
    if (_active) {
        const std::string oldName = _active->name();
        // activeScene() is already null while the old scene's hooks run, so a parentless Spawn
        // from them fails.
        _active.reset();
        OnSceneUnloaded.Raise(oldName);
    }
    _active.reset(new Scene(*_loop, entry.name, _pendingIndex));
    if (entry.builder) entry.builder(*_active);
    _active->AwakenAll();
    // Set before the events, so their handlers see the load as done.
    operation->_done = true;
    OnSceneLoaded.Raise(_active->name());
    operation->OnCompleted.Raise();
}

void SceneManager::UnloadAll() {
    _pending.reset();
    if (_active) {
        const std::string oldName = _active->name();
        _active.reset();
        OnSceneUnloaded.Raise(oldName);
    }
    if (_persistent) _persistent->DestroyAll();
}

}  // namespace engine
