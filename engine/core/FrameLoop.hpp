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

private:
    struct DelayedDestroy {
        double due;
        std::uint64_t order;
        Ref<SceneObject> object;
        Ref<Component> component;
    };

    static bool RunsBefore(const Component* a, const Component* b);
    void MergePending(std::vector<Component*>& list, std::vector<Component*>& pending);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);

    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _pendingUpdaters;
    std::vector<Component*> _pendingLateUpdaters;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _startBatch;
    std::vector<Component*> _mergeScratch;
    std::vector<Ref<SceneObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<DelayedDestroy> _delayed;  // a min-heap on (due, order)
    std::vector<Scene*> _scenesToReap;
    std::vector<SceneObject*> _hierarchyScratch;
    std::uint64_t _delayOrder = 0;
    bool _needsCompact = false;
};

}  // namespace engine
