#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"

class PoolManager;

// The pool demo: items spawned from the pool at random whole positions and given back, last
// first.
class ItemSpawner : public engine::Component {
public:
    static constexpr int kExtent = 5;

    const engine::ObjectTemplate* ItemPrefab = nullptr;

    void Inject(engine::Resolver& resolver) override;

    // `obj` is the caller's own; it is not used.
    void AddItem(engine::SceneObject* obj, std::vector<engine::Ref<engine::SceneObject>>& itemlist);
    void RemoveItem(engine::SceneObject* obj,
                    std::vector<engine::Ref<engine::SceneObject>>& itemlist);

private:
    engine::Ref<PoolManager> _poolManager;
};
