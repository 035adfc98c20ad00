#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {

class Component;
class Object;
class Scene;
class SceneObject;

// The per-frame bookkeeping of components: who starts, who updates in which order, and what
// is destroyed at the end of the frame. Lists hold raw pointers; nothing is freed until the
// lists are compacted (Reap), so a pointer in them is never dangling.
class FrameLoop {
public:
    void RegisterUpdates(Component& component);
    void QueueStart(Component& component);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();

    void QueueDestroy(SceneObject& object, float delay);
    void QueueDestroy(Component& component, float delay);
    // Destroys what was queued this frame and what came due (scaled time), then frees it.
    void RunDestroys();

    // Hooks for destruction, shared with scene unloads.
    static void CollectHierarchy(SceneObject& root, std::vector<SceneObject*>& out);
    static void DisableAndDestroyHooks(const std::vector<SceneObject*>& objects);
    void MarkForReap(Scene& scene);
    // Drops destroyed components from the lists; call before freeing them.
    void Compact();
    // Whether the component updates (enabled in the hierarchy, started, not destroyed) moved on:
    // call after each change of those, so the lists' copies of it stay true.
    void NoteRunsChanged(Component& component);

private:
    static constexpr std::uint32_t kUnlisted = 0xFFFFFFFFu;
    // An updater and a copy of whether it runs, so a pass reads the flags of those that do not
    // run without reaching into each of them.
    struct Updater {
        Component* component;
        bool runs;
    };
    struct DelayedDestroy {
        double due;
        std::uint64_t order;
        Ref<SceneObject> object;
        Ref<Component> component;
    };

    static bool RunsBefore(const Component* a, const Component* b);
    static bool Runs(const Component& component);
    // Each listed component's place in `list`, kept in `Component::*slot`.
    static void Renumber(std::vector<Updater>& list, std::uint32_t Component::*slot);
    void MergePending(std::vector<Updater>& list, std::vector<Component*>& pending,
                      std::uint32_t Component::*slot);
    void CompactList(std::vector<Updater>& list, std::uint32_t Component::*slot);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);

    std::vector<Updater> _updaters;
    std::vector<Updater> _lateUpdaters;
    std::vector<Component*> _pendingUpdaters;
    std::vector<Component*> _pendingLateUpdaters;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _startBatch;
    std::vector<Updater> _mergeScratch;
    std::vector<Ref<SceneObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<DelayedDestroy> _delayed;  // a min-heap on (due, order)
    std::vector<Scene*> _scenesToReap;
    std::vector<SceneObject*> _hierarchyScratch;
    std::uint64_t _delayOrder = 0;
    bool _needsCompact = false;
};

}  // namespace engine
