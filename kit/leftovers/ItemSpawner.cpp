/*
 * Spawns pooled items into a list that the caller holds, and gives them back from its end. Both
 * methods use the pool found by Inject, so that must run first.
 */
#include "kit/leftovers/ItemSpawner.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/math/Quaternion.hpp"
#include "framework/pooling/PoolManager.hpp"

void ItemSpawner::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _poolManager = resolver.Resolve<PoolManager>();
}

void ItemSpawner::AddItem(engine::SceneObject*,
                          std::vector<engine::Ref<engine::SceneObject>>& itemlist) {
    PoolManager* pool = _poolManager.Get();
    if (!pool) {
        engine::Log::Error("ItemSpawner on '" + name() + "' has no pool.");
        return;
    }
    // The integer range leaves out its upper end.
    const auto coordinate = [] {
        // With kExtent at 5 the call is Range(-5, 6), giving whole numbers from -5 to 5.
        return static_cast<float>(engine::Random::Range(-kExtent, kExtent + 1));
    };
    const float x = coordinate();
    const float y = coordinate();
    const float z = coordinate();
    if (engine::SceneObject* item =
            pool->Spawn(ItemPrefab, {x, y, z}, engine::Quaternion::Identity(), nullptr))
        itemlist.emplace_back(item);
}

void ItemSpawner::RemoveItem(engine::SceneObject*,
                             std::vector<engine::Ref<engine::SceneObject>>& itemlist) {
    if (itemlist.empty()) return;
    // Copied before pop_back, which destroys the element that back() refers to.
    engine::Ref<engine::SceneObject> last = itemlist.back();
    itemlist.pop_back();
    // An entry whose object is gone is still taken off the list, but nothing is despawned for it.
    if (PoolManager* pool = _poolManager.Get(); pool && last) pool->Despawn(last.Get());
}
