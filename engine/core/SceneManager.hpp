#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

class FrameLoop;

// A scene load in progress; done on a later frame than the one that asked for it.
class SceneLoad {
public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : 0.0f; }
    const std::string& sceneName() const { return _sceneName; }
    Event<> OnCompleted;

private:
    friend class SceneManager;
    std::string _sceneName;
    bool _done = false;
};

// Scenes registered by name (their registry index is the order of registration), one active scene
// at a time, and the persistent scene whose objects live across loads (the project-wide
// context's object lives there).
//
// A load asked for in one frame completes at the start of the next, after input and before the
// start steps: the old scene's objects are disabled and destroyed, the new scene is built, its
// objects are injected, created and enabled, then OnSceneLoaded fires with the name, and then
// the start steps of the frame run.
class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene& scene)>;

    explicit SceneManager(FrameLoop& loop);
    ~SceneManager();

    void Register(std::string name, SceneBuilder builder);
    // How many scenes are registered; their registry indices run from 0 to this minus 1.
    int registeredCount() const { return static_cast<int>(_registry.size()); }
    // The registered name at an index, or empty.
    std::string NameOf(int registryIndex) const;

    // nullptr (logged) for a scene that is not registered.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int registryIndex);

    Scene* activeScene() const { return _active.get(); }
    Scene& persistentScene() { return *_persistent; }

    // Looks in the persistent scene, then the active one.
    template <class T>
    T* FindComponent(bool includeInactive = true) const {
        if (auto* found = _persistent->FindComponent<T>(includeInactive)) return found;
        return _active ? _active->FindComponent<T>(includeInactive) : nullptr;
    }

    Event<std::string_view> OnSceneLoaded;
    Event<std::string_view> OnSceneUnloaded;

    // Called by the frame loop at the start of a frame.
    void ProcessPendingLoad();
    // Unloads everything (shutdown).
    void UnloadAll();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };

    FrameLoop* _loop;
    std::vector<Entry> _registry;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::shared_ptr<SceneLoad> _pending;
    int _pendingIndex = -1;
};

}  // namespace engine
