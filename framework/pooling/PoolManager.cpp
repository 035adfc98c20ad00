/*
 * Keeps one queue of inactive instances per template and hands them out again before making new
 * ones. Spawn takes or creates an instance, places it, runs its OnSpawn hooks and activates it;
 * Despawn runs the OnDespawn hooks, deactivates it and queues it. A PooledSceneObject marker on
 * each created instance records its template, which is the key to its queue, and whether it is
 * waiting there.
 */
#include "framework/pooling/PoolManager.hpp"

#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/pooling/IAmDynamicPoolable.hpp"
#include "framework/pooling/PooledSceneObject.hpp"

void PoolManager::ForEachPoolable(engine::SceneObject& instance,
                                  void (IAmDynamicPoolable::*hook)()) {
    // The list is borrowed for the call: a hook that spawns or despawns gets a list of its own.
    std::vector<IAmDynamicPoolable*> parts = std::move(_poolables);
    // Drops the pointers left from the previous call, which may belong to destroyed objects, while
    // the vector's memory is kept for reuse.
    parts.clear();
    // Inactive parts must be included, since OnSpawn runs while the instance is still switched
    // off.
    instance.GetComponentsInChildren<IAmDynamicPoolable>(parts, true);
    for (IAmDynamicPoolable* part : parts) (part->*hook)();
    _poolables = std::move(parts);
}

void PoolManager::Inject(engine::Resolver& resolver) {
    _rootContainer = &resolver.context();
}

engine::SceneObject* PoolManager::Spawn(const engine::ObjectTemplate* objectTemplate,
                                        const engine::Vector3& position,
                                        const engine::Quaternion& rotation,
                                        engine::Transform* parent) {
    if (!objectTemplate) {
        engine::Log::Error("PoolManager: nothing to spawn from a null template.");
        return nullptr;
    }
    engine::SceneObject* instance = nullptr;
    auto queue = _unifiedPool.find(objectTemplate);
    if (queue != _unifiedPool.end()) {
        // Instances destroyed from outside simply leave the queue.
        while (!queue->second.empty() && !instance) {
            instance = queue->second.front().Get();
            // The entry is removed whether or not it is usable, so the loop moves on past dead
            // ones: with two destroyed instances ahead of a live one, the third is returned and
            // the queue is left without all three.
            queue->second.pop_front();
            if (instance && instance->IsPendingDestroy()) instance = nullptr;
        }
    }
    if (!instance) instance = CreateNewObject(objectTemplate);
    if (!instance) return nullptr;

    // Clearing the mark is what lets a later Despawn accept the instance again.
    if (auto* marker = instance->GetComponent<PooledSceneObject>()) marker->_waiting = false;
    engine::Transform& transform = instance->transform();
    transform.SetParent(parent);
    transform.SetPositionAndRotation(position, rotation);
    // The hooks run after placement and before activation, so a part can read its new position and
    // reset itself before it becomes active.
    ForEachPoolable(*instance, &IAmDynamicPoolable::OnSpawn);
    instance->SetActive(true);
    return instance;
}

engine::SceneObject* PoolManager::CreateNewObject(const engine::ObjectTemplate* objectTemplate) {
    if (!objectTemplate) {
        engine::Log::Error("PoolManager: nothing to make from a null template.");
        return nullptr;
    }
    engine::SceneObject* instance = nullptr;
    if (_rootContainer) {
        instance = _rootContainer->Spawn(*objectTemplate, engine::Vector3::zero(),
                                         engine::Quaternion::Identity());
    } else {
        engine::Log::Warning("PoolManager on '" + name() +
                             "' was not injected; its instances are made without the container.");
        instance =
            engine::Spawn(*objectTemplate, engine::Vector3::zero(), engine::Quaternion::Identity());
    }
    if (!instance) return nullptr;
    // Without this marker Despawn could not find the queue and would destroy the instance instead
    // of keeping it.
    instance->AddComponent<PooledSceneObject>().objectTemplate = objectTemplate;
    // A new instance is switched off so that Spawn meets it in the same state as one taken from
    // the queue.
    instance->SetActive(false);
    // Makes sure the template has a queue, which Despawn looks up but does not create; an existing
    // queue keeps its entries.
    _unifiedPool.try_emplace(objectTemplate);
    return instance;
}

void PoolManager::Despawn(engine::SceneObject* instance) {
    if (!instance) {
        engine::Log::Error("PoolManager: nothing to despawn.");
        return;
    }
    auto* marker = instance->GetComponent<PooledSceneObject>();
    if (marker && marker->_waiting) {
        // Queued twice, it would be handed out to two owners at once.
        engine::Log::Warning("PoolManager: '" + instance->name() +
                             "' is already back in the pool; ignored.");
        return;
    }
    // Objects that did not come from this pool get their hooks too, and are then destroyed below.
    ForEachPoolable(*instance, &IAmDynamicPoolable::OnDespawn);
    const auto queue = marker ? _unifiedPool.find(marker->objectTemplate) : _unifiedPool.end();
    if (queue == _unifiedPool.end()) {
        engine::Destroy(instance);
        return;
    }
    // The instance keeps its current parent while it waits, so it can be destroyed along with that
    // parent; Spawn skips such entries.
    instance->SetActive(false);
    marker->_waiting = true;
    // Added at the back while Spawn takes from the front, so the instance that has waited longest
    // is reused first.
    queue->second.emplace_back(instance);
}

engine::SceneObject* PoolManager::AddItem(const engine::ObjectTemplate* objectTemplate,
                                          engine::Transform* spawnpoint) {
    if (!spawnpoint) {
        engine::Log::Error("PoolManager: AddItem needs a spawn point.");
        return nullptr;
    }
    // Only the spawn point's position and rotation are used; the instance is given no parent and
    // does not follow the point afterwards. A null template is reported by Spawn.
    return Spawn(objectTemplate, spawnpoint->position(), spawnpoint->rotation(), nullptr);
}
