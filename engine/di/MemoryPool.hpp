#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Lifecycle.hpp"

namespace engine {

class Context;

// The untyped core of MemoryPool<T>.
//
// - Items are objects made from the pool's template through its context (so they are injected
//   by it), each carrying the pooled component on the root or below. They are made inactive
//   and stay so until spawned.
// - The initial size is made when the pool is created, or once its scene has finished waking
//   when the pool is created during a scene load.
// - Spawn reuses the item despawned last, or makes a new one (the pool grows on demand); it
//   activates the item's object, then calls Poolable::OnSpawned. Despawn calls
//   Poolable::OnDespawned, then deactivates the object; despawning an item that is not out (or
//   not from this pool) logs an error and is ignored.
// - Items destroyed from outside simply leave the pool. When the pool's context ends, its items
//   are destroyed.
class MemoryPoolBase {
public:
    virtual ~MemoryPoolBase();
    MemoryPoolBase(const MemoryPoolBase&) = delete;
    MemoryPoolBase& operator=(const MemoryPoolBase&) = delete;

    int numActive() const;
    int numInactive() const;
    int numTotal() const;
    int initialSize() const { return _initialSize; }
    const ObjectTemplate& objectTemplate() const { return *_template; }

    // Makes items until the pool holds `count` of them.
    void Reserve(int count);
    // Destroys every item (at the end of the frame) and empties the pool.
    void DestroyItems();

protected:
    using Finder = Component* (*)(SceneObject& root);

    MemoryPoolBase(Context& context, const ObjectTemplate& objectTemplate, int initialSize,
                   const std::type_info& itemType, Finder finder);

    Component* SpawnItem(const Vector3* position, const Quaternion* rotation);
    void DespawnItem(Component* item);

private:
    friend class Context;

    struct Item {
        Ref<SceneObject> root;
        Ref<Component> component;
        Poolable* hooks = nullptr;
        bool active = false;
    };

    // Called by the context once the pool is bound; makes the initial size.
    void Prefill();
    // The index of a new inactive item, or the largest size_t (logged).
    std::size_t MakeItem();
    // Drops items destroyed from outside.
    void Prune();
    std::string Label() const;

    Context* _context;
    const ObjectTemplate* _template;
    ObjectTemplate _inactiveTemplate;
    int _initialSize;
    const std::type_info* _itemType;
    Finder _finder;
    std::vector<Item> _items;
    std::vector<std::size_t> _free;  // despawned items, the last one is reused first
    std::unordered_map<const Component*, std::size_t> _index;
    bool _sawDead = false;
};

template <class T>
class MemoryPool final : public MemoryPoolBase {
    static_assert(std::is_base_of_v<Component, T>, "pooled items are components");

public:
    MemoryPool(Context& context, const ObjectTemplate& objectTemplate, int initialSize)
        : MemoryPoolBase(context, objectTemplate, initialSize, typeid(T), &Find) {}

    // nullptr (logged) when no item can be made.
    T* Spawn() { return static_cast<T*>(SpawnItem(nullptr, nullptr)); }
    // Placed before its object is activated.
    T* Spawn(const Vector3& position, const Quaternion& rotation) {
        return static_cast<T*>(SpawnItem(&position, &rotation));
    }
    void Despawn(T* item) { DespawnItem(item); }

private:
    static Component* Find(SceneObject& root) { return root.GetComponentInChildren<T>(true); }
};

}  // namespace engine
