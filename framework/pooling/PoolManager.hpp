#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Context;
}

class IAmDynamicPoolable;

// A generic pool of template instances: handed-out instances come back inactive and are reused
// oldest first; their IAmDynamicPoolable parts hear of every spawn and despawn.
class PoolManager : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override;

    // An instance waiting for the template or a new one, placed and then activated. Null (logged)
    // for a null template or one that cannot be built.
    engine::SceneObject* Spawn(const engine::ObjectTemplate* objectTemplate,
                               const engine::Vector3& position, const engine::Quaternion& rotation,
                               engine::Transform* parent);
    // A new inactive instance made through the container, handed out rather than queued.
    engine::SceneObject* CreateNewObject(const engine::ObjectTemplate* objectTemplate);
    // Puts the instance away for its template; one this pool did not make is destroyed.
    void Despawn(engine::SceneObject* instance);

    engine::SceneObject* AddItem(const engine::ObjectTemplate* objectTemplate,
                                 engine::Transform* spawnpoint);
    void RemoveItem(engine::SceneObject* instance) { Despawn(instance); }

private:
    // Calls the hook on every poolable part of the instance and below it, inactive ones included.
    void ForEachPoolable(engine::SceneObject& instance, void (IAmDynamicPoolable::*hook)());

    // The container that injected this pool: it lives as long as the scene (or object) it
    // covers, which holds this component.
    engine::Context* _rootContainer = nullptr;
    std::unordered_map<const engine::ObjectTemplate*, std::deque<engine::Ref<engine::SceneObject>>>
        _unifiedPool;
    std::vector<IAmDynamicPoolable*> _poolables;
};
